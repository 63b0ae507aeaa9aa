#pragma once
// The player: the body "FPSPLAYER" (tag "Player") with its capsule, movement,
// health and footsteps (their source and the clips of each floor tag), the
// touch controls it reads, the camera holder with the look and the main camera,
// the rig between them that the level's scenes move, the head, the volumes around the body that tell when the player is cornered,
// and the spots the yandere's sequences use.
#include "engine/core/Prefab.h"

namespace content {

inline constexpr const char* kPlayerPrefabName = "FPSPLAYER";
/// The camera rig below the holder, by its path from the body.
inline constexpr const char* kCameraRigName = "CameraRig";
inline constexpr const char* kCameraRigPath = "CameraHolder/CameraRig";

/// Builds the player with its root at the capsule's centre (the feet 1 unit below).
engine::Prefab PlayerPrefab();

}  // namespace content
