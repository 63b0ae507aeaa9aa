/*
 * Builds shapes as closures that return a signed distance for a sample point. Basic shapes compute
 * it directly, while the combining functions hold copies of their operands and call them for each
 * sample, so a finished shape is a tree walked from the top at every point. Nothing is shared or
 * cached, so a shape outlives the variables it was made from, and deeper trees cost more per
 * sample.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace sprites {
namespace {

float Length(float x, float y) { return std::sqrt(x * x + y * y); }

float SegmentDistance(Vec p, Vec a, Vec b) {
  const float abx = b.x - a.x, aby = b.y - a.y, apx = p.x - a.x, apy = p.y - a.y;
  const float lengthSquared = abx * abx + aby * aby;
  // A segment of zero length gives t = 0, the distance to a itself, so a Line with equal ends is a
  // round dot.
  const float t = lengthSquared > 0.0f ? std::clamp((apx * abx + apy * aby) / lengthSquared, 0.0f, 1.0f) : 0.0f;
  return Length(apx - abx * t, apy - aby * t);
}

}  // namespace

Shape Circle(Vec centre, float radius) {
  return [=](Vec p) { return Length(p.x - centre.x, p.y - centre.y) - radius; };
}

Shape Box(Vec centre, Vec half, float corner) {
  return [=](Vec p) {
    // The box is shrunk by corner here and grown back below, which rounds it; corner should not
    // exceed the smaller half extent.
    const float qx = std::abs(p.x - centre.x) - half.x + corner, qy = std::abs(p.y - centre.y) - half.y + corner;
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - corner;
  };
}

Shape Line(Vec a, Vec b, float width) {
  return [=](Vec p) { return SegmentDistance(p, a, b) - width * 0.5f; };
}

Shape Polygon(std::vector<Vec> points) {
  return [points = std::move(points)](Vec p) {
    // Distance to the nearest edge, negative when an odd number of edges lie to the right.
    float nearest = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
      const Vec a = points[j], b = points[i];
      nearest = std::min(nearest, SegmentDistance(p, a, b));
      // An edge counts only if its ends lie on different sides of p.y, so level edges are skipped
      // and the division is never by zero.
      if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside ? -nearest : nearest;
  };
}

Shape Polyline(const std::vector<Vec>& points, float width) {
  // Starts from a dot at the first point, so points must not be empty.
  Shape joined = Line(points.front(), points.front(), width);
  for (std::size_t i = 1; i < points.size(); ++i) joined = Union(joined, Line(points[i - 1], points[i], width));
  return joined;
}

Shape Outline(Shape shape, float width) {
  return [=](Vec p) { return std::abs(shape(p)) - width * 0.5f; };
}

Shape Grown(Shape shape, float by) {
  return [=](Vec p) { return shape(p) - by; };
}

Shape Union(Shape a, Shape b) {
  return [=](Vec p) { return std::min(a(p), b(p)); };
}

Shape SmoothUnion(Shape a, Shape b, float radius) {
  return [=](Vec p) {
    const float da = a(p), db = b(p);
    // The radius must not be zero. Where both distances are equal, h is 0.5 and the result drops
    // by a quarter of the radius: 2 and 2 with radius 4 give 1.
    const float h = std::clamp(0.5f + 0.5f * (db - da) / radius, 0.0f, 1.0f);
    return db + (da - db) * h - radius * h * (1.0f - h);
  };
}

Shape Minus(Shape a, Shape cut) {
  return [=](Vec p) { return std::max(a(p), -cut(p)); };
}

Shape Intersect(Shape a, Shape b) {
  return [=](Vec p) { return std::max(a(p), b(p)); };
}

Shape Below(Shape shape, float y) {
  return [=](Vec p) { return std::max(shape(p), y - p.y); };
}

Shape Rotated(Shape shape, Vec pivot, float degrees) {
  const float radians = degrees * std::numbers::pi_v<float> / 180.0f;
  const float c = std::cos(radians), s = std::sin(radians);
  return [=](Vec p) {
    // Turning the shape one way is turning the sample point the other way.
    const float dx = p.x - pivot.x, dy = p.y - pivot.y;
    // Positive degrees turn clockwise on screen: at 90, a sample 10 below the pivot reads the
    // shape 10 to its right.
    return shape({pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c});
  };
}

Shape Scaled(Shape shape, Vec pivot, float factor, Vec offset) {
  return [=](Vec p) {
    const Vec source{pivot.x + (p.x - offset.x - pivot.x) / factor, pivot.y + (p.y - offset.y - pivot.y) / factor};
    // Multiplying by factor turns the distance back into canvas pixels, so strokes and edges stay
    // true; factor must be positive.
    return shape(source) * factor;
  };
}

Shape Heart(Vec centre, float size) {
  const Shape lobes = Union(Circle({centre.x - size * 0.5f, centre.y - size * 0.35f}, size * 0.55f),
                            Circle({centre.x + size * 0.5f, centre.y - size * 0.35f}, size * 0.55f));
  const Shape point = Polygon({{centre.x - size * 1.02f, centre.y - size * 0.2f}, {centre.x + size * 1.02f, centre.y - size * 0.2f},
                               {centre.x, centre.y + size * 1.05f}});
  return SmoothUnion(lobes, point, size * 0.15f);
}

}  // namespace sprites
