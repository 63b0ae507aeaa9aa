#include "engine/nav/NavMeshObstacle.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {

void NavMeshObstacle::OnEnable() {
  system_ = &engine()->System<NavigationSystem>();
  lastPosition_ = transform()->position();
  lastRotation_ = transform()->rotation();
  // An obstacle placed and left alone counts as standing still from the start.
  stillFor_ = std::numeric_limits<float>::infinity();
  system_->Register(this);
}

void NavMeshObstacle::OnDisable() {
  if (system_) system_->Unregister(this);
  system_ = nullptr;
}

bool NavMeshObstacle::WantsToCarve() const {
  if (!carving || !isActiveAndEnabled()) return false;
  return !carveOnlyStationary || stillFor_ >= carvingTimeToStationary;
}

void NavMeshObstacle::Refresh(NavMesh& mesh, float deltaTime) {
  // A new bake threw the old tile cache, and our hole with it, away.
  if (meshGeneration_ != mesh.generation()) {
    obstacleId_ = 0;
    meshGeneration_ = mesh.generation();
  }
  const Vector3 position = transform()->position();
  const Quaternion rotation = transform()->rotation();
  const bool moved = Vec3::Distance(position, lastPosition_) > 1e-4f || Quat::Angle(rotation, lastRotation_) > 0.01f;
  stillFor_ = moved ? 0.0f : stillFor_ + deltaTime;
  lastPosition_ = position;
  lastRotation_ = rotation;

  const bool wanted = WantsToCarve();
  if (!wanted) {
    Uncarve(mesh);
  } else if (obstacleId_ == 0) {
    Carve(mesh);
  } else if (moved && Vec3::Distance(position, carvedAt_) > carvingMoveThreshold) {
    Uncarve(mesh);
    Carve(mesh);
  }
}

void NavMeshObstacle::Carve(NavMesh& mesh) {
  // The world-aligned box round the turned one: a door leaf at an odd angle
  // carves a little more than it covers, never less.
  Vector3 low{std::numeric_limits<float>::max()};
  Vector3 high{std::numeric_limits<float>::lowest()};
  const Vector3 half = size * 0.5f;
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 local = center + Vector3{(corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                                           (corner & 4) ? half.z : -half.z};
    const Vector3 world = transform()->TransformPoint(local);
    low = glm::min(low, world);
    high = glm::max(high, world);
  }
  obstacleId_ = mesh.AddBoxObstacle(low, high);
  carvedAt_ = transform()->position();
}

void NavMeshObstacle::Uncarve(NavMesh& mesh) {
  if (obstacleId_ != 0 && meshGeneration_ == mesh.generation()) mesh.RemoveObstacle(obstacleId_);
  obstacleId_ = 0;
}

}  // namespace engine
