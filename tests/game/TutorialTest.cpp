/*
 * Drives two parts of the game through whole frames: the start screen, which freezes the player
 * until a start is chosen, and the cycle of tips. The screen tests store the intro preference,
 * build a level with the player tied to a chair, let time pass, and then press Space or call a
 * start method. Which path ran is read from shared state: the reset count, the preference and the
 * player's flags. The tips tests call the draw directly or watch the text over time. In both, the
 * scene must be built before the first frame.
 */
#include "LevelRig.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "game/TipsManager.h"
#include "game/Tutorial.h"

namespace gametest {
namespace {

// The reset count tells the two starts apart: it stays 0 when the opening plays and becomes 1 when
// the opening is skipped.
struct FixtureYandere : YandereTutorialRole {
  int resets = 0;
  void ResetToNormalPosition() override { ++resets; }
};
// Fills in the save interface with nothing behind it, since the tests use only its
// restoresSavedGame flag. There is no fade panel, hence the null.
struct FixtureSaves : SaveHandlerRole {
  void SaveNextSceneData() override {}
  kit::FadePanelControl* FadeControl() const override { return nullptr; }
};

class TutorialScreen : public Level {
 protected:
  // A negative intro leaves the preference unwritten, which is how a first run looks; 1 marks a
  // run after the opening was seen. No frame runs here, so a test can still change the scene
  // before the screen's first frame.
  void Open(int intro) {
    if (intro >= 0) game->prefs().SetInt(Tutorial::kIntroPreference, intro);
    rig = LevelRig::Build(*game, LevelActions());
    m = rig.manager;
    engine::Engine::BuildScope scope(*game);
    yandere = game->CreateGameObject("Kurune")->AddComponent<FixtureYandere>();
    sitting = game->CreateGameObject("PlayerBody", rig.player->transform())->AddComponent<engine::Animator>();
    // The Sitting flag and boundedInChair start out true so that a skip has something to undo.
    // After the opening path, boundedInChair must still be true.
    sitting->SetBool("Sitting", true);
    rig.body->boundedInChair = true;
    screen = Widget(*game, "Tutorial", nullptr);
    tutorial = screen->AddComponent<Tutorial>();
    tutorial->playerController = rig.body;
    tutorial->yandere = yandere;
    tutorial->gamemanager = m;
    tutorial->normalStartButton = Widget(*game, "NormalStart", screen->transform());
    tutorial->startButton = Widget(*game, "Start", screen->transform());
    tutorial->startIntroButton = Widget(*game, "StartIntro", screen->transform());
  }
  // Frozen and Released are not opposites. Each needs all its parts at once, so a half-finished
  // change fails both, and Released does not look at controllable, which the tests check
  // separately.
  bool Frozen() const {
    return !rig.body->controllable && !m->uiInteractive && !rig.functions->enabled() && !m->touchRig->enabled();
  }
  bool Released() const { return m->uiInteractive && rig.functions->enabled() && m->touchRig->enabled(); }

  FixtureYandere* yandere = nullptr;
  engine::Animator* sitting = nullptr;
  engine::GameObject* screen = nullptr;
  Tutorial* tutorial = nullptr;
};

TEST_F(TutorialScreen, TheFirstRunOffersOnlyTheNormalStartAndSpacePlaysTheOpening) {
  Open(-1);
  game->Frame();
  EXPECT_TRUE(tutorial->normalStartButton->activeSelf());
  EXPECT_FALSE(tutorial->startButton->activeSelf());
  EXPECT_FALSE(tutorial->startIntroButton->activeSelf());
  EXPECT_TRUE(rig.body->controllable);  // the freeze waits its 0.2 s
  game->RunSeconds(0.3f);
  EXPECT_TRUE(Frozen());

  Tap("Space");
  EXPECT_EQ(game->prefs().GetInt(Tutorial::kIntroPreference), 1);
  EXPECT_TRUE(rig.body->controllable);
  EXPECT_TRUE(yandere->isActive);
  EXPECT_EQ(yandere->resets, 0);
  EXPECT_TRUE(rig.body->boundedInChair);  // the opening scene unties the player
  EXPECT_TRUE(Released());
  EXPECT_FALSE(screen->activeSelf());
}

TEST_F(TutorialScreen, ALaterRunOffersSkipAndReplayAndTheSkipSkipsTheOpening) {
  Open(1);
  game->RunSeconds(0.3f);
  EXPECT_FALSE(tutorial->normalStartButton->activeSelf());
  EXPECT_TRUE(tutorial->startButton->activeSelf());
  EXPECT_TRUE(tutorial->startIntroButton->activeSelf());

  // Calls the skip's handler directly instead of pressing a control.
  tutorial->StartGame();
  EXPECT_EQ(yandere->resets, 1);
  EXPECT_FALSE(yandere->isActive);
  EXPECT_FALSE(rig.body->boundedInChair);
  EXPECT_FALSE(sitting->GetBool("Sitting"));
  EXPECT_TRUE(Released());
  EXPECT_FALSE(screen->activeSelf());
}

TEST_F(TutorialScreen, TheReplayControlPlaysTheOpeningAgain) {
  Open(1);
  game->RunSeconds(0.3f);
  tutorial->StartFromIntro();
  EXPECT_EQ(yandere->resets, 0);
  EXPECT_TRUE(yandere->isActive);
  EXPECT_TRUE(rig.body->controllable);
  EXPECT_EQ(game->prefs().GetInt(Tutorial::kIntroPreference), 1);
}

TEST_F(TutorialScreen, ARestoredGameOffersOnlyTheSkipAndSkipsWhateverIntroSays) {
  Open(-1);
  // Added before any frame has run. With the preference unset, the offer would otherwise be the
  // normal start, as on a first run.
  auto* saves = game->CreateGameObject("Saves")->AddComponent<FixtureSaves>();
  saves->restoresSavedGame = true;
  m->saveHandler = saves;
  game->RunSeconds(0.3f);
  EXPECT_FALSE(tutorial->normalStartButton->activeSelf());
  EXPECT_TRUE(tutorial->startButton->activeSelf());
  EXPECT_FALSE(tutorial->startIntroButton->activeSelf());

  Tap("Space");
  EXPECT_EQ(yandere->resets, 1);
  EXPECT_FALSE(rig.body->boundedInChair);
  // HasKey is asked because the skip must leave the preference unwritten, not merely at some
  // default value.
  EXPECT_FALSE(game->prefs().HasKey(Tutorial::kIntroPreference));
  EXPECT_TRUE(Released());
}

TEST_F(TutorialScreen, SpaceBeforeTheFreezeLeavesThePlayerFree) {
  Open(-1);
  game->Frame();
  Tap("Space");  // within the first 0.2 s
  // Runs well past the 0.2 s mark, so a freeze still pending after Space would show up as lost
  // control.
  game->RunSeconds(0.5f);
  EXPECT_TRUE(rig.body->controllable);
  EXPECT_TRUE(Released());
}

class Tips : public playertest::World {
 protected:
  void Build(std::vector<std::string> tips) {
    engine::Engine::BuildScope scope(*game);
    text = playertest::TextWidget(*game, "TipText", nullptr);
    tipsManager = game->CreateGameObject("Tips")->AddComponent<TipsManager>();
    tipsManager->Tips = std::move(tips);
    tipsManager->TipsText = text;
    tipsManager->TipPrefix = "提示";
    // With a tip time of 2 s, the 5 s waits below span at least two periods.
    tipsManager->TipTime = 2.0f;
  }

  engine::Text* text = nullptr;
  TipsManager* tipsManager = nullptr;
};

TEST_F(Tips, ADrawnTipIsShownOncePerCycleARepeatShowsTipZero) {
  Build({"a", "b", "c"});
  engine::Random::InitState(7);
  for (int round = 0; round < 50; ++round) {
    // The cache is copied before the draw because its change in size tells which case occurred.
    // With {2, 0}, drawing 2 returns 0 and stores nothing, while drawing 1 returns 1 and leaves
    // {2, 0, 1}. The next call finds three entries, returns 0 and empties the cache.
    const std::vector<int> before = tipsManager->tipsCache;
    const int tip = tipsManager->GetTipNumber();
    if (before.size() == 3) {
      EXPECT_EQ(tip, 0);
      EXPECT_TRUE(tipsManager->tipsCache.empty());
    } else if (tipsManager->tipsCache.size() == before.size()) {
      EXPECT_EQ(tip, 0);  // a repeat draw
    } else {
      EXPECT_EQ(tipsManager->tipsCache.back(), tip);
      EXPECT_EQ(std::count(before.begin(), before.end(), tip), 0);
    }
  }
}

TEST_F(Tips, TheCycleShowsATipAtOnceAndStopsWhileItsTextIsHidden) {
  Build({"a", "b"});
  game->Frame();
  EXPECT_EQ(text->text.rfind("提示: ", 0), 0u) << text->text;

  text->gameObject()->SetActive(false);
  game->Frame();
  // Written by hand as a marker: a tip shown later would replace it.
  text->text = "hidden";
  game->RunSeconds(5.0f);
  EXPECT_EQ(text->text, "hidden");

  // Shown again it stays quiet until the cycle is restarted.
  text->gameObject()->SetActive(true);
  game->RunSeconds(5.0f);
  EXPECT_EQ(text->text, "hidden");
  tipsManager->ResetInvoke();
  game->Frame();
  EXPECT_NE(text->text, "hidden");
}

TEST_F(Tips, WithoutTipsNothingIsShownAndThatIsSaidOnce) {
  Build({});
  text->text = "";
  game->RunSeconds(5.0f);
  EXPECT_EQ(text->text, "");
  // Two periods or more have passed, so a count of one shows that the message is not repeated with
  // each period.
  EXPECT_EQ(log.Count("has no tips"), 1);
}

}  // namespace
}  // namespace gametest
