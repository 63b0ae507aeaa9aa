/*
 * Gathers the player's companions once, then queries or switches them for whatever code holds an
 * object. Find must run first; after it the switching helpers skip a companion that is null, so a
 * missing one costs only its own effect. Turning and waiting are free functions that keep no state
 * of their own.
 */
#include "interaction/HandlingRig.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "game/ScriptManager.h"
#include "game/VELK_GameManager.h"
#include "interaction/DelayEffect.h"
#include "interaction/InteractManager.h"
#include "player/bindings/InputController.h"

void HandlingRig::Find(engine::Component& owner) {
  scripts = owner.GetComponent<ScriptManager>();
  if (!scripts) engine::Log::Error(owner.name() + ": no ScriptManager beside the examine and drag code");
  if (scripts) {
    gameManager = scripts->GetScript<VELK_GameManager>();
    bindings = scripts->GetScript<InputController>();
  }
  interact = owner.GetComponent<InteractManager>();
  camera = owner.GetComponent<engine::Camera>();
  if (!camera) camera = engine::Camera::main(*owner.engine());
  engine::Transform* root = owner.transform()->root();
  sway = root->gameObject()->GetComponentInChildren<DelayEffect>(true);
  playerCollider = root->gameObject()->GetComponent<engine::CharacterController>();
}

engine::KeyCode HandlingRig::Binding(const char* inputName, engine::KeyCode current) const {
  return bindings && bindings->HasInputs() ? bindings->GetInput(inputName) : current;
}

bool HandlingRig::Paused() const { return gameManager && gameManager->isPaused; }

bool HandlingRig::CastCentre(engine::Engine& engine, float range, engine::LayerMask mask,
                             engine::RaycastHit& hit) const {
  if (!camera) return false;
  // (0.5, 0.5) is the middle of the viewport at any resolution. Triggers are ignored, so a trigger
  // volume in between does not hide the object behind it.
  return engine::Physics::Raycast(engine, camera->ViewportPointToRay({0.5f, 0.5f, 0.0f}), hit, range, mask,
                                  engine::QueryTriggerInteraction::Ignore);
}

engine::Vector3 HandlingRig::AlongCentre(float distance) const {
  // Requires that Find has left a camera.
  return camera->ViewportPointToRay({0.5f, 0.5f, 0.0f}).GetPoint(distance);
}

void HandlingRig::SetHolding(bool holding) {
  // These values are set outright and not counted, so one release undoes any number of holds.
  if (sway) sway->isEnabled = !holding;
  if (gameManager) gameManager->isOverlapping = holding;
  if (scripts) scripts->SetScriptEnabledGlobal = !holding;
}

void HandlingRig::SetPlayerFunctions(bool enabled) {
  PlayerFunctionsRole* functions = scripts ? scripts->bl_PlayerFunctions.get() : nullptr;
  if (functions) functions->setEnabled(enabled);
}

void HandlingRig::SetCrosshair(bool visible) {
  if (interact) interact->CrosshairVisible(visible);
}

void HandlingRig::IgnorePlayer(engine::GameObject& object, bool ignore) const {
  if (!playerCollider) return;
  for (engine::Collider* collider : object.GetComponentsInChildren<engine::Collider>(true))
    engine::Physics::IgnoreCollision(*collider, *playerCollider, ignore);
}

float TurnInput(float axis, float speed, float deadzone) { return std::abs(axis) <= deadzone ? 0.0f : axis * speed; }

void TurnHeldObject(engine::Transform& object, const engine::Transform& eye, const engine::Input& input,
                    float rotateSpeed, float deadzone) {
  const float across = TurnInput(-input.GetAxis("Mouse X"), rotateSpeed, deadzone);
  const float upDown = TurnInput(input.GetAxis("Mouse Y"), rotateSpeed, deadzone);
  // Turning about the object's own position leaves it in place; the eye's axes keep the turn in
  // line with the view, however the object already lies.
  const engine::Vector3 at = object.position();
  object.RotateAround(at, eye.up(), across);
  object.RotateAround(at, eye.right(), upDown);
}

// The flag is held by reference across the wait, so its owner must outlive the routine. Stopping
// the routine during the wait leaves the flag up.
engine::Routine RaiseFor(bool& flag, float seconds) {
  flag = true;
  co_await engine::WaitForSeconds(seconds);
  flag = false;
}
