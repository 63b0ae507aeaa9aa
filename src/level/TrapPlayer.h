#pragma once
// The traps answer to the player only: the collider tagged "Player" and its
// body. Corner volumes and other bodies pass through unnoticed.
#include "engine/physics/Collider.h"
#include "player/body/PlayerController.h"

inline constexpr const char* kPlayerTag = "Player";

/// The player's body when `other` is the player's collider; null otherwise.
inline PlayerController* TrapPlayer(engine::Collider& other) {
  return other.CompareTag(kPlayerTag) ? other.GetComponent<PlayerController>() : nullptr;
}
