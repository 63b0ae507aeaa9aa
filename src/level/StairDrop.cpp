/*
 * Turns a pending push into a landing: a sound, a slowdown timer on the player and a hint.
 */
#include "level/StairDrop.h"

#include "engine/core/Engine.h"
#include "game/VELK_GameManager.h"
#include "level/TrapPlayer.h"

void StairDrop::Start() { camera_ = engine()->FindObjectOfType<CameraMotionControllerRole>(); }

void StairDrop::OnTriggerEnter(engine::Collider& other) {
  PlayerController* player = TrapPlayer(other);
  if (!player || !player->pushedDownFromStairs) return;
  if (CameraMotionControllerRole* camera = camera_.get()) camera->PlayFallDownHardSound();
  // Cleared on landing, so walking through the volume again does nothing until another push sets
  // it.
  player->pushedDownFromStairs = false;
  player->timeUntilSlowDown = kSlowDownSeconds;
  if (VELK_GameManager::instance) VELK_GameManager::instance->ShowHint(kSlowedHint);
}
