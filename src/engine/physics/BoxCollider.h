#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// An axis-aligned box in the object's local space (world units, before scale).
class BoxCollider : public Collider {
 public:
  Vector3 center = Vec3::zero;
  Vector3 size = Vec3::one;

  void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
  ShapeKey shapeKey() const override;
  std::unique_ptr<ColliderShape> MakeShape(const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return center; }
};

}  // namespace engine
