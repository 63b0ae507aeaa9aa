// Headless frames of the school with her hunting, as `kurune --bench` runs them,
// and the same school with every static box of its scenery doubled (copies far
// below the level, where nothing meets them): the frame should cost what moves,
// not what stands. Reports the frame median and 99th percentile in ms and game
// seconds per wall second.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "content/Scenes.h"
#include "content/School.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Resources.h"

using namespace engine;

namespace {

constexpr float kWarmUpSeconds = 10.0f;  // she has left the staff room and hunts
constexpr int kTimedFrames = 6000;       // 100 s of game at the headless step
const Vector3 kCopyOffset{0.0f, -200.0f, 0.0f};

bool IsStaticSolidBox(const BoxCollider& box) {
  return box.enabled() && !box.isTrigger && !box.attachedRigidbody() && box.gameObject()->activeInHierarchy();
}

/// A copy of each static solid box (and its look), as a root object below the level.
int DoubleStaticScenery(Engine& engine) {
  int copies = 0;
  for (const BoxCollider* box : engine.FindObjectsOfType<BoxCollider>()) {
    if (!IsStaticSolidBox(*box)) continue;
    const Transform* from = box->transform();
    GameObject* copy = engine.CreateGameObject(box->gameObject()->name() + " (copy)");
    copy->setLayer(box->gameObject()->layer());
    copy->transform()->SetPositionAndRotation(from->position() + kCopyOffset, from->rotation());
    copy->transform()->localScale = from->lossyScale();
    auto* copiedBox = copy->AddComponent<BoxCollider>();
    copiedBox->center = box->center;
    copiedBox->size = box->size;
    if (const auto* look = box->GetComponent<MeshRenderer>()) {
      auto* copiedLook = copy->AddComponent<MeshRenderer>();
      copiedLook->primitive = look->primitive;
      copiedLook->mesh = look->mesh;
      for (int slot = 0; slot < look->materialCount(); ++slot) copiedLook->setSharedMaterial(slot, look->sharedMaterial(slot));
    }
    ++copies;
  }
  return copies;
}

double Percentile(const std::vector<double>& sorted, double fraction) {
  return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(sorted.size())))];
}

void BM_SchoolHeadlessFrame(benchmark::State& state) {
  Log::SetPrinting(false);
  const bool doubled = state.range(0) == 1;
  Engine engine;
  content::PrepareGame(engine);
  engine.System<Resources>().SetRoot(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets");
  engine.scenes().LoadScene(content::kSchoolScene);
  engine.Frame(0.0f);
  if (engine.FindObjectsOfType<BoxCollider>().empty()) {
    state.SkipWithError("the school was not built");
    return;
  }
  const int copies = doubled ? DoubleStaticScenery(engine) : 0;
  engine.RunSeconds(kWarmUpSeconds);

  std::vector<double> frameMs;
  frameMs.reserve(kTimedFrames);
  const double gameStart = engine.time().time();
  const auto wallStart = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const auto frameStart = std::chrono::steady_clock::now();
    engine.Frame();
    frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count());
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  std::sort(frameMs.begin(), frameMs.end());
  state.counters["median_ms"] = Percentile(frameMs, 0.5);
  state.counters["p99_ms"] = Percentile(frameMs, 0.99);
  state.counters["game_s_per_wall_s"] = (engine.time().time() - gameStart) / wall;
  state.counters["copied_boxes"] = copies;
  state.SetLabel(doubled ? "static scenery doubled" : "the school as built");
}
BENCHMARK(BM_SchoolHeadlessFrame)->Arg(0)->Arg(1)->Iterations(kTimedFrames)->Unit(benchmark::kMillisecond);

}  // namespace
