/*
 * Times the navigation mesh of a two-floor school: baking it, reading it back from a cache folder,
 * finding paths, moving agents and carving a door. Each benchmark builds its own mesh from the
 * same layout, so none depends on another having run. The path and agent benchmarks draw their
 * points from one seeded sampler, which needs a baked mesh. Log printing is turned off first in
 * each, so that printing does not weigh on the times.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "SchoolLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavigationSystem.h"

using namespace engine;

namespace {

// Guesses until enough points land on the mesh; on an empty mesh it would never return. The fixed
// seed gives the same points on each run, so times can be compared.
std::vector<Vector3> RandomMeshPoints(const NavMesh& mesh, int count) {
  Random::InitState(7);
  std::vector<Vector3> points;
  while (static_cast<int>(points.size()) < count) {
    // The height is 0 or 4 with even odds, one for each floor.
    const Vector3 guess{Random::Range(0.5f, 39.5f), Random::value() < 0.5f ? 0.0f : 4.0f, Random::Range(0.5f, 59.5f)};
    NavMeshHit hit;
    // Keeps the position found on the mesh, not the guess, which may be up to 1 away from it.
    if (mesh.SamplePosition(guess, hit, 1.0f, NavMesh::AllAreas)) points.push_back(hit.position);
  }
  return points;
}

void BM_BakeTwoFloorSchool(benchmark::State& state) {
  Log::SetPrinting(false);
  const NavMeshBuildInput input = navtest::SchoolLayout();
  double seconds = 0.0;
  for (auto _ : state) {
    NavMesh mesh;
    const NavMeshBakeReport report = mesh.Bake(input);
    if (!report.ok) state.SkipWithError("bake failed");
    seconds = report.seconds;
    state.counters["polygons"] = report.polygons;
  }
  state.counters["reported_ms"] = seconds * 1000.0;
}
BENCHMARK(BM_BakeTwoFloorSchool)->Unit(benchmark::kMillisecond);

void BM_LoadTwoFloorSchoolFromCache(benchmark::State& state) {
  Log::SetPrinting(false);
  const NavMeshBuildInput input = navtest::SchoolLayout();
  // The process id keeps two runs at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("kurune-navbench-" + std::to_string(::getpid()));
  NavMesh first;
  first.Bake(input, {}, folder);
  for (auto _ : state) {
    NavMesh mesh;
    // A miss would time a full bake under the name of a cache read, so it is reported as an error.
    if (!mesh.Bake(input, {}, folder).fromCache) state.SkipWithError("cache missed");
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_LoadTwoFloorSchoolFromCache)->Unit(benchmark::kMillisecond);

void BM_PathBetweenRandomPoints(benchmark::State& state) {
  Log::SetPrinting(false);
  NavMesh mesh;
  mesh.Bake(navtest::SchoolLayout());
  const std::vector<Vector3> points = RandomMeshPoints(mesh, 512);
  size_t i = 0;
  NavMeshPath path;
  for (auto _ : state) {
    // Each point leads to the next and the last wraps round: with 512 points, search 511 goes from
    // point 511 to point 0.
    mesh.CalculatePath(points[i % points.size()], points[(i + 1) % points.size()], NavMesh::AllAreas, path);
    benchmark::DoNotOptimize(path.corners.data());
    ++i;
  }
}
BENCHMARK(BM_PathBetweenRandomPoints)->Unit(benchmark::kMicrosecond);

// One navigation frame (obstacles, crowd, transforms) with N agents walking between
// random points of the school.
void BM_AgentUpdate(benchmark::State& state) {
  Log::SetPrinting(false);
  Engine engine;
  NavigationSystem& nav = engine.System<NavigationSystem>();
  nav.Bake(navtest::SchoolLayout());
  const std::vector<Vector3> points = RandomMeshPoints(nav.navMesh(), 256);
  std::vector<NavMeshAgent*> agents;
  // Agent a starts at point a and heads for point a + 100, so the 256 points allow for at most 156
  // agents.
  for (int a = 0; a < state.range(0); ++a) {
    GameObject* body = engine.CreateGameObject("agent");
    body->transform()->setPosition(points[static_cast<size_t>(a)]);
    agents.push_back(body->AddComponent<NavMeshAgent>());
    agents.back()->SetDestination(points[static_cast<size_t>(a + 100)]);
  }
  size_t next = 0;
  for (auto _ : state) {
    nav.AfterUpdate(1.0f / 60.0f);
    for (NavMeshAgent* agent : agents) {
      // An agent near its goal gets a new one, so the crowd keeps walking.
      if (!agent->pathPending() && Vec3::Distance(agent->transform()->position(), agent->destination()) < 0.5f)
        agent->SetDestination(points[next++ % points.size()]);
    }
  }
}
BENCHMARK(BM_AgentUpdate)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

// A door leaf carving, then not: both tile rebuilds included.
void BM_DoorObstacleToggle(benchmark::State& state) {
  Log::SetPrinting(false);
  NavMesh mesh;
  mesh.Bake(navtest::SchoolLayout());
  for (auto _ : state) {
    const NavMesh::ObstacleId door = mesh.AddBoxObstacle({17.0f, 0.0f, 4.4f}, {17.2f, 2.0f, 5.6f});
    mesh.UpdateObstacles();
    mesh.RemoveObstacle(door);
    mesh.UpdateObstacles();
  }
}
BENCHMARK(BM_DoorObstacleToggle)->Unit(benchmark::kMicrosecond);

}  // namespace
