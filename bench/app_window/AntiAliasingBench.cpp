// What anti-aliasing costs: the frame time of the test room and of the school
// where the game starts the player, at 1280 x 720 and 640 x 360, with the
// world drawn with 0, 2, 4 and 8 samples per pixel (the engine's frame, the
// world, its resolve and the HUD, with the GL work finished).
// Run it on a display, e.g.: xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/app_window/bench_app_window
// Reports the average and the 99th percentile in ms, and the cores it ran on.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "app/desktop/DesktopSession.h"
#include "content/Scenes.h"
#include "content/School.h"
#include "content/TestRoom.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Resources.h"

namespace {

void FrameTimeWithSamples(benchmark::State& state, const char* scene) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  const int samples = static_cast<int>(state.range(2));
  std::string error;
  app::WindowSettings settings{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false, samples};
  auto session = app::DesktopSession::Open(settings, error);
  if (!session) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Engine engine;
  engine.System<engine::Resources>().SetRoot(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets");
  engine.System<engine::RenderWorld>().quality.setAntiAliasing(samples);
  content::RegisterScenes(engine);
  engine.scenes().LoadScene(scene);
  session->BeginFrame(engine);
  engine.Frame(0.0f);
  auto frame = [&] {
    session->BeginFrame(engine);
    engine.Frame();
    session->Draw(engine);
  };
  // Warm up: shaders, textures and text are made on first use.
  for (int i = 0; i < 30; ++i) {
    frame();
    session->Present();
  }
  if (session->window().antiAliasing() != samples) {
    state.SkipWithError("the display does not offer this many samples");
    return;
  }
  std::vector<double> ms;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    frame();
    glFinish();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    session->Present();
  }
  std::sort(ms.begin(), ms.end());
  double sum = 0.0;
  for (double m : ms) sum += m;
  state.counters["avg_ms"] = ms.empty() ? 0.0 : sum / static_cast<double>(ms.size());
  state.counters["p99_ms"] = ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, static_cast<std::size_t>(0.99 * static_cast<double>(ms.size())))];
  state.counters["cores"] = std::thread::hardware_concurrency();
}

const bool kRegistered = [] {
  for (const char* scene : {content::kTestRoomScene, content::kSchoolScene}) {
    benchmark::RegisterBenchmark(scene, FrameTimeWithSamples, scene)
        ->ArgNames({"w", "h", "samples"})
        ->ArgsProduct({{1280}, {720}, {0, 2, 4, 8}})
        ->ArgsProduct({{640}, {360}, {0, 4}})
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(2.0);
  }
  return true;
}();

}  // namespace
