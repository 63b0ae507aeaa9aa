/*
 * Ages the recorded world points each frame and derives the trail's box from those that remain.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

Bounds TrailRenderer::localBounds() const {
  std::vector<Vector3> local;
  local.reserve(points_.size());
  // Points are kept in world space, but bounds() applies the transform again, so they go back to
  // object space here.
  for (const Point& p : points_) local.push_back(transform()->InverseTransformPoint(p.position));
  return Bounds::Around(local);
}

void TrailRenderer::LateUpdate() {
  const float dt = Component::time().deltaTime();
  // Ageing comes before laying, so a new point ends its first frame at age 0.
  for (Point& p : points_) p.age += dt;
  std::erase_if(points_, [this](const Point& p) { return p.age > time; });
  if (emitting) points_.push_back({transform()->position(), 0.0f});
}

}  // namespace engine
