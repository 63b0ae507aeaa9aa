// Saved games in the real school: a full save as the main thread makes it
// (the file is written by the store's queue, outside the measure), a full
// restore from the store's text, and the hand-over from the loading scene to
// the live level, with the navigation mesh baked afresh or read from the cache.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "content/LoadingScene.h"
#include "../SchoolFolder.h"
#include "content/School.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Resources.h"
#include "persistence/Corvane/AppFolders.h"
#include "persistence/Corvane/FileWriteQueue.h"
#include "persistence/Corvane/JsonManager/JsonManager.h"
#include "persistence/saves/SaveGameHandler.h"
#include "persistence/saves/SceneLoader.h"

using Corvane::JsonManager::JsonManager;

namespace {

using Folder = bench::SchoolFolder;

/// Holds a key down from the first frame on, as a player waiting at the prompt does.
struct HeldKey : engine::InputSource {
  void Feed(engine::Input& input, int frame, double) override {
    if (frame == 0) input.SetKey(engine::KeyCode::Space, true);
  }
};

std::unique_ptr<engine::Engine> Game(const std::filesystem::path& root, bool cache) {
  engine::EngineOptions options;
  options.paths = engine::AppPaths::Under(root);
  if (!cache) options.paths.cache.clear();
  auto game = std::make_unique<engine::Engine>(options);
  game->System<engine::Resources>().SetRoot(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets");
  content::PrepareGame(*game);
  return game;
}

std::unique_ptr<engine::Engine> School(const Folder& folder) {
  auto game = Game(folder.root, true);
  game->scenes().LoadScene(content::kSchoolScene);
  game->RunFrames(2);
  return game;
}

void BM_SchoolFullSave(benchmark::State& state) {
  engine::Log::SetPrinting(false);
  Folder folder;
  auto game = School(folder);
  auto* saves = game->FindObjectOfType<SaveGameHandler>();
  for (auto _ : state) {
    if (!saves->Save(true)) state.SkipWithError("the save was not queued");
    state.PauseTiming();
    Corvane::FileWriteQueue::DrainAll();
    game->Frame();
    state.ResumeTiming();
  }
  state.counters["objects"] = static_cast<double>(saves->saveableObjects.size());
  state.counters["fileBytes"] = static_cast<double>(std::filesystem::file_size(JsonManager::fullPath));
}

void BM_SchoolFullRestore(benchmark::State& state) {
  engine::Log::SetPrinting(false);
  Folder folder;
  auto game = School(folder);
  auto* saves = game->FindObjectOfType<SaveGameHandler>();
  saves->Save(true);
  Corvane::FileWriteQueue::DrainAll();
  game->Frame();
  if (!JsonManager::DeserializeData(saves->lastSave)) state.SkipWithError("the save was not read");
  for (auto _ : state) saves->LoadSavedSceneData(true);
}

// From opening the loading scene to the first frame of the live level.
void BM_LoadingSceneToLevel(benchmark::State& state) {
  engine::Log::SetPrinting(false);
  const bool cache = state.range(0) != 0;
  Folder folder;
  {
    auto warm = Game(folder.root, cache);
    warm->scenes().LoadScene(content::kSchoolScene);
    warm->RunFrames(2);  // fills the cache when there is one
  }
  HeldKey hands;
  for (auto _ : state) {
    state.PauseTiming();
    auto game = Game(folder.root, cache);
    game->SetInputSource(&hands);
    game->prefs().SetString(SceneLoader::kLevelToLoadPref, content::kSchoolScene);
    state.ResumeTiming();
    game->scenes().LoadScene(content::kLoadingScene);
    int frames = 0;
    while (game->scenes().GetActiveScene() == nullptr ||
           game->scenes().GetActiveScene()->name() != content::kSchoolScene) {
      game->Frame();
      if (++frames > 600) {
        state.SkipWithError("the level never came in");
        break;
      }
    }
    game->Frame();  // the level's first frame: every Start, the restore last
    state.PauseTiming();
    game.reset();
    state.ResumeTiming();
  }
  state.SetLabel(cache ? "navigation from the cache" : "navigation baked");
}

}  // namespace

BENCHMARK(BM_SchoolFullSave)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_SchoolFullRestore)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();
BENCHMARK(BM_LoadingSceneToLevel)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3)->ReportAggregatesOnly();
