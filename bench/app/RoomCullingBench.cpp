// What the room culling costs the renderer per camera: working out the rooms
// in sight and testing every mesh renderer of the school against them, from
// the east hall looking down its length and from a classroom looking out at
// its window and doors. Runs headless:
//   build/bench/app/bench_app --benchmark_filter=RoomCulling
// Reports microseconds per camera and how many surfaces and rooms stay in sight.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/RoomCulling.h"
#include "content/Scenes.h"
#include "content/School.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Resources.h"

namespace {

struct Eye {
  engine::Vector3 at;
  engine::Vector3 lookingAt;
};

void RoomCulling(benchmark::State& state, Eye eye) {
  engine::Engine engine;
  engine.System<engine::Resources>().SetRoot(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets");
  content::RegisterScenes(engine);
  engine.scenes().LoadScene(content::kSchoolScene);
  for (int i = 0; i < 2; ++i) engine.Frame(1.0f / 60.0f);
  std::vector<engine::Bounds> boxes;
  for (const engine::MeshRenderer* renderer : engine.FindObjectsOfType<engine::MeshRenderer>()) boxes.push_back(renderer->bounds());
  const glm::mat4 view = glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f) * glm::lookAt(eye.at, eye.lookingAt, {0, 1, 0});
  app::RoomCulling culling;
  int shown = 0;
  for (auto _ : state) {
    culling.See(engine, view, eye.at);
    shown = 0;
    for (const engine::Bounds& box : boxes) shown += culling.Shows(box) ? 1 : 0;
    benchmark::DoNotOptimize(shown);
  }
  state.counters["surfaces"] = static_cast<double>(boxes.size());
  state.counters["shown"] = shown;
  state.counters["rooms_seen"] = culling.roomsSeen();
}

BENCHMARK_CAPTURE(RoomCulling, EastHall, Eye{{62.0f, 2.7f, 14.0f}, {0.0f, 2.7f, 14.0f}})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RoomCulling, Classroom, Eye{{4.0f, 1.6f, 6.0f}, {4.0f, 1.6f, 14.0f}})->Unit(benchmark::kMicrosecond);

}  // namespace
