#pragma once
// Stands the player of a level on the floor at a spot and turns the view onto
// a point, as a player walking up to it and looking would.
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "player/camera/MouseLook.h"

namespace contenttest {

/// `feet` (x, z; y is the floor); false when the player has no look control.
inline bool AimAt(engine::Engine& game, engine::GameObject& player, engine::Vector3 feet, const engine::Vector3& target) {
  player.transform()->setPosition(feet + engine::Vector3(0.0f, 1.02f, 0.0f));
  const engine::Vector3 flat{target.x - feet.x, 0.0f, target.z - feet.z};
  const float yaw = glm::degrees(std::atan2(flat.x, flat.z));
  player.transform()->setRotation(engine::Quat::Euler(0.0f, yaw, 0.0f));
  auto* look = player.GetComponentInChildren<MouseLook>();
  const engine::Camera* camera = engine::Camera::main(game);
  if (!look || !camera) return false;
  const engine::Vector3 eye = camera->transform()->position();
  const float pitch = glm::degrees(std::atan2(target.y - eye.y, engine::Vec3::Magnitude(flat)));
  look->playerOriginalRotation = player.transform()->rotation();
  look->SetRotation({0.0f, pitch});
  return true;
}

}  // namespace contenttest
