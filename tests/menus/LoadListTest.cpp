/*
 * Checks the list of saved games from the files on disk to the preferences and scene change that a
 * load or a new game sets off. SetUp registers the scenes and applies the save settings, Save
 * writes real files into the save folder, and Open then builds the list around them. The list
 * fills during the next frame, so a test writes its files first, then opens, then runs a frame.
 * Selecting a row goes through the event system and also needs a frame before the buttons follow.
 */
#include <filesystem>

#include "../player/TestWorld.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "menus/LoadManager.h"
#include "persistence/Corvane/JsonManager/JsonManager.h"

using Corvane::JsonManager::JsonManager;
using playertest::World;

namespace {

// The function runs for each row made from the prefab. It fills in the SavedGame's text fields
// itself, as the list reads and writes them through that component. The half scale is there to
// show that the list sets its rows back to 1.
engine::Prefab RowTemplate() {
  return engine::Prefab("SavedGameRow", [](engine::Scene& scene) {
    engine::GameObject* row = scene.CreateGameObject("SavedGameRow");
    row->transform()->localScale = engine::Vector3(0.5f, 0.5f, 0.5f);
    auto* saved = row->AddComponent<SavedGame>();
    row->AddComponent<engine::RectTransform>();
    engine::GameObject* sceneName = scene.CreateGameObject("Scene", row->transform());
    sceneName->AddComponent<engine::RectTransform>();
    saved->sceneName = sceneName->AddComponent<engine::Text>();
    engine::GameObject* date = scene.CreateGameObject("Date", row->transform());
    date->AddComponent<engine::RectTransform>();
    saved->dateTime = date->AddComponent<engine::Text>();
    return row;
  });
}

class LoadList : public World {
 protected:
  // The base SetUp comes first, as it provides the game used here. Loading counts its builds, so a
  // test can tell whether a scene change took place. School is registered and Elsewhere is not,
  // which decides whether a save naming it can be loaded.
  void SetUp() override {
    World::SetUp();
    game->scenes().AddToBuild("Menu", [](engine::Scene&) {});
    game->scenes().AddToBuild("Loading", [this](engine::Scene&) { ++loadingBuilds; });
    game->scenes().AddToBuild("School", [](engine::Scene&) {});
    settings = std::make_shared<SaveLoadScriptable>();
    // JsonManager is used through static calls, so the settings given here also serve Folder and
    // Save.
    JsonManager::Settings(*settings, false);
  }
  std::filesystem::path Folder() const { return JsonManager::GetCurrentPath(); }
  // The array is shared between calls, so it is cleared first to keep one save's values out of the
  // next. A failed ASSERT leaves only this helper; the test itself carries on.
  void Save(const std::string& file, const std::string& scene, const std::string& date) {
    JsonManager::ClearArray();
    ASSERT_TRUE(JsonManager::UpdateArray("scene", scene));
    ASSERT_TRUE(JsonManager::UpdateArray("dateTime", date));
    ASSERT_TRUE(JsonManager::SerializeJsonData(file, false));
  }
  // Call it after the files are written. The rows appear only with the next frame, so saveCache is
  // not to be read straight away.
  void Open() {
    engine::Engine::BuildScope scope(*game);
    events = game->CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
    list = game->CreateGameObject("LoadList")->AddComponent<LoadManager>();
    list->SaveLoadSettings = settings;
    list->SavedGamePrefab = RowTemplate();
    list->SavedGameContent = game->CreateGameObject("Content")->transform();
    list->EmptyText = game->CreateGameObject("Empty");
    list->loadButton = game->CreateGameObject("Load")->AddComponent<engine::Button>();
    list->deleteButton = game->CreateGameObject("Delete")->AddComponent<engine::Button>();
  }
  // Joins file name, scene and date into one string per row, so a single comparison covers both
  // the contents and the order.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (const auto& row : list->saveCache) rows.push_back(row->save + " " + row->sceneName->text + " " + row->dateTime->text);
    return rows;
  }
  // The row is looked up afresh on each call because a rebuild replaces the row objects. An index
  // past the list is not checked here.
  void Select(std::size_t row) {
    events->SetSelectedGameObject(list->saveCache[row]->gameObject());
    game->Frame();
  }

  std::shared_ptr<SaveLoadScriptable> settings;
  engine::EventSystem* events = nullptr;
  LoadManager* list = nullptr;
  int loadingBuilds = 0;
};

// The files are written out of order, with 10 first. Sorting as text would put Save10 before
// Save2; by number the order is 1, 2, 3, 10.
TEST_F(LoadList, EverySaveIsListedInNumberOrderAndAnUnreadableOneAsDamaged) {
  Save("Save10.sav", "School", "2026-12-25 10:00:10");
  Save("Save2.sav", "School", "2026-12-25 10:00:02");
  // The file itself is readable, but its scene is not among the registered ones, so it counts as
  // damaged.
  Save("Save1.sav", "Elsewhere", "2026-12-25 10:00:01");
  ASSERT_TRUE(engine::WriteFileAtomic(Folder() / "Save3.sav", "{ not json"));
  // Neither a save name without a number nor a file of another type may show up as a row.
  ASSERT_TRUE(engine::WriteFileAtomic(Folder() / "Save.sav", "{}"));
  ASSERT_TRUE(engine::WriteFileAtomic(Folder() / "Notes.txt", "{}"));
  Open();
  game->Frame();

  // A damaged row shows the notice in place of the scene and its file name in place of the date,
  // so the player can still tell which one it is.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Save1.sav 存档已损坏 Save1.sav", "Save2.sav School 2026-12-25 10:00:02",
                                              "Save3.sav 存档已损坏 Save3.sav", "Save10.sav School 2026-12-25 10:00:10"}));
  EXPECT_FALSE(list->EmptyText->activeSelf());
  EXPECT_EQ(list->saveCache[0]->transform()->localScale, engine::Vector3(1.0f, 1.0f, 1.0f));
  EXPECT_FALSE(list->loadButton->interactable);
  EXPECT_FALSE(list->deleteButton->interactable);

  Select(2);  // damaged: it can go, not load
  EXPECT_FALSE(list->loadButton->interactable);
  EXPECT_TRUE(list->deleteButton->interactable);
  // Calling Load directly goes round the disabled button, so the method itself has to refuse a
  // damaged save.
  list->Load();
  game->Frame();
  EXPECT_EQ(loadingBuilds, 0);
}

// Each deletion must reach the file, the row objects and the buttons. After the rebuild nothing is
// selected, so both buttons go off again.
TEST_F(LoadList, DeletingTheSelectedSaveRemovesItsFileAndRebuildsTheListWithTheButtonsOff) {
  Save("Save1.sav", "School", "a");
  Save("Save2.sav", "School", "b");
  Open();
  game->Frame();
  Select(0);
  EXPECT_TRUE(list->loadButton->interactable);
  list->deleteButton->Press();
  game->Frame();
  EXPECT_FALSE(std::filesystem::exists(Folder() / "Save1.sav"));
  EXPECT_EQ(Rows(), std::vector<std::string>{"Save2.sav School b"});
  // Counting the components in the game shows that the old rows were really removed, not just
  // dropped from saveCache.
  EXPECT_EQ(game->FindObjectsOfType<SavedGame>().size(), 1u);
  EXPECT_FALSE(list->loadButton->interactable);
  EXPECT_FALSE(list->deleteButton->interactable);

  // Save2 has moved up to row 0. Deleting it empties the list, and the empty text must appear.
  Select(0);
  list->deleteButton->Press();
  game->Frame();
  EXPECT_TRUE(Rows().empty());
  EXPECT_TRUE(list->EmptyText->activeSelf());
}

// The three preferences are all that passes to the next scene: that a save is to be loaded, which
// file, and which level. The level comes from the save's own scene entry.
TEST_F(LoadList, LoadAndNewGameSetThePreferencesTheLoadingSceneReads) {
  Save("Save4.sav", "School", "d");
  Open();
  game->Frame();
  Select(0);
  list->loadButton->Press();
  game->Frame();
  EXPECT_EQ(game->prefs().GetInt("LoadGame"), 1);
  EXPECT_EQ(game->prefs().GetString("LoadSaveName"), "Save4.sav");
  EXPECT_EQ(game->prefs().GetString("LevelToLoad"), "School");
  EXPECT_EQ(loadingBuilds, 1);
}

TEST_F(LoadList, ANewGameClearsAStaleLoad) {
  // Left over from an earlier load. If it stayed at 1, the new game would open the old save.
  game->prefs().SetInt("LoadGame", 1);
  Open();
  game->Frame();
  list->NewGame("School");
  // The scene change is carried out by the frame, so the build count is read after it.
  game->Frame();
  EXPECT_EQ(game->prefs().GetInt("LoadGame"), 0);
  EXPECT_EQ(game->prefs().GetString("LevelToLoad"), "School");
  EXPECT_EQ(loadingBuilds, 1);
}

TEST_F(LoadList, AMissingFolderShowsTheEmptyText) {
  // SetUp is already done, so the folder is missing at the moment the list looks for saves.
  std::filesystem::remove_all(Folder());
  Open();
  game->Frame();
  EXPECT_TRUE(list->saveCache.empty());
  EXPECT_TRUE(list->EmptyText->activeSelf());
}

}  // namespace
