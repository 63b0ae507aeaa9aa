#pragma once
// The screen each level opens behind: it freezes the player until a start
// control (or a released Space) is used. "intro" remembers that the opening
// scene with the player tied to the chair was seen; after that the screen
// offers to skip it or to play it again. A level restored from a full save is
// past the chair already, so its screen offers only the start that skips.
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "game/Roles.h"

class VELK_GameManager;

class Tutorial : public engine::Component {
 public:
  static constexpr const char* kIntroPreference = "intro";
  /// Seconds of scaled time before the freeze, so the level's own start runs first.
  static constexpr float kFreezeDelay = 0.2f;

  engine::Ref<PlayerControllerRole> playerController;
  engine::Ref<YandereTutorialRole> yandere;
  engine::Ref<VELK_GameManager> gamemanager;
  /// Shown before the opening was ever seen.
  engine::Ref<engine::GameObject> normalStartButton;
  /// Shown once it was (or for a restored game): start without it.
  engine::Ref<engine::GameObject> startButton;
  /// Shown once it was, unless a game is restored: play it again.
  engine::Ref<engine::GameObject> startIntroButton;

  void Start() override;
  void Update() override;

  void StartGame();
  void StartFromIntro();

 private:
  engine::Routine freezePlayer();
  void SetPlayerServices(bool enabled);
  bool OpeningSkipped() const;

  /// Read before the first frame from the level's save handler.
  bool restoredGame_ = false;
};
