// Costs of the physics the game leans on every frame: queries in a level-sized
// world of static boxes, a walker's move, and one step with loose bodies about.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

constexpr int kStaticBoxes = 2000;
constexpr float kLevelHalfSize = 50.0f;

// A level of scattered desks, lockers and walls on a floor, 100 × 100 units.
struct Level {
  Engine engine;
  PhysicsWorld& physics = engine.System<PhysicsWorld>();
  std::mt19937 random{7};

  Level() {
    Place("floor", {0, -0.5f, 0}, {2 * kLevelHalfSize, 1, 2 * kLevelHalfSize});
    std::uniform_real_distribution<float> across(-kLevelHalfSize, kLevelHalfSize), size(0.3f, 2.0f);
    for (int i = 1; i < kStaticBoxes; ++i) {
      Vector3 extent{size(random), size(random), size(random)};
      Place("box", {across(random), extent.y * 0.5f, across(random)}, extent);
    }
    engine.RunFrames(60);  // lets the broadphase settle the scenery into its static tree
  }
  BoxCollider* Place(const char* name, const Vector3& position, const Vector3& size) {
    GameObject* go = engine.CreateGameObject(name);
    go->transform()->setPosition(position);
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    return box;
  }
  Ray RandomRay() {
    std::uniform_real_distribution<float> across(-kLevelHalfSize, kLevelHalfSize), angle(0.0f, 2.0f * Mathf::PI);
    float a = angle(random);
    return Ray{{across(random), 1.0f, across(random)}, {std::cos(a), -0.05f, std::sin(a)}};
  }
};

// Argument: the ray's length (3 for the interaction ray, 30 for a sight ray).
void BM_Raycast(benchmark::State& state) {
  Level level;
  RaycastHit hit;
  float length = static_cast<float>(state.range(0));
  for (auto _ : state) {
    Ray ray = level.RandomRay();
    benchmark::DoNotOptimize(level.physics.Raycast(ray, hit, length, LayerMask::Everything(),
                                                   QueryTriggerInteraction::Ignore));
  }
}
BENCHMARK(BM_Raycast)->Arg(3)->Arg(30);

void BM_SphereCast(benchmark::State& state) {
  Level level;
  RaycastHit hit;
  for (auto _ : state) {
    Ray ray = level.RandomRay();
    benchmark::DoNotOptimize(level.physics.SphereCast(ray, 0.3f, hit, 10.0f, LayerMask::Everything(),
                                                      QueryTriggerInteraction::Ignore));
  }
}
BENCHMARK(BM_SphereCast);

void BM_OverlapSphere(benchmark::State& state) {
  Level level;
  for (auto _ : state) {
    Ray ray = level.RandomRay();
    benchmark::DoNotOptimize(level.physics.OverlapSphere(ray.origin, 2.0f, LayerMask::Everything(),
                                                         QueryTriggerInteraction::Collide));
  }
}
BENCHMARK(BM_OverlapSphere);

void BM_CharacterControllerMove(benchmark::State& state) {
  Level level;
  GameObject* go = level.engine.CreateGameObject("walker");
  go->transform()->setPosition({0, 1.0f, 0});
  auto* cc = go->AddComponent<CharacterController>();
  cc->height = 1.8f;
  cc->radius = 0.3f;
  int frame = 0;
  for (auto _ : state) {
    // Runs in a wide circle at 7 units/s, into whatever stands in the way.
    float heading = static_cast<float>(frame++) * 0.01f;
    Vector3 run{std::cos(heading) * 7.0f, -5.0f, std::sin(heading) * 7.0f};
    benchmark::DoNotOptimize(cc->Move(run / 60.0f));
  }
}
BENCHMARK(BM_CharacterControllerMove);

void BM_PhysicsStep50Bodies(benchmark::State& state) {
  Level level;
  std::uniform_real_distribution<float> across(-10.0f, 10.0f);
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 50; ++i) {
    BoxCollider* box = level.Place("crate", {across(level.random), 3.0f + i * 0.5f, across(level.random)}, Vector3(0.5f));
    bodies.push_back(box->gameObject()->AddComponent<Rigidbody>());
  }
  for (auto _ : state) {
    state.PauseTiming();
    // Keep them tumbling: a settled pile would measure sleeping bodies.
    for (Rigidbody* body : bodies) {
      if (body->IsSleeping() || body->transform()->position().y < 0.4f) body->setVelocity({0, 4.0f, 0});
    }
    state.ResumeTiming();
    level.physics.PhysicsStep(0.02f);
  }
}
BENCHMARK(BM_PhysicsStep50Bodies);

}  // namespace
