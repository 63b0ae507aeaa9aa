#pragma once
// An axis-aligned box in world units.
#include <span>

#include "engine/core/Math.h"

namespace engine {

class Transform;

struct Bounds {
  Vector3 min{0.0f, 0.0f, 0.0f};
  Vector3 max{0.0f, 0.0f, 0.0f};

  Vector3 center() const { return (min + max) * 0.5f; }
  Vector3 size() const { return max - min; }
  bool Contains(const Vector3& point) const;
  void Encapsulate(const Vector3& point);

  /// The smallest box around the points; an empty span gives a box at the origin.
  static Bounds Around(std::span<const Vector3> points);
  /// The world box around this local box placed by `transform`.
  Bounds Transformed(const Transform& transform) const;
};

}  // namespace engine
