#pragma once
// Shapes as signed distance functions in pixels: negative inside, positive
// outside, zero on the edge. The canvas turns the distance at each pixel centre
// into coverage, which gives every edge the same one-pixel antialiasing.
// Coordinates are pixels of the sprite, x right, y down, angles in degrees.
#include <functional>
#include <vector>

namespace sprites {

struct Vec {
  float x = 0.0f, y = 0.0f;
};

using Shape = std::function<float(Vec)>;

Shape Circle(Vec centre, float radius);
/// A box of half extents `half` with corners rounded by `corner` pixels.
Shape Box(Vec centre, Vec half, float corner = 0.0f);
/// A line from `a` to `b` with round ends, `width` pixels thick.
Shape Line(Vec a, Vec b, float width);
/// A closed polygon, points in either winding.
Shape Polygon(std::vector<Vec> points);
/// Lines through the points in turn, with round joints.
Shape Polyline(const std::vector<Vec>& points, float width);

/// The band of `width` pixels along the edge of `shape`.
Shape Outline(Shape shape, float width);
/// The shape grown (positive) or shrunk (negative) by `by` pixels; rounds corners when growing.
Shape Grown(Shape shape, float by);
Shape Union(Shape a, Shape b);
/// The two joined with a fillet of `radius` pixels where they meet.
Shape SmoothUnion(Shape a, Shape b, float radius);
Shape Minus(Shape a, Shape cut);
Shape Intersect(Shape a, Shape b);
/// Only the part of the shape below (screen y greater than) `y`.
Shape Below(Shape shape, float y);
Shape Rotated(Shape shape, Vec pivot, float degrees);
/// The shape scaled by `factor` about `pivot`, then moved by `offset`.
Shape Scaled(Shape shape, Vec pivot, float factor, Vec offset = {});
/// A heart `size` pixels from its centre to each lobe's middle, point downwards (screen y).
Shape Heart(Vec centre, float size);

}  // namespace sprites
