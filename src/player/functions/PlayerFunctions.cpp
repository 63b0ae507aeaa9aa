/*
 * Reads the bound keys, picks a lean and moves the camera's local pose and field of view one step,
 * in that order, every frame. The poses are approached by a share of what is left, so movement is
 * quick at first and slows near the target.
 */
#include "player/functions/PlayerFunctions.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/input/Input.h"
#include "game/ScriptManager.h"
#include "player/bindings/InputController.h"

using engine::Quat::Euler;
using engine::Vector3;

void PlayerFunctions::Awake() {
  if (!MainCamera) MainCamera = GetComponent<engine::Camera>();
}

void PlayerFunctions::Update() {
  RefreshKeys();
  if (!MainCamera) {
    if (!reportedNoCamera_) engine::Log::Error(name() + ": PlayerFunctions has no MainCamera; no lean or zoom");
    reportedNoCamera_ = true;
    return;
  }
  LeanStep(ChooseLean());
  if (zoomEnabled) ZoomStep();
}

void PlayerFunctions::RefreshKeys() {
  auto* scripts = GetComponent<ScriptManager>();
  InputController* bindings = scripts ? scripts->GetScript<InputController>() : nullptr;
  // Without bindings the keys keep their last values, which are None until a first successful
  // read.
  if (!bindings || !bindings->HasInputs()) return;
  LeanLeft = bindings->GetInput(kLeanLeftInput);
  LeanRight = bindings->GetInput(kLeanRightInput);
}

PlayerFunctions::LeanSide PlayerFunctions::ChooseLean() const {
  if (input().GetKey(LeanRight) && SideIsClear(1.0f)) return LeanSide::Right;
  if (input().GetKey(LeanLeft) && SideIsClear(-1.0f)) return LeanSide::Left;
  return LeanSide::None;
}

bool PlayerFunctions::SideIsClear(float sign) const {
  // The ray starts at the camera's parent, which does not move with the lean.
  const engine::Transform* from = MainCamera->transform()->parent();
  // A camera without a parent probes from itself, and the ray then shifts along with the lean.
  if (!from) from = MainCamera->transform();
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(*engine(), from->position(), from->right() * sign, hit, LeanRay, LeanMask,
                                engine::QueryTriggerInteraction::Ignore))
    return true;
  // A hit does not always block: with the default ray of 1.0 and limit of 0.6, a wall at 0.8
  // allows the lean and one at 0.6 stops it.
  return hit.distance > LeanBackDistance;
}

void PlayerFunctions::LeanStep(LeanSide side) {
  engine::Transform& eye = *MainCamera->transform();
  const float dt = time().deltaTime();
  switch (side) {
    case LeanSide::Right:
      // At speed 4 and a frame of 0.02 s the share is 0.08, so the first step of a 0.3 shift
      // covers 0.024 units.
      eye.localRotation = engine::Quat::Slerp(eye.localRotation, Euler(0.0f, 0.0f, -LeanAngle), dt * LeanSpeed);
      eye.localPosition = engine::Vec3::Lerp(eye.localPosition, Vector3{LeanPos, 0.0f, 0.0f}, dt * LeanSpeed);
      break;
    case LeanSide::Left:
      eye.localRotation = engine::Quat::Slerp(eye.localRotation, Euler(0.0f, 0.0f, LeanAngle), dt * LeanSpeed);
      eye.localPosition = engine::Vec3::Lerp(eye.localPosition, Vector3{-LeanPos, 0.0f, 0.0f}, dt * LeanSpeed);
      break;
    case LeanSide::None:
      eye.localRotation = engine::Quat::Slerp(eye.localRotation, engine::Quat::identity, dt * LeanBackSpeed);
      eye.localPosition = engine::Vec3::Lerp(eye.localPosition, engine::Vec3::zero, dt * LeanSpeed);
      break;
  }
}

void PlayerFunctions::ZoomStep() {
  const float target = input().GetButton(kZoomButton) ? ZoomFOV : NormalFOV;
  // At speed 5 and a frame of 0.02 s a tenth of the gap closes: from 60 towards 40 gives 58.
  MainCamera->fieldOfView = engine::Mathf::Lerp(MainCamera->fieldOfView, target, time().deltaTime() * ZoomSpeed);
  if (WeaponCamera)
    WeaponCamera->fieldOfView =
        engine::Mathf::Lerp(MainCamera->fieldOfView, target, time().deltaTime() * ZoomSpeed);
}
