// Building the real school from its layout file, and baking its walkable mesh
// from the built scene, as a level load does; and a start of the game to its
// first frame, with the user's cache empty (cold) and filled by a start before (warm).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/Scenes.h"
#include "content/School.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/ui/Resources.h"

using namespace engine;

namespace {

std::filesystem::path LayoutFile() {
  return std::filesystem::path(KURUNE_SOURCE_DIR) / "assets" / content::kSchoolLayoutFile;
}

void BM_BuildSchoolScene(benchmark::State& state) {
  Log::SetPrinting(false);
  const content::SchoolLayoutLoad load = content::LoadSchoolLayout(LayoutFile());
  if (!load.layout) {
    state.SkipWithError(load.error.c_str());
    return;
  }
  for (auto _ : state) {
    Engine engine;
    Scene& scene = *engine.scenes().GetActiveScene();
    content::BuildSchoolFrom(scene, *load.layout);
    benchmark::DoNotOptimize(&scene);
  }
}
BENCHMARK(BM_BuildSchoolScene)->Unit(benchmark::kMillisecond);

void BM_BakeSchoolNavigation(benchmark::State& state) {
  Log::SetPrinting(false);
  const content::SchoolLayoutLoad load = content::LoadSchoolLayout(LayoutFile());
  if (!load.layout) {
    state.SkipWithError(load.error.c_str());
    return;
  }
  Engine engine;
  content::BuildSchoolFrom(*engine.scenes().GetActiveScene(), *load.layout);
  NavigationSystem& navigation = engine.System<NavigationSystem>();
  for (auto _ : state) {
    const NavMeshBakeReport report = navigation.BakeScene();
    if (!report.ok) state.SkipWithError("the bake failed");
    state.counters["polygons"] = report.polygons;
  }
}
BENCHMARK(BM_BakeSchoolNavigation)->Unit(benchmark::kMillisecond);

/// A start as the headless runner makes it: the engine, the school loaded and live, one frame run.
/// False when the school was not built.
bool StartSchool(const std::filesystem::path& root) {
  EngineOptions options;
  options.paths = AppPaths::Under(root);
  Engine engine(options);
  content::PrepareGame(engine);
  engine.System<Resources>().SetRoot(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets");
  engine.scenes().LoadScene(content::kSchoolScene);
  engine.Frame(0.0f);
  engine.Frame();
  return engine.FindSystem<NavigationSystem>() != nullptr;
}

void BM_StartSchool(benchmark::State& state) {
  Log::SetPrinting(false);
  const bool warm = state.range(0) == 1;
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("kurune-bench-start-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  if (warm && !StartSchool(root)) state.SkipWithError("the school was not built");
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      std::filesystem::remove_all(root / "cache");
      state.ResumeTiming();
    }
    if (!StartSchool(root)) state.SkipWithError("the school was not built");
  }
  std::filesystem::remove_all(root);
  state.SetLabel(warm ? "warm cache" : "cold cache");
}
BENCHMARK(BM_StartSchool)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
