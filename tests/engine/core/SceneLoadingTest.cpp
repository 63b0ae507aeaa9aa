/*
 * Exercises scene loading, by name, by index and in the background: a load is only requested at
 * the call, and the swap happens inside a later engine frame. Every test registers the same three
 * scenes through AddScenes, and the recorders built by two of them write into a journal that
 * belongs to the test. The journal is declared before the engine so that it is destroyed after it,
 * because the recorders keep a bare pointer to it.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {
// The order of registration fixes the build indices the tests use: Menu is 0, Loading is 1 and
// School is 2.
void AddScenes(Engine& engine, Journal* journal) {
  engine.scenes().AddToBuild("Menu", [journal](Scene& scene) {
    scene.CreateGameObject("menu")->AddComponent<Recorder>(journal, "menu");
  });
  engine.scenes().AddToBuild("Loading", [](Scene& scene) { scene.CreateGameObject("bar"); });
  engine.scenes().AddToBuild("School", [journal](Scene& scene) {
    scene.CreateGameObject("GAMEMANAGER")->AddComponent<Recorder>(journal, "school");
  });
}
}  // namespace

TEST(SceneLoading, LoadByNameReplacesTheActiveSceneAtTheEndOfTheFrame) {
  Journal journal;
  Engine engine;
  AddScenes(engine, &journal);
  ASSERT_TRUE(engine.scenes().LoadScene("Menu"));
  // The request alone changes nothing, so the starting scene is still the active one until a frame
  // has run.
  EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "Untitled");
  engine.Frame();
  EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "Menu");
  EXPECT_EQ(engine.scenes().GetActiveScene()->buildIndex(), 0);
  // The whole journal is compared, so the new objects must wake at the swap but get no Start or
  // Update in that same frame.
  EXPECT_EQ(journal, (Journal{"menu.Awake", "menu.OnEnable"}));

  engine.scenes().LoadScene(2);
  engine.Frame();
  EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "School");
  EXPECT_EQ(engine.Find("menu"), nullptr);
  EXPECT_NE(engine.Find("GAMEMANAGER"), nullptr);
  // Searched for rather than compared whole, since the order of the menu's other calls does not
  // matter here.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "menu.OnDestroy"), journal.end());
}

TEST(SceneLoading, ABackgroundLoadWaitsAtNinetyPercentWhileActivationIsHeld) {
  Journal journal;
  Engine engine;
  AddScenes(engine, &journal);
  auto operation = engine.scenes().LoadSceneAsync("School");
  ASSERT_NE(operation, nullptr);
  // Set before any frame runs, so the load has no chance to activate first.
  operation->allowSceneActivation = false;
  EXPECT_FLOAT_EQ(operation->progress(), 0.0f);
  engine.RunFrames(5);
  // Progress parks at 0.9 while activation is held; 1.0 is reported only once the scene has been
  // activated.
  EXPECT_FLOAT_EQ(operation->progress(), 0.9f);
  EXPECT_FALSE(operation->isDone());
  EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "Untitled");
  EXPECT_TRUE(journal.empty()) << "nothing in a held scene wakes";
  EXPECT_EQ(engine.Find("GAMEMANAGER"), nullptr);

  operation->allowSceneActivation = true;
  engine.Frame();
  EXPECT_TRUE(operation->isDone());
  EXPECT_FLOAT_EQ(operation->progress(), 1.0f);
  EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "School");
  EXPECT_EQ(journal, (Journal{"school.Awake", "school.OnEnable"}));
}

TEST(SceneLoading, ObjectsKeptAcrossLoadsSurvive) {
  Journal journal;
  Engine engine;
  AddScenes(engine, &journal);
  GameObject* data = engine.CreateGameObject("GameData");
  // A Ref tests false once its object has been destroyed, so it can be asked after the load, when
  // a raw pointer could dangle.
  Ref<GameObject> kept = data;
  engine.DontDestroyOnLoad(data);
  Ref<GameObject> dropped = engine.CreateGameObject("scratch");
  engine.scenes().LoadScene("School");
  engine.Frame();
  EXPECT_TRUE(kept);
  EXPECT_FALSE(dropped);
  EXPECT_EQ(engine.Find("GameData"), data);
}

TEST(SceneLoading, AnUnknownSceneIsRefusedWithALogLine) {
  Journal journal;
  Engine engine;
  LogCapture log;
  AddScenes(engine, &journal);
  // The two forms refuse differently: LoadScene returns false, LoadSceneAsync returns null. Index
  // 7 is past the last registered index, 2.
  EXPECT_FALSE(engine.scenes().LoadScene("Basement"));
  EXPECT_EQ(engine.scenes().LoadSceneAsync(7), nullptr);
  EXPECT_TRUE(log.Contains("'Basement' is not in the build list"));
  EXPECT_TRUE(log.Contains("build index 7"));
}

TEST(SceneLoading, ABuildThatFailsIsLoggedOnceAndTheFirstFailureStaysKnown) {
  Journal journal;
  Engine engine;
  LogCapture log;
  AddScenes(engine, &journal);
  engine.scenes().AddToBuild("Broken", [](Scene& scene) {
    scene.FailBuild("the layout cannot be read");
    scene.FailBuild("said twice");
  });
  engine.scenes().LoadScene("Menu");
  engine.Frame();
  EXPECT_TRUE(engine.scenes().buildFailure().empty());
  engine.scenes().LoadScene("Broken");
  engine.Frame();
  EXPECT_EQ(engine.scenes().buildFailure(), "the layout cannot be read");
  EXPECT_EQ(log.Count("the layout cannot be read"), 1);
  EXPECT_FALSE(log.Contains("said twice"));
  engine.scenes().LoadScene("Menu");
  engine.Frame();
  EXPECT_EQ(engine.scenes().buildFailure(), "the layout cannot be read") << "a later good build does not hide it";
}
