/*
 * Lists the save files as rows and acts on the selected one. `LoadSaves` finds the files and
 * `AddRow` reads each one to fill its row; `Update` then copies the event system's selection into
 * `save`, which `Load` and `Delete` use. The choice reaches the loading scene through the
 * preferences, so they are written before the scene is loaded.
 */
#include "menus/LoadManager.h"

#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "persistence/Corvane/FileWriteQueue.h"
#include "persistence/Corvane/JsonManager/JsonManager.h"
#include "persistence/saves/SaveFiles.h"

using Corvane::JsonManager::JsonManager;

namespace {

// The text member `key` of the save last read; "" when it is missing or not a text.
std::string TextOf(const Corvane::JsonManager::JsonObject& json, const char* key) {
  const auto member = json.find(key);
  return member != json.end() && member->is_string() ? member->get<std::string>() : std::string();
}

}  // namespace

void LoadManager::Start() {
  if (!SaveLoadSettings) {
    engine::Log::Error(name() + ": LoadManager has no SaveLoadSettings; the load list stays empty");
    return;
  }
  JsonManager::Settings(*SaveLoadSettings, false);
  engine()->time().setTimeScale(1.0f);
  LoadSaves();
  // The listeners are added here and not in `LoadSaves`, which runs again after each deletion and
  // would add them twice.
  if (loadButton) loadButton->onClick.AddListener([this] { Load(); });
  if (deleteButton) deleteButton->onClick.AddListener([this] { Delete(); });
}

void LoadManager::LoadSaves() {
  // A save asked for just before the level was left may still be on its way
  // to the disk; listing before it lands would leave it out of the list.
  Corvane::FileWriteQueue::DrainAll();
  filepath = JsonManager::GetCurrentPath();
  di = filepath;
  fi.clear();
  std::error_code error;
  // With the error code, a missing or unreadable folder counts as an empty list instead of
  // throwing.
  if (!std::filesystem::is_directory(di, error)) {
    ShowEmpty(true);
    return;
  }
  for (const saves::SaveFile& file : saves::ListSaveFiles(di)) fi.push_back(di / file.fileName);
  ShowEmpty(fi.empty());
  for (const std::filesystem::path& file : fi) AddRow(file);
}

void LoadManager::ShowEmpty(bool empty) {
  if (EmptyText) EmptyText->SetActive(empty);
}

void LoadManager::AddRow(const std::filesystem::path& file) {
  engine::GameObject* row = engine()->Instantiate(SavedGamePrefab, engine::Vector3(0.0f, 0.0f, 0.0f),
                                                  engine::Quat::identity, SavedGameContent.get());
  if (!row) return;
  row->transform()->localScale = engine::Vector3(1.0f, 1.0f, 1.0f);
  SavedGame* saved = row->GetComponent<SavedGame>();
  if (!saved) {
    engine::Log::Error(name() + ": the row template carries no SavedGame");
    engine()->Destroy(row);
    return;
  }
  const std::string fileName = file.filename().string();
  // `JsonManager::Json()` holds the save last read, so the scene and date must be taken before the
  // next row reads its own. A failed read leaves the scene empty, which `NamesLevel` refuses.
  const std::string scene = JsonManager::DeserializeData(std::filesystem::directory_entry(file))
                                ? TextOf(JsonManager::Json(), "scene")
                                : std::string();
  if (NamesLevel(scene)) {
    saved->SetSavedGame(fileName, scene, TextOf(JsonManager::Json(), "dateTime"));
  } else {
    engine::Log::Warning(name() + ": " + fileName + " cannot be read as a save of a level; it is listed as damaged");
    saved->SetDamaged(fileName);
  }
  saveCache.emplace_back(saved);
}

bool LoadManager::NamesLevel(const std::string& scene) const {
  // A save naming the scene at index 1 is refused; one at index 2 is accepted.
  return !scene.empty() && engine()->scenes().BuildIndexOf(scene) >= kFirstLevelBuildIndex;
}

void LoadManager::Update() {
  if (engine::EventSystem* events = engine::EventSystem::current(*engine())) {
    engine::GameObject* selected = events->currentSelectedGameObject();
    if (!selected) {
      save.reset();
    } else {
      // When the selected object is not a row, such as the load button just clicked, `save` keeps
      // the last row, so the button still has something to work on.
      for (const engine::Ref<SavedGame>& row : saveCache) {
        if (row && row->gameObject() == selected) save = row;
      }
    }
  }
  // A row that is not loadable can still be deleted.
  if (loadButton) loadButton->interactable = save && save->loadable();
  if (deleteButton) deleteButton->interactable = static_cast<bool>(save);
}

void LoadManager::SelectSave(SavedGame* SaveObject) { save = SaveObject; }

void LoadManager::Deselect() { save.reset(); }

void LoadManager::Load() {
  if (!save || !save->loadable()) return;
  engine::PlayerPrefs& prefs = engine()->prefs();
  // 1 asks for the save named below to be restored; `NewGame` writes 0 and leaves the old
  // `LoadSaveName` in place.
  prefs.SetInt("LoadGame", 1);
  prefs.SetString("LoadSaveName", save->save);
  prefs.SetString("LevelToLoad", save->scene);
  engine()->scenes().LoadScene(kLoadingSceneBuildIndex);
}

void LoadManager::NewGame(const std::string& Scene) {
  engine()->prefs().SetInt("LoadGame", 0);
  engine()->prefs().SetString("LevelToLoad", Scene);
  engine()->scenes().LoadScene(kLoadingSceneBuildIndex);
}

void LoadManager::Delete() {
  if (!save) return;
  std::error_code error;
  // `remove` also returns false when the file is already gone, with no error set; the log line
  // then carries no reason. The list is rebuilt in either case.
  if (!std::filesystem::remove(di / save->save, error))
    engine::Log::Error(name() + ": cannot delete " + (di / save->save).string() + (error ? ": " + error.message() : ""));
  // The old rows must go first: `LoadSaves` appends to `saveCache`, and clearing afterwards would
  // destroy the new rows.
  ClearRows();
  LoadSaves();
}

void LoadManager::ClearRows() {
  for (const engine::Ref<SavedGame>& row : saveCache) {
    if (row) engine()->Destroy(row->gameObject());
  }
  saveCache.clear();
  save.reset();
  // Deselects the destroyed row in the event system too, since `Update` takes `save` from there.
  if (engine::EventSystem* events = engine::EventSystem::current(*engine())) events->SetSelectedGameObject(nullptr);
}

void LoadManager::Quit() { engine()->application().Quit(); }
