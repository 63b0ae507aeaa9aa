#pragma once
// Her body in the scene: the capsule, the navigation agent, the animator with
// her controller (animators/Yandere.json under the assets folder), her mind
// (controller, perception, mood), the two knives in her hand, the head
// "headPos" her sight starts from, the look-at of her head with the small look
// target animator, her face and voice (lines from the asset folder, spoken
// through the lip sync on her mouth), her footsteps, and the marker points her
// behaviours use. The scene links her to the player, the level's waypoint and
// stalk point groups, the sound director and a subtitle line.
#include <filesystem>

#include "engine/core/Prefab.h"

namespace yandere_prefab {

inline constexpr const char* kPrefabName = "Kurune";
/// Her controller files, relative to the assets folder.
inline constexpr const char* kAnimatorFile = "animators/Yandere.json";
inline constexpr const char* kLookTargetFile = "animators/YandereLookTarget.json";

/// Builds her with her feet at the root; the animator files are read from `assetsFolder`.
engine::Prefab YanderePrefab(const std::filesystem::path& assetsFolder);

}  // namespace yandere_prefab
