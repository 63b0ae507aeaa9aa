#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A sphere; a non-uniform scale takes the largest axis, as a sphere must stay round.
class SphereCollider : public Collider {
 public:
  Vector3 center = Vec3::zero;
  float radius = 0.5f;

  void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
  ShapeKey shapeKey() const override;
  std::unique_ptr<ColliderShape> MakeShape(const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return center; }
};

}  // namespace engine
