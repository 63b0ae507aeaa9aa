#pragma once
// A box that cuts a hole in the walkable mesh while it carves: a door leaf
// standing open, a cupboard pushed across a corridor. Paths and agents route
// round it from the frame after the change.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

namespace engine {

class NavigationSystem;

class NavMeshObstacle : public Component {
 public:
  /// The box in the object's local frame (units).
  Vector3 center{0.0f, 0.0f, 0.0f};
  Vector3 size{1.0f, 1.0f, 1.0f};
  /// Cut the mesh; when off the obstacle leaves paths alone.
  bool carving = false;
  /// Carve only after standing still for `carvingTimeToStationary` seconds.
  bool carveOnlyStationary = true;
  /// A carving obstacle that moves farther than this re-carves (units).
  float carvingMoveThreshold = 0.1f;
  float carvingTimeToStationary = 0.5f;

  /// True while the obstacle's hole is in the mesh (or queued to be cut).
  bool isCarving() const { return obstacleId_ != 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  void Refresh(NavMesh& mesh, float deltaTime);
  void Carve(NavMesh& mesh);
  void Uncarve(NavMesh& mesh);
  bool WantsToCarve() const;

  NavigationSystem* system_ = nullptr;
  NavMesh::ObstacleId obstacleId_ = 0;
  int meshGeneration_ = 0;
  Vector3 carvedAt_{};
  Vector3 lastPosition_{};
  Quaternion lastRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  float stillFor_ = 0.0f;
};

}  // namespace engine
