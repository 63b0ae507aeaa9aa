#pragma once
// The main menu: the difficulty page with its four toggles (each with its own
// figure pose, lighting and music pitch), starting the first level, and the
// publisher's pages. The chosen difficulty goes to GameData, which carries it
// into the level.
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "yandere/ai/DifficultyChosen.h"

class MainMenuManager : public engine::Component {
 public:
  static constexpr int kFirstLevelBuildIndex = 2;
  static constexpr const char* kPlayText = "开始";
  static constexpr const char* kComingSoonText = "COMING SOON";

  /// Shown while the level loads.
  engine::Ref<engine::GameObject> loadingPage;
  engine::Ref<engine::GameObject> diffPage;
  /// Two cameras; element 1 views the difficulty page.
  std::vector<engine::Ref<engine::GameObject>> cameras;
  /// Three figures, each with an animator that knows the four "…mode" triggers.
  std::vector<engine::Ref<engine::GameObject>> characters;
  /// In the order Easy, Normal, Hard, Practice; a group that allows all off.
  std::vector<engine::Ref<engine::Toggle>> toggles;
  std::vector<engine::Ref<engine::GameObject>> knifePos;
  /// Ambient colours for Easy, Normal, Hard, Practice.
  std::vector<engine::Color> colors;
  engine::Ref<engine::Button> playBtn;
  engine::Ref<engine::Text> playText;
  engine::Ref<engine::AudioSource> audioS;

  void Start() override;

  void StartGame();
  void PlayGame();
  void ExitGame();
  /// The credits page is not part of the game.
  void OpenCredits() {}
  void OpenDiffPage();
  void OnValueChange(bool isToggle);
  void SwitchDifficulty();
  /// Web addresses only; see Application::OpenURL.
  void OpenURL(const std::string& url);
  void OnClickYinsi();
  void OnClickKefu();

 private:
  DifficultyChosen difficulty() const;
  void SetDifficulty(DifficultyChosen difficulty);
  void ClearStaleHandOver();
  void OpenFirstLevel();
  engine::Routine openFirstLevel();
};
