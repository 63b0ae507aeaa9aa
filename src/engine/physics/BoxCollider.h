#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// An axis-aligned box in the object's local space (world units, before scale).
class BoxCollider : public Collider {
 public:
  Watched<Vector3, Collider, &Collider::ShapeChanged> center{this, Vec3::zero};
  Watched<Vector3, Collider, &Collider::ShapeChanged> size{this, Vec3::one};

  bool shapeIsWatched() const override { return true; }

  void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
  ShapeKey shapeKey() const override;
  std::unique_ptr<ColliderShape> MakeShape(const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return center; }
};

}  // namespace engine
