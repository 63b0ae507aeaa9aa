/*
 * At speed 2 and a frame of 0.02 s, 4 percent of the remaining tilt goes.
 */
#include "player/functions/StabilizeKickback.h"

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

void StabilizeKickback::Awake() {
  if (!myTransform) myTransform = transform();
}

void StabilizeKickback::LateUpdate() {
  if (!myTransform) return;
  myTransform->localRotation =
      engine::Quat::Slerp(myTransform->localRotation, engine::Quat::identity, time().deltaTime() * returnSpeed);
}
