/*
 * Sends a SceneLoader through a build list of three scenes and checks which scene the game ends up
 * in. Each test writes a level name to the preferences, opens the loading scene and runs frames,
 * then reads the active scene, the labels and the prompt. The preference and the fixture's two
 * settings must be in place before the loading scene is opened, because the scene is built and
 * started from them. The loader and indicator pointers are set anew by each opening.
 */
#include <gtest/gtest.h>

#include "../../player/TestWorld.h"
#include "engine/ui/RectTransform.h"
#include "persistence/Spinner.h"
#include "persistence/saves/SceneLoader.h"
#include "game/Roles.h"

namespace savetest {
namespace {

using Corvane::Scene::SceneTool;

struct StandInTips : TipsManagerRole {
  engine::Ref<engine::GameObject> tip;
  engine::GameObject* TipTextObject() const override { return tip.get(); }
};

// Build list: the menu (0), the loading scene (1) and a level (2).
class SceneLoaderTest : public playertest::World {
 protected:
  void SetUp() override {
    World::SetUp();
    // The load state is static and outlives a test, so it is cleared here to keep one test's load
    // out of the next.
    SceneTool::LoadingDone = false;
    SceneTool::async.reset();
    game->scenes().AddToBuild("Menu", [](engine::Scene& scene) { scene.CreateGameObject("MenuMarker"); });
    game->scenes().AddToBuild("Loading", [this](engine::Scene& scene) { BuildLoading(scene); });
    game->scenes().AddToBuild("Level", [](engine::Scene& scene) { scene.CreateGameObject("LevelMarker"); });
  }

  // Runs again at every opening of the loading scene and reads switchManually and timeBeforeLoad
  // at that moment. The pointers it stores belong to that one scene, so a test uses them only
  // while the scene is still open.
  void BuildLoading(engine::Scene& scene) {
    engine::GameObject* object = scene.CreateGameObject("SceneLoader");
    loader = object->AddComponent<SceneLoader>();
    loader->SwitchManually = switchManually;
    loader->timeBeforeLoad = timeBeforeLoad;
    loader->sceneInfos.emplace_back("Level", "The level at night", nullptr);
    engine::GameObject* group = scene.CreateGameObject("Indicator");
    // The spinner hangs under a parent object, and it is the parent that the tests expect to be
    // switched off after the load.
    loader->SpinnerGO = scene.CreateGameObject("Spinner", group->transform())->AddComponent<Spinner>();
    loader->manuallySwitchText = scene.CreateGameObject("Prompt");
    loader->sceneName = scene.CreateGameObject("Name")->AddComponent<engine::Text>();
    loader->sceneDescription = scene.CreateGameObject("Description")->AddComponent<engine::Text>();
    auto* tips = scene.CreateGameObject("Tips")->AddComponent<StandInTips>();
    tips->tip = scene.CreateGameObject("Tip");
    loader->tipsManager = tips;
    indicator = group;
  }

  void OpenLoadingScene() {
    game->scenes().LoadScene("Loading");
    game->Frame();  // the loading scene comes in at the end of this frame
    game->Frame();  // its Start
  }
  std::string Active() const { return game->scenes().GetActiveScene()->name(); }
  bool PromptShown() const { return loader->manuallySwitchText->activeSelf(); }

  bool switchManually = false;
  int timeBeforeLoad = 0;
  SceneLoader* loader = nullptr;
  engine::GameObject* indicator = nullptr;
};

TEST_F(SceneLoaderTest, WithoutTheManualSwitchTheLevelOpensOnceLoadedAfterTheDelay) {
  timeBeforeLoad = 1;
  game->prefs().SetString(SceneLoader::kLevelToLoadPref, "Level");
  OpenLoadingScene();
  EXPECT_EQ(loader->sceneName->text, "Level");
  EXPECT_EQ(loader->sceneDescription->text, "The level at night");
  EXPECT_TRUE(indicator->activeSelf());
  // With a delay of 1 s, 0.9 s must still show the loading scene and 0.9 + 0.2 = 1.1 s must show
  // the level.
  game->RunSeconds(0.9f);
  EXPECT_EQ(Active(), "Loading");
  game->RunSeconds(0.2f);
  EXPECT_EQ(Active(), "Level");
}

TEST_F(SceneLoaderTest, WithTheManualSwitchThePromptWaitsForTheLoadAndAnyHeldKeyOrTouchSwitches) {
  switchManually = true;
  for (const char* hand : {"Mouse0", "InteractBtn", "Space"}) {
    SCOPED_TRACE(hand);
    game->prefs().SetString(SceneLoader::kLevelToLoadPref, "Level");
    SceneTool::LoadingDone = true;  // a load of an earlier level left it set
    OpenLoadingScene();
    EXPECT_FALSE(PromptShown());
    game->RunFrames(3);
    EXPECT_TRUE(PromptShown());
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_FALSE(loader->tipsManager->TipTextObject()->activeSelf());
    game->RunSeconds(1.0f);
    EXPECT_EQ(Active(), "Loading");
    hands.Down(hand);
    game->RunFrames(3);
    EXPECT_EQ(Active(), "Level");
    // Without the release and the extra frame, the next hand would start with this one still down
    // and could not prove that it switches by itself.
    hands.Up(hand);
    game->Frame();
  }
}

TEST_F(SceneLoaderTest, ALoadThatCannotGoAnywhereReturnsToTheMainMenu) {
  struct Case {
    const char* level;  // null: no preference
    const char* logged;
  };
  const Case cases[] = {{nullptr, SceneLoader::kNoScene},
                        {"Loading", "is the loading scene itself"},
                        {"Nowhere", "there is no scene \"Nowhere\""},
                        {"../Level", "is no scene name"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    // Every case starts without the key, so the null case has no preference at all rather than an
    // older name.
    game->prefs().DeleteKey(SceneLoader::kLevelToLoadPref);
    if (c.level) game->prefs().SetString(SceneLoader::kLevelToLoadPref, c.level);
    // Capturing starts before the scene opens, since the refusal may be logged in the loader's
    // first frames.
    engine::LogCapture lines;
    OpenLoadingScene();
    game->Frame();
    EXPECT_TRUE(lines.Contains(c.logged));
    EXPECT_EQ(Active(), "Menu");
  }
}

}  // namespace
}  // namespace savetest
