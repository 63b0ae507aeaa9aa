#pragma once
// The player: the body "FPSPLAYER" (tag "Player") with its capsule, movement,
// health and footsteps (their source and the clips of each floor tag), the
// touch controls it reads, the camera holder with the look and the main camera,
// the head, the volumes around the body that tell when the player is cornered,
// and the spots the yandere's sequences use.
#include "engine/core/Prefab.h"

namespace content {

inline constexpr const char* kPlayerPrefabName = "FPSPLAYER";

/// Builds the player with its root at the capsule's centre (the feet 1 unit below).
engine::Prefab PlayerPrefab();

}  // namespace content
