/*
 * Runs ConfigHandler and Spinner inside a real engine whose folders lie under the test's root. The
 * name of the object decides how the handler starts: on "GAMEMANAGER" it takes the file name from
 * the "GameConfig" preference, on "Options" it uses its own ConfigName and stores that in the
 * preference. It then opens the file through ConfigManager, and later calls on the handler go to
 * the same store. Files, preferences and log captures must therefore be in place before
 * MakeHandler.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "persistence/ConfigHandler.h"
#include "persistence/Spinner.h"

using namespace persistencetest;

namespace {
class Handler : public StoreTest {
 protected:
  void SetUp() override {
    // The engine is built on root, so the base fixture goes first; TearDown runs the other way and
    // ends the engine before the base.
    StoreTest::SetUp();
    engine::EngineOptions options;
    options.paths = engine::AppPaths::Under(root);
    game = std::make_unique<engine::Engine>(options);
    // The handler must hand the running application's folders to the stores.
    Corvane::UseApplicationFolders(engine::AppPaths::Under("/nonexistent"));
  }
  void TearDown() override {
    game.reset();
    StoreTest::TearDown();
  }

  ConfigHandler* MakeHandler(const std::string& objectName, const std::string& configName = "GameConfig") {
    // ConfigName is set while the build scope is open, because the handler starts when the scope
    // closes: its Error flag and the preference are already settled when MakeHandler returns.
    engine::Engine::BuildScope scope(*game);
    auto* handler = game->CreateGameObject(objectName)->AddComponent<ConfigHandler>();
    handler->ConfigName = configName;
    return handler;
  }

  std::unique_ptr<engine::Engine> game;
};
}  // namespace

TEST_F(Handler, InTheMenuItReadsItsFileAndRemembersTheNameForTheLevels) {
  ASSERT_TRUE(engine::WriteFileAtomic(DataFolder() + "Menu.cfg", "[Game]\nVolume \"0.4\"\n"));
  ConfigHandler* handler = MakeHandler("Options", "Menu");
  EXPECT_FALSE(handler->Error);
  EXPECT_EQ(game->prefs().GetString("GameConfig"), "Menu");
  EXPECT_FLOAT_EQ(handler->DeserializeFloat("Game", "Volume"), 0.4f);
  EXPECT_EQ(handler->GetKeysCount(), 1);
  EXPECT_EQ(handler->GetKey(0), "Volume");
}

TEST_F(Handler, InTheMenuAMissingFileIsSaidWithoutAWarningAndTheFirstWriteCreatesIt) {
  engine::LogCapture log;
  ConfigHandler* handler = MakeHandler("Options");
  EXPECT_TRUE(handler->Error);
  EXPECT_TRUE(log.Contains("<color=yellow>Config Warning: GameConfig does not exist in the Data folder! Config will "
                           "be created automatically.</color>"));
  // A first start has no settings yet; nothing is wrong.
  for (const engine::LogLine& line : log.Lines()) {
    if (line.text.find("Config Warning") != std::string::npos) {
      EXPECT_EQ(line.level, engine::LogLevel::Info);
    }
  }
  // Error does not block writing: the path was chosen although the file is missing, so the first
  // change creates it. Writes are queued, hence the wait before the file is read.
  handler->Serialize("Input", "Use", "E");
  ConfigManager::WaitForWrites();
  EXPECT_EQ(Slurp(DataFolder() + "GameConfig.cfg"), "[Input]\nUse \"E\"\n");
  EXPECT_TRUE(handler->ExistFile("GameConfig"));
}

TEST_F(Handler, OnALevelThePreferenceNamesTheFile) {
  ASSERT_TRUE(engine::WriteFileAtomic(DataFolder() + "Custom.cfg", "[Graphic]\nPostP_Grain \"True\"\nVSync \"1\"\n"));
  game->prefs().SetString("GameConfig", "Custom");
  // MakeHandler sets ConfigName to "GameConfig"; the preference must replace it with "Custom".
  ConfigHandler* handler = MakeHandler("GAMEMANAGER");
  EXPECT_EQ(handler->ConfigName, "Custom");
  EXPECT_FALSE(handler->Error);
  EXPECT_TRUE(handler->DeserializeBool("Graphic", "PostP_Grain"));
  EXPECT_EQ(handler->DeserializeInt("Graphic", "VSync"), 1);
  EXPECT_EQ(handler->GetKeysSectionCount("Graphic"), 2);
}

TEST_F(Handler, OnALevelAMissingFileIsAnErrorTheCallersAnswerWithDefaults) {
  engine::LogCapture log;
  ConfigHandler* handler = MakeHandler("GAMEMANAGER");
  EXPECT_TRUE(handler->Error);
  EXPECT_TRUE(log.Contains("Config Error: GameConfig does not exist in the Data folder!"));
}

TEST_F(Handler, OnALevelAPreferenceThatIsNoPlainNameOrAnotherGameFileIsRefusedForTheDefault) {
  const struct {
    const char* name;
    const char* why;
  } refused[] = {
      {"../../elsewhere", "is not a plain file name"},
      {"_nextSceneData.dat", "is another file of the game"},
      {"Save3.sav", "is another file of the game"},
      {"GameConfig.cfg.damaged", "is another file of the game"},
  };
  // The default file exists, so a refused name ends with Error false instead of a missing file.
  ASSERT_TRUE(engine::WriteFileAtomic(DataFolder() + "GameConfig.cfg", "[Game]\nVolume \"0.9\"\n"));
  const std::string betweenScenes = "{\n  \"scene\": 2\n}";
  ASSERT_TRUE(engine::WriteFileAtomic(DataFolder() + "_nextSceneData.dat", betweenScenes));
  for (const auto& entry : refused) {
    SCOPED_TRACE(entry.name);
    game->prefs().SetString("GameConfig", entry.name);
    engine::LogCapture log;
    ConfigHandler* handler = MakeHandler("GAMEMANAGER");
    EXPECT_TRUE(log.Contains(std::string("names \"") + entry.name + "\", which " + entry.why));
    EXPECT_EQ(handler->ConfigName, "GameConfig");
    EXPECT_EQ(ConfigManager::state.fullPath, DataFolder() + "GameConfig.cfg");
    EXPECT_FALSE(handler->Error);
    handler->Serialize("Game", "Volume", "0.7");
    ConfigManager::WaitForWrites();
    // Had the handler opened the refused "_nextSceneData.dat", the Serialize above would have
    // replaced this text.
    EXPECT_EQ(Slurp(DataFolder() + "_nextSceneData.dat"), betweenScenes);
  }
}

TEST_F(Handler, ForwardsSectionsAndRemovals) {
  ConfigHandler* handler = MakeHandler("Options");
  handler->Serialize("Game", {{"Volume", "1"}, {"Sensitivity", "3"}});
  EXPECT_TRUE(handler->ContainsSection("Game"));
  EXPECT_TRUE(handler->ContainsSectionKey("Game", "Volume"));
  EXPECT_FALSE(handler->ContainsSectionKey("Nope", "Volume"));
  EXPECT_EQ(handler->DeserializeSection("Game")->size(), 2u);
  EXPECT_EQ(handler->Deserialize("Game", "Sensitivity"), "3");
  EXPECT_TRUE(handler->CreateSection("Input"));
  handler->RemoveSectionKey("Game", "Volume");
  handler->RemoveSection("Input");
  // Removals have reached the file when they return, so no WaitForWrites is needed here.
  EXPECT_EQ(Slurp(DataFolder() + "GameConfig.cfg"), "[Game]\nSensitivity \"3\"\n");

  engine::LogCapture log;
  // The key list holds only what was read from a file; there was none at the start, so it stays
  // empty although Serialize added keys.
  EXPECT_EQ(handler->GetKey(5), "");
  EXPECT_TRUE(log.Contains("Options: ConfigHandler.GetKey(5) is outside the 0 keys read"));
}

TEST_F(Handler, ShowsTheSpinnerForTheGivenScaledTime) {
  ConfigHandler* handler = MakeHandler("Options");
  engine::GameObject* spinner = game->CreateGameObject("Spinner");
  spinner->SetActive(false);
  handler->Spinner = spinner;
  handler->ShowSpinner(0.5f);
  EXPECT_TRUE(spinner->activeSelf());
  // 0.45 s is short of the 0.5 s asked for; the next 0.1 s brings the total to 0.55 s and past it.
  game->RunSeconds(0.45f);
  EXPECT_TRUE(spinner->activeSelf());
  game->RunSeconds(0.1f);
  EXPECT_FALSE(spinner->activeSelf());

  handler->Spinner = nullptr;
  handler->ShowSpinner(1.0f);  // no indicator: nothing to show
}

TEST_F(Handler, TheSpinnerTurnsClockwiseAboutItsOwnAxis) {
  Spinner* spinner = nullptr;
  {
    engine::Engine::BuildScope scope(*game);
    spinner = game->CreateGameObject("Spinner")->AddComponent<Spinner>();
    spinner->RotateSpeed = 90.0f;
  }
  EXPECT_TRUE(spinner->isSpinning);
  game->RunSeconds(1.0f);
  // One second at 90 degrees per second is a quarter turn, which takes the x axis to (0, -1, 0);
  // the tolerance of 0.02 leaves room for about one degree.
  const engine::Vector3 right = spinner->rectTransform->localRotation * engine::Vector3(1, 0, 0);
  EXPECT_NEAR(right.x, 0.0f, 0.02f);
  EXPECT_NEAR(right.y, -1.0f, 0.02f);

  spinner->isSpinning = false;
  const engine::Quaternion stopped = spinner->rectTransform->localRotation;
  game->RunFrames(10);
  EXPECT_EQ(spinner->rectTransform->localRotation, stopped);
}
