#pragma once
// The engine's navigation module: owns the baked mesh, the crowd that steers the
// agents, and the obstacles that carve the mesh. Every frame, after the
// components' Update, it
//   1. rebuilds the crowd when the mesh was baked again,
//   2. carves or uncarves obstacles and rebuilds the tiles they touch,
//   3. lets each agent prepare (stopping, braking, off-mesh links, moved transforms),
//   4. steps the crowd,
//   5. writes each agent's position and turn into its transform.
#include <array>
#include <filesystem>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/nav/NavMesh.h"

class dtCrowd;

namespace engine {

class Engine;
class NavMeshAgent;
class NavMeshObstacle;

class NavigationSystem : public EngineSystem {
 public:
  explicit NavigationSystem(Engine& engine);
  ~NavigationSystem() override;
  NavigationSystem(const NavigationSystem&) = delete;
  NavigationSystem& operator=(const NavigationSystem&) = delete;

  /// After the physics and game systems that move things in AfterUpdate.
  int order() const override { return 200; }
  void AfterUpdate(float deltaTime) override;

  NavMesh& navMesh() { return navMesh_; }
  const NavMesh& navMesh() const { return navMesh_; }

  /// Bakes from the enabled, solid colliders without a Rigidbody of the live scenes
  /// (not character controllers, not agents' bodies), as their NavMeshModifiers ask, with the links of the OffMeshLink components.
  NavMeshBakeReport BakeScene(const NavMeshBuildSettings& settings = {}, const std::filesystem::path& cacheFolder = {});
  /// What BakeScene would bake.
  NavMeshBuildInput CollectSceneInput() const;
  /// Bakes from raw triangles. See NavMesh::Bake.
  NavMeshBakeReport Bake(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings = {},
                         const std::filesystem::path& cacheFolder = {});

  // Used by the components.
  void Register(NavMeshAgent* agent);
  void Unregister(NavMeshAgent* agent);
  void Register(NavMeshObstacle* obstacle);
  void Unregister(NavMeshObstacle* obstacle);
  dtCrowd* crowd() const { return crowd_; }
  /// A crowd query filter of an agent's own; 0 (shared) when all are taken.
  int AcquireFilter();
  void ReleaseFilter(int filterIndex);

 private:
  void RebuildCrowd();
  void RefreshObstacles(float deltaTime);

  Engine& engine_;
  NavMesh navMesh_;
  dtCrowd* crowd_ = nullptr;
  int crowdGeneration_ = 0;
  std::vector<NavMeshAgent*> agents_;
  std::vector<NavMeshObstacle*> obstacles_;
  std::array<bool, 16> filterInUse_{};
};

}  // namespace engine
