/*
 * Looks up what a pickup needs at the moment of use and keeps none of it. A missing player or
 * sound source is logged and returned as null, so callers must test the result.
 */
#include "interaction/PickupPlayer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/VELK_GameManager.h"
#include "interaction/InteractionRoles.h"
#include "player/body/PlayerController.h"

PlayerController* PlayerOfMainCamera(const engine::Component& pickup) {
  engine::Camera* camera = engine::Camera::main(*pickup.engine());
  // The body must sit on the root object itself; its children are not searched.
  auto* player = camera ? camera->transform()->root()->gameObject()->GetComponent<PlayerController>() : nullptr;
  if (!player) engine::Log::Error(pickup.name() + ": no PlayerController on the main camera's root; nothing happens");
  return player;
}

void ShowPickupHint(const std::string& hint) {
  // Without a game manager the hint is dropped silently.
  if (VELK_GameManager::instance) VELK_GameManager::instance->ShowHint(hint);
}

PickupSoundsRole* PickupSounds(const engine::Component& pickup) {
  auto* sounds = pickup.engine()->FindObjectOfType<PickupSoundsRole>();
  if (!sounds) engine::Log::Warning(pickup.name() + ": no sound manager in the level; the pickup plays no sound");
  return sounds;
}
