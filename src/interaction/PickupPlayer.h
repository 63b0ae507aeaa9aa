#pragma once
// What the pickups that act at once reach: the player's body on the main
// camera's root, the HUD's hint line, the level's shared sounds.
#include <string>

namespace engine {
class Component;
}
class PlayerController;
class PickupSoundsRole;

/// The player's body on the main camera's root; null (logged, naming the pickup) when there is none.
PlayerController* PlayerOfMainCamera(const engine::Component& pickup);
/// Shows `hint` on the game manager's hint line, when there is a game manager.
void ShowPickupHint(const std::string& hint);
/// The level's shared sounds; null (logged, naming the pickup) when there are none.
PickupSoundsRole* PickupSounds(const engine::Component& pickup);
