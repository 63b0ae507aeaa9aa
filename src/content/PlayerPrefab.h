#pragma once
// The player: the body "FPSPLAYER" (tag "Player") with its capsule, movement,
// health and footsteps (their source and the clips of each floor tag), the
// touch controls it reads, the camera holder with the look and the main camera,
// the rig between them that the level's scenes move, the head, the volumes
// around the body that tell when the player is cornered, the spots the yandere's sequences use, and what her attacks leave on it: the
// hand key, the blood templates and overlay, the hurt sounds and the body's
// animator.
#include "engine/core/Prefab.h"

namespace content {

inline constexpr const char* kPlayerPrefabName = "FPSPLAYER";
/// The camera rig below the holder, by its path from the body.
inline constexpr const char* kCameraRigName = "CameraRig";
inline constexpr const char* kCameraRigPath = "CameraHolder/CameraRig";
/// The body's animator, in the assets' "animators" folder; its layer 1 holds the key in hand.
inline constexpr const char* kPlayerBodyAnimatorFile = "PlayerBody.json";
/// Where the eyes of the body are: at the holder's height standing, the body's
/// reactions carry it down with a fall, a choke or a death. Scenes that take
/// the camera off the holder follow it.
inline constexpr const char* kHeadCamName = "HeadCam";

/// Builds the player with its root at the capsule's centre (the feet 1 unit below).
engine::Prefab PlayerPrefab();

}  // namespace content
