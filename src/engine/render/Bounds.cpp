/*
 * Grows axis-aligned boxes point by point, and re-boxes a transformed box from its eight moved
 * corners.
 */
#include "engine/render/Bounds.h"

#include <array>

#include "engine/core/Transform.h"

namespace engine {

bool Bounds::Contains(const Vector3& p) const {
  return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
}

void Bounds::Encapsulate(const Vector3& point) {
  min = glm::min(min, point);
  max = glm::max(max, point);
}

Bounds Bounds::Around(std::span<const Vector3> points) {
  if (points.empty()) return {};
  // Starts from the first point, not the default box, which would pull the origin in: x values 5
  // and 7 must give 5 to 7, not 0 to 7.
  Bounds box{points.front(), points.front()};
  for (const Vector3& p : points) box.Encapsulate(p);
  return box;
}

Bounds Bounds::Transformed(const Transform& transform) const {
  std::array<Vector3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    const Vector3 local{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
    corners[static_cast<size_t>(i)] = transform.TransformPoint(local);
  }
  return Around(corners);
}

}  // namespace engine
