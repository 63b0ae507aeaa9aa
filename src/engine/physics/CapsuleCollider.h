#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A capsule along one local axis; `height` is end to end, caps included.
class CapsuleCollider : public Collider {
 public:
  enum Direction { XAxis = 0, YAxis = 1, ZAxis = 2 };

  Vector3 center = Vec3::zero;
  float radius = 0.5f;
  float height = 2.0f;
  int direction = YAxis;

  void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
  ShapeKey shapeKey() const override;
  std::unique_ptr<ColliderShape> MakeShape(const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return center; }
};

}  // namespace engine
