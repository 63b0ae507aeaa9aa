// Building the real school from its layout file, and baking its walkable mesh
// from the built scene, as a level load does.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "content/School.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavigationSystem.h"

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

}  // namespace
