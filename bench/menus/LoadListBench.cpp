// The load list over 100 saved games, plain and encrypted: every delete reads
// them all again, so one LoadSaves is what the player waits for after a delete.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "menus/LoadManager.h"
#include "persistence/Corvane/AppFolders.h"
#include "persistence/Corvane/JsonManager/JsonManager.h"

using Corvane::JsonManager::JsonManager;
using Corvane::JsonManager::JsonObject;

namespace {

constexpr int kSaves = 100;
constexpr int kObjectsPerSave = 60;

// The row's SavedGame holds pointers to the two Text components, which sit on child objects of the
// row. Both must be set here, as nothing else in this benchmark fills them in.
engine::Prefab RowTemplate() {
  return engine::Prefab("SavedGameRow", [](engine::Scene& scene) {
    engine::GameObject* row = scene.CreateGameObject("SavedGameRow");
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

// A save the size of a school save: the header, the player and the scene's objects.
void WriteSave(int number) {
  // The array is shared state behind static calls, so it is emptied before a new save is built up
  // in it.
  JsonManager::ClearArray();
  (void)JsonManager::UpdateArray("scene", "School");
  (void)JsonManager::UpdateArray("dateTime", "2026-12-25 10:00:00");
  for (int i = 0; i < kObjectsPerSave; ++i) {
    JsonObject object = JsonObject::object();
    // The values differ by object, so the saves are not one block repeated: object 4 is at (1,
    // 1.5, -3), enabled because 4 % 3 is 1, with state 4.
    object["position"] = engine::Vector3(0.25f * i, 1.5f, -0.75f * i);
    object["enabled"] = i % 3 != 0;
    object["state"] = i % 7;
    (void)JsonManager::UpdateArray("object" + std::to_string(i), std::move(object));
  }
  (void)JsonManager::SerializeJsonData("Save" + std::to_string(number) + ".sav", false);
}

// Times LoadSaves alone; writing the saves and clearing the old rows are left out. The argument
// picks the mode: 0 for plain, 1 for encrypted.
void BM_LoadSaves(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "kurune-bench-XXXXXX").string();
  const std::filesystem::path root = ::mkdtemp(pattern.data());
  engine::EngineOptions options;
  options.paths = engine::AppPaths::Under(root);
  // Set before the first save is written, so the saves go under the temporary root that is removed
  // at the end.
  Corvane::UseApplicationFolders(options.paths);
  auto settings = std::make_shared<SaveLoadScriptable>();
  settings->enableEncryption = state.range(0) != 0;
  settings->cipherKey = "0123456789abcdef0123456789abcdef";
  {
    // The engine lives in this block so that it is gone before its folder is removed.
    engine::Engine game(options);
    game.scenes().AddToBuild("Menu", [](engine::Scene&) {});
    game.scenes().AddToBuild("Loading", [](engine::Scene&) {});
    game.scenes().AddToBuild("School", [](engine::Scene&) {});
    // Must come before the saves are written, since they are to be written in the same mode the
    // list reads them in.
    JsonManager::Settings(*settings, false);
    for (int i = 1; i <= kSaves; ++i) WriteSave(i);
    // Writes are queued, so the files may not be on disk yet; the list must not read before they
    // are.
    JsonManager::WaitForWrites();
    LoadManager* list = nullptr;
    {
      engine::Engine::BuildScope scope(game);
      list = game.CreateGameObject("LoadList")->AddComponent<LoadManager>();
      list->SaveLoadSettings = settings;
      list->SavedGamePrefab = RowTemplate();
      list->SavedGameContent = game.CreateGameObject("Content")->transform();
    }
    game.Frame();
    for (auto _ : state) {
      state.PauseTiming();
      // The rows are destroyed while the cache still points to them, then the cache is emptied,
      // and a frame runs to finish the removal. Without this the rows would pile up from pass to
      // pass.
      for (const auto& row : list->saveCache) game.Destroy(row->gameObject());
      list->saveCache.clear();
      game.Frame();
      state.ResumeTiming();
      list->LoadSaves();
    }
    if (list->saveCache.size() != kSaves) state.SkipWithError("not every save was listed");
  }
  state.SetLabel(settings->enableEncryption ? "encrypted" : "plain");
  std::error_code ec;
  std::filesystem::remove_all(root, ec);
}

}  // namespace

BENCHMARK(BM_LoadSaves)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
