#pragma once
// The loading scene: shows the level's name, description and background, the
// tips and a spinner, loads the level in the background and either switches
// the moment it is ready or waits until any key, mouse button or touch is
// held. The level to load is the player-preferences string "LevelToLoad".
//
// A load that cannot go anywhere (no "LevelToLoad", a name that is no plain
// scene name, a scene not in the build, or the loading scene itself) is a log
// line and a return to the main menu, not a screen that never leaves.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "persistence/Corvane/Scene/SceneTool.h"
#include "persistence/saves/SceneInfo.h"

class Spinner;
class TipsManagerRole;
namespace kit {
class FadePanelControl;
}

class SceneLoader : public engine::Component {
 public:
  static constexpr const char* kLevelToLoadPref = "LevelToLoad";
  static constexpr const char* kNoScene = "Loading Error: There is no scene to load!";
  /// Where a refused load goes instead.
  static constexpr int kMainMenuBuildIndex = 0;

  std::vector<SceneInfo> sceneInfos;
  engine::Ref<kit::FadePanelControl> fadeController;
  engine::Ref<TipsManagerRole> tipsManager;
  engine::Ref<Spinner> SpinnerGO;
  engine::Ref<engine::Text> sceneName, sceneDescription;
  engine::Ref<engine::Image> backgroundImg;
  engine::Ref<engine::GameObject> manuallySwitchText;
  bool SwitchManually = false;
  /// Kept for the scene data; the engine's builder has no priority to set.
  Corvane::Scene::ThreadPriority threadPriority = Corvane::Scene::ThreadPriority::High;
  /// Seconds before loading starts.
  int timeBeforeLoad = 0;

  void Start() override;

  void LoadLevelAsync(const std::string& scene);
  engine::Routine LoadScene(std::string scene, float timeWait);

 private:
  /// Why `scene` cannot be loaded from here; empty when it can.
  std::string RefusalOf(const std::string& scene) const;
  void BackToMainMenu(const std::string& why);
  void SetSpinnerShown(bool shown) const;
  void SetTipShown(bool shown) const;
};
