// The balance simulator's pace: bot games of the school played by 8 worker
// processes at once, each to its ending or to 15 game minutes, on Easy with
// the opening skipped. Reports games per wall minute (games_per_minute) and
// game seconds per wall second over all workers (game_speed).
// Run: build/bench/bot/bench_bot
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

#include "app/Simulator.h"

namespace {

void BM_SimulatedGamesWith8Jobs(benchmark::State& state) {
  app::Options options;
  options.mode = app::Mode::Simulate;
  options.simulateGames = 16;
  options.jobs = 8;
  options.seconds = 900.0;
  options.difficulty = "Easy";
  options.skipOpening = true;
  options.assetsDir = KURUNE_SOURCE_DIR "/assets";
  double games = 0.0, gameSeconds = 0.0, wall = 0.0;
  for (auto _ : state) {
    std::ostringstream out, err;
    const auto start = std::chrono::steady_clock::now();
    app::RunSimulation(options, out, err, &gameSeconds);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    games += options.simulateGames;
  }
  state.counters["games_per_minute"] = wall > 0.0 ? games / wall * 60.0 : 0.0;
  state.counters["game_speed"] = wall > 0.0 ? gameSeconds / wall : 0.0;
}
BENCHMARK(BM_SimulatedGamesWith8Jobs)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
