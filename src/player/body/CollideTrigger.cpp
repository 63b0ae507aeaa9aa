/*
 * Keeps one touch flag rather than a count of colliders: enter and stay set it, exit clears it.
 */
#include "player/body/CollideTrigger.h"

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

bool CollideTrigger::Counts(const engine::Collider& other) const {
  if (other.isTrigger) return false;
  return other.transform()->root() != transform()->root();
}

void CollideTrigger::OnTriggerEnter(engine::Collider& other) {
  if (Counts(other)) isTriggered = true;
}

// With two walls inside, one leaving clears the flag; the next stay call for the other restores
// it.
void CollideTrigger::OnTriggerStay(engine::Collider& other) {
  if (Counts(other)) isTriggered = true;
}

void CollideTrigger::OnTriggerExit(engine::Collider& other) {
  if (Counts(other)) isTriggered = false;
}
