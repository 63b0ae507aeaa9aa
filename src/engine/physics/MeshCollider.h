#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// Triangles in the object's local space. A concave mesh suits static and
/// kinematic objects; a dynamic body needs `convex`, which uses the points' hull.
class MeshCollider : public Collider {
 public:
  bool convex = false;

  /// Three indices per triangle into `vertices`; bad indices are refused with a log line.
  void SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles);
  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<int>& triangles() const { return triangles_; }

  void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
  ShapeKey shapeKey() const override;
  std::unique_ptr<ColliderShape> MakeShape(const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return Vec3::zero; }

 private:
  std::vector<Vector3> vertices_;
  std::vector<int> triangles_;
  int version_ = 0;  // bumped by SetMesh so the world rebuilds the shape
};

}  // namespace engine
