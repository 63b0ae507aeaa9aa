// What one frame costs the engine itself: dispatching the lifecycle calls to
// many components, and resuming many waiting sequences.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {
// Each override does next to nothing, so the time measured is mostly the dispatching.
struct Ticker : Component {
  int ticks = 0;
  void Update() override { ++ticks; }
  void FixedUpdate() override { ++ticks; }
  void LateUpdate() override { ++ticks; }
};

struct Waiter : Component {
  int resumes = 0;
  // The loop has no end, so each sequence is still waiting when the next timed frame comes.
  Routine waitEveryFrame() {
    for (;;) {
      co_await NextFrame{};
      ++resumes;
    }
  }
};

void FrameDispatch(benchmark::State& state) {
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) engine.CreateGameObject("t")->AddComponent<Ticker>();
  // One frame runs untimed, which keeps the components' first frame out of the figures.
  engine.Frame();
  for (auto _ : state) engine.Frame();
  state.counters["components"] = count;
}
BENCHMARK(FrameDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

void SequenceResume(benchmark::State& state) {
  Engine engine;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    auto* w = engine.CreateGameObject("w")->AddComponent<Waiter>();
    w->StartCoroutine(w->waitEveryFrame());
  }
  // Frames once untimed, so the timed ones find the sequences already under way.
  engine.Frame();
  for (auto _ : state) engine.Frame();
  state.counters["sequences"] = count;
}
BENCHMARK(SequenceResume)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The fixed cost of a frame with no objects made, to set against the two figures above.
void EmptyFrame(benchmark::State& state) {
  Engine engine;
  for (auto _ : state) engine.Frame();
}
BENCHMARK(EmptyFrame)->Unit(benchmark::kMicrosecond);
}  // namespace
