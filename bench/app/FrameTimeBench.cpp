// Frame time of the desktop game on the TestRoom: the engine's frame, the
// world and the HUD drawn, and the GL work finished, at 1280 x 720 and 640 x 360.
// Run it on a display, e.g.: xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/app/bench_app
// Reports the average and the 99th percentile in ms, and the cores it ran on.
#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "app/desktop/DesktopSession.h"
#include "content/Scenes.h"
#include "content/TestRoom.h"
#include "engine/core/Engine.h"

namespace {

void TestRoomFrame(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  std::string error;
  auto session = app::DesktopSession::Open({static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false}, error);
  if (!session) {
    state.SkipWithError(error.c_str());
    return;
  }
  engine::Engine engine;
  content::RegisterScenes(engine);
  engine.scenes().LoadScene(content::kTestRoomScene);
  session->BeginFrame(engine);
  engine.Frame(0.0f);
  // Warm up: shaders, textures and text are made on first use.
  for (int i = 0; i < 10; ++i) {
    session->BeginFrame(engine);
    engine.Frame();
    session->Draw(engine);
    session->Present();
  }
  std::vector<double> ms;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    session->BeginFrame(engine);
    engine.Frame();
    session->Draw(engine);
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

BENCHMARK(TestRoomFrame)->Args({1280, 720})->Args({640, 360})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace
