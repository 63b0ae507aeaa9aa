/*
 * Schedules the removal of its own object, counted from Start.
 */
#include "level/DestroyParticle.h"

#include "engine/core/Engine.h"

void DestroyParticle::Start() { engine()->Destroy(gameObject(), destroyAfter); }
