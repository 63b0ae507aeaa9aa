/*
 * The scene loader finds an entry by its exact SceneName and uses it only when a single one
 * matches, so a name belongs in its table once.
 */
#pragma once
// One level as the loading screen shows it.
#include <memory>
#include <string>

#include "engine/ui/Resources.h"

struct SceneInfo {
  SceneInfo(std::string sceneName, std::string sceneDescription, std::shared_ptr<const engine::Sprite> background)
      : SceneName(std::move(sceneName)), SceneDescription(std::move(sceneDescription)), Background(std::move(background)) {}
  std::string SceneName;
  std::string SceneDescription;
  std::shared_ptr<const engine::Sprite> Background;
};
