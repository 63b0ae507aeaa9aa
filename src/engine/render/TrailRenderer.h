#pragma once
// A ribbon left behind a moving object (the knife's swing): while emitting it
// records its world position every frame, and each point fades out after
// `time` seconds.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  struct Point {
    Vector3 position;
    float age = 0.0f;  // seconds since it was laid
  };

  bool emitting = true;
  /// Seconds a point stays.
  float time = 0.5f;
  /// World width at the head of the trail.
  float width = 0.1f;

  const std::vector<Point>& points() const { return points_; }
  void Clear() { points_.clear(); }

  Bounds localBounds() const override;
  void LateUpdate() override;

 private:
  std::vector<Point> points_;
};

}  // namespace engine
