// The body's side of her attacks: held in a stab, a feint or a choke (the
// quick-time event lets the player break free), murdered, knocked down, the
// neck broken. Her own sequences decide how long each hold lasts; the body
// follows `attacked`.
#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "game/VELK_GameManager.h"
#include "player/body/HealthManager.h"
#include "player/body/PlayerController.h"

using namespace engine;

namespace {
constexpr float kMurderPanelDelay = 0.7f;
constexpr float kFallDownDelay = 0.1f;
constexpr float kFallDownHold = 2.0f;
}  // namespace

void PlayerController::SetFieldOfView(float fov) {
  if (!mainCamera_) return;
  if (auto* camera = mainCamera_->gameObject()->GetComponent<Camera>()) camera->fieldOfView = fov;
}

void PlayerController::Hold(bool lookAtHer) {
  ToggleCharacterMotion(false);
  SetFieldOfView(kHeldFieldOfView);
  if (!lookAtHer || !yandere_ || !cameraGO) return;
  if (auto* look = cameraGO->gameObject()->GetComponent<MouseLookRole>()) look->LookAtTransform(yandere_->HeadTransform());
}

void PlayerController::BeingAttacked() { StartCoroutine("beingAttacked", heldInAttack(true, true)); }

void PlayerController::BeingFakeAttacked() { StartCoroutine("beingFakeAttacked", heldInAttack(false, true)); }

// The kidnap attempt gives no chance to break free.
void PlayerController::BeingChoked() {
  const bool kidnapAttempt = yandere_ && yandere_->IsAttemptingKidnap();
  StartCoroutine("beingChoked", heldInAttack(!kidnapAttempt, false));
}

Routine PlayerController::heldInAttack(bool withEvent, bool restoresControl) {
  attacked = true;
  Hold(restoresControl);
  if (withEvent) {
    if (VELK_GameManager::instance) VELK_GameManager::instance->StartQuickTimeEvents();
  }
  while (attacked) {
    SetFieldOfView(kHeldFieldOfView);
    co_await NextFrame{};
  }
  if (restoresControl && GetHealth() > 0.0f) ToggleCharacterMotion(true);
  SetFieldOfView(kNormalFieldOfView);
  co_await NextFrame{};
}

void PlayerController::GetsMurdered() { StartCoroutine("playMurderAnimation", playMurderAnimation()); }

Routine PlayerController::playMurderAnimation() {
  Hold(true);
  co_await WaitForSeconds(kMurderPanelDelay);
  if (VELK_GameManager::instance) VELK_GameManager::instance->ShowDeadPanel();
  co_await NextFrame{};
}

void PlayerController::StartFallDown(int) {
  if (!fellDown) StartCoroutine("pushedDown", pushedDown());
}

Routine PlayerController::pushedDown() {
  DropHeldKey();
  controllable = false;
  fellDown = true;
  co_await WaitForSeconds(kFallDownDelay);
  if (cameraMotion_) cameraMotion_->PlayFallDown();
  co_await WaitForSeconds(kFallDownHold);
  if (!cameraMotion_) {
    // Without the camera's fall, which gets the player up, the body would lie there for good.
    WarnOnce("PlayerController finds no CameraMotionController for the fall; the player gets up after it");
    controllable = true;
    fellDown = false;
  }
  co_await NextFrame{};
}

void PlayerController::GetsNeckBroken() {
  if (hm) hm->Kill();
  if (yandere_) yandere_->PlayNeckBreak();
  if (cameraMotion_) cameraMotion_->PlayNeckBreakAnimation();
}

void PlayerController::PlayCameraClip(const char* clip) {
  if (cameraAnimations) cameraAnimations->Play(clip);
}
