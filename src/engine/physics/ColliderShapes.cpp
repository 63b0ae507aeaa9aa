// The four collider shapes: their Bullet shapes and their world-space triangles.
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// Coarse round shapes are plenty for baking walkable areas.
constexpr int kRoundSegments = 12;
// Counts the intervals between pole and rim, so a cap has one ring more than this: 4 rings, at 0,
// 30, 60 and 90 degrees.
constexpr int kCapRings = 3;

float LargestAxis(const Vector3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Bullet cannot collide with a shape of no size: such a field is reported and the
// smallest usable size taken instead.
constexpr float kSmallestDimension = 0.001f;

// The test is written so that NaN fails it too and is replaced like a zero or negative size.
float Usable(const Collider& collider, const char* field, float value) {
  if (value >= kSmallestDimension) return value;
  Log::Error(collider.name() + ": collider " + field + " " + std::to_string(value) + " is not positive; " +
             std::to_string(kSmallestDimension) + " used");
  return kSmallestDimension;
}

// Takes ownership of `shape`, which must come from new and must not be deleted by the caller.
std::unique_ptr<ColliderShape> Wrap(btCollisionShape* shape) {
  auto wrapped = std::make_unique<ColliderShape>();
  wrapped->shape.reset(shape);
  return wrapped;
}

// A shape of revolution around local y: `profile` holds (radius, height) pairs from
// the bottom pole to the top pole. Faces point outwards when the profile climbs.
void AppendRevolved(const std::vector<Vector2>& profile, std::vector<Vector3>& points, std::vector<int>& indices) {
  int base = static_cast<int>(points.size());
  for (const Vector2& ring : profile) {
    for (int s = 0; s < kRoundSegments; ++s) {
      float angle = 2.0f * Mathf::PI * static_cast<float>(s) / kRoundSegments;
      points.push_back({ring.x * std::cos(angle), ring.y, ring.x * std::sin(angle)});
    }
  }
  int rings = static_cast<int>(profile.size());
  for (int r = 0; r + 1 < rings; ++r) {
    for (int s = 0; s < kRoundSegments; ++s) {
      // a and b lie on ring r, c and d on the ring above. Each triangle has two corners on one
      // ring, and that ring's radius decides whether it is dropped. The modulo in b closes the
      // seam: after segment 11 comes segment 0.
      int a = base + r * kRoundSegments + s;
      int b = base + r * kRoundSegments + (s + 1) % kRoundSegments;
      int c = a + kRoundSegments;
      int d = b + kRoundSegments;
      // Degenerate triangles at the poles are dropped.
      if (profile[r].x > 0.0f) indices.insert(indices.end(), {a, d, b});
      if (profile[r + 1].x > 0.0f) indices.insert(indices.end(), {a, c, d});
    }
  }
}

// One hemisphere cap's rings, from its pole towards its rim (or the reverse).
void AppendCapRings(float radius, float centreY, bool top, std::vector<Vector2>& profile) {
  // The bottom cap runs from pole to rim and the top cap from rim to pole, so appending bottom
  // then top gives the climbing profile AppendRevolved needs. For radius 1 at centre 0 the bottom
  // heights are -1, -0.87, -0.5 and 0.
  for (int i = 0; i <= kCapRings; ++i) {
    float t = static_cast<float>(top ? i : kCapRings - i) / kCapRings;  // 0 at the rim, 1 at the pole
    float angle = t * Mathf::PI * 0.5f;
    float y = radius * std::sin(angle);
    profile.push_back({radius * std::cos(angle), top ? centreY + y : centreY - y});
  }
}

// Turns the revolved shape's y axis onto the capsule's axis: (0, 1, 0) becomes (1, 0, 0) for XAxis
// and (0, 0, 1) for ZAxis.
Vector3 AxisSwap(const Vector3& p, int direction) {
  switch (direction) {
    case CapsuleCollider::XAxis: return {p.y, -p.x, p.z};
    case CapsuleCollider::ZAxis: return {p.x, -p.z, p.y};
    default: return p;
  }
}

}  // namespace

// --- box ---

void BoxCollider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  std::vector<Vector3> points;
  std::vector<int> local;
  Vector3 half = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      Vector3 n{0.0f}, u{0.0f}, v{0.0f};
      n[axis] = sign;
      u[(axis + 1) % 3] = 1.0f;
      v = glm::cross(n, u);  // cross(u, v) == n, so the quad faces along n
      Vector3 faceCentre = center + n * half;
      // Each product keeps only the half extent along its own axis. For the -x face u is +y and v
      // is -z, so du spans the height and dv the depth.
      Vector3 du = u * half, dv = v * half;
      int base = static_cast<int>(points.size());
      points.insert(points.end(), {faceCentre - du - dv, faceCentre + du - dv, faceCentre + du + dv,
                                   faceCentre - du + dv});
      local.insert(local.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
  }
  AppendTransformed(points, local, vertices, indices);
}

// The centre is in the key although MakeShape does not use it, so that moving it also counts as a
// change. Unused slots hold a constant 0 and never differ.
Collider::ShapeKey BoxCollider::shapeKey() const { return {size.x, size.y, size.z, center.x, center.y, center.z, 0, 0}; }

std::unique_ptr<ColliderShape> BoxCollider::MakeShape(const Vector3& scale) const {
  // The scale is baked into the shape, and a mirrored axis counts by its size. The check sees the
  // scaled extent, so a zero object scale is reported as well. Bullet takes half extents: size 2
  // at scale 3 gives 6, passed as 3.
  Vector3 extent = glm::abs(size * scale);
  for (int axis = 0; axis < 3; ++axis) extent[axis] = Usable(*this, "size", extent[axis]);
  return Wrap(new btBoxShape(ToBullet(extent * 0.5f)));
}

// --- sphere ---

void SphereCollider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  // Built at the world radius, then placed, so that a squashed object keeps a round sphere.
  float worldRadius = radius * LargestAxis(transform()->lossyScale());
  std::vector<Vector2> profile;
  AppendCapRings(worldRadius, 0.0f, false, profile);
  profile.pop_back();  // the two caps share the equator ring
  AppendCapRings(worldRadius, 0.0f, true, profile);
  std::vector<Vector3> points;
  std::vector<int> local;
  AppendRevolved(profile, points, local);
  // The centre goes through the whole transform, but the points are only rotated and shifted:
  // worldRadius already holds the scale, which must not be applied twice.
  Vector3 worldCentre = transform()->TransformPoint(center);
  Quaternion rotation = transform()->rotation();
  int base = static_cast<int>(vertices.size());
  for (const Vector3& p : points) vertices.push_back(worldCentre + rotation * p);
  for (int i : local) indices.push_back(base + i);
}

Collider::ShapeKey SphereCollider::shapeKey() const { return {radius, center.x, center.y, center.z, 0, 0, 0, 0}; }

std::unique_ptr<ColliderShape> SphereCollider::MakeShape(const Vector3& scale) const {
  // Uses the same largest axis as the triangles, so both describe one sphere: radius 0.5 at scale
  // (1, -3, 2) gives 1.5.
  return Wrap(new btSphereShape(Usable(*this, "radius", radius * LargestAxis(scale))));
}

// --- capsule ---

namespace {
// The radius and full height at a world scale, for a capsule along `direction`.
Vector2 ScaledCapsule(float radius, float height, int direction, const Vector3& scale) {
  // `direction` indexes the scale, so callers clamp it to 0..2 first. The height never falls below
  // two radii, where the capsule is a sphere: radius 0.5 and height 2 along y at scale (2, 1, 1)
  // give radius 1 and height 2.
  Vector3 s = glm::abs(scale);
  float along = s[direction];
  float across = std::max(s[(direction + 1) % 3], s[(direction + 2) % 3]);
  float r = radius * across;
  return {r, std::max(height * along, 2.0f * r)};
}
}  // namespace

void AppendCapsuleTriangles(const Vector3& worldCentre, const Quaternion& rotation, float radius, float height,
                             int axis, std::vector<Vector3>& vertices, std::vector<int>& indices) {
  // `height` is the full height, caps included. With radius 0.5 and height 2 the rims sit at -0.5
  // and 0.5 and the poles at -1 and 1. Both rims stay in the profile, unlike the sphere's shared
  // equator, because the strip between them is the cylinder wall.
  float halfCylinder = std::max(height * 0.5f - radius, 0.0f);
  std::vector<Vector2> profile;
  AppendCapRings(radius, -halfCylinder, false, profile);
  AppendCapRings(radius, halfCylinder, true, profile);
  std::vector<Vector3> points;
  std::vector<int> local;
  AppendRevolved(profile, points, local);
  int base = static_cast<int>(vertices.size());
  // Swapping two axes and negating one keeps the winding.
  for (const Vector3& p : points) vertices.push_back(worldCentre + rotation * AxisSwap(p, axis));
  for (int i : local) indices.push_back(base + i);
}

void CapsuleCollider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  int axis = std::clamp(direction, 0, 2);
  Vector2 dims = ScaledCapsule(radius, height, axis, transform()->lossyScale());
  AppendCapsuleTriangles(transform()->TransformPoint(center), transform()->rotation(), dims.x, dims.y, axis, vertices,
                         indices);
}

Collider::ShapeKey CapsuleCollider::shapeKey() const {
  return {radius, height, static_cast<float>(direction), center.x, center.y, center.z, 0, 0};
}

std::unique_ptr<ColliderShape> CapsuleCollider::MakeShape(const Vector3& scale) const {
  int axis = std::clamp(direction, 0, 2);
  Vector2 dims = ScaledCapsule(radius, height, axis, scale);
  // Bullet's capsule height covers the cylinder alone, so both caps are taken off: radius 0.5 and
  // full height 2 leave 1. The subtraction uses the corrected radius, which may exceed the scaled
  // one, hence the floor at 0.
  float r = Usable(*this, "radius", dims.x);
  float cylinder = std::max(dims.y - 2.0f * r, 0.0f);
  if (axis == XAxis) return Wrap(new btCapsuleShapeX(r, cylinder));
  if (axis == ZAxis) return Wrap(new btCapsuleShapeZ(r, cylinder));
  return Wrap(new btCapsuleShape(r, cylinder));
}

// --- mesh ---

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
  int count = static_cast<int>(vertices.size());
  // Everything is checked before anything is stored, so a refused mesh leaves the old one and its
  // version in place. An empty triangle list passes.
  bool indicesFit = triangles.size() % 3 == 0 &&
                    std::all_of(triangles.begin(), triangles.end(), [&](int i) { return i >= 0 && i < count; });
  if (!indicesFit) {
    Log::Error("MeshCollider on '" + name() + "': triangles must be index triples into vertices; mesh refused");
    return;
  }
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  ++version_;
}

void MeshCollider::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  AppendTransformed(vertices_, triangles_, vertices, indices);
}

Collider::ShapeKey MeshCollider::shapeKey() const {
  // Vertices are not compared; the version stands for them, so a change to the mesh data must bump
  // it to be noticed.
  return {static_cast<float>(version_), convex ? 1.0f : 0.0f, 0, 0, 0, 0, 0, 0};
}

std::unique_ptr<ColliderShape> MeshCollider::MakeShape(const Vector3& scale) const {
  if (convex) {
    auto hull = new btConvexHullShape();
    // The hull uses the points alone and ignores the triangles. Passing false puts off the bounds
    // update, which is then done once after the loop instead of for each point.
    for (const Vector3& v : vertices_) hull->addPoint(ToBullet(v * scale), false);
    hull->recalcLocalAabb();
    return Wrap(hull);
  }
  // A concave mesh without triangles gets a shape that collides with nothing, and no tree is
  // built.
  if (triangles_.empty()) return Wrap(new btEmptyShape());
  auto wrapped = std::make_unique<ColliderShape>();
  // Bullet's mesh shape refers to the triangle data without copying it, so the wrapper holds both
  // and the data must outlive the shape.
  wrapped->mesh = std::make_unique<btTriangleMesh>();
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    wrapped->mesh->addTriangle(ToBullet(vertices_[triangles_[i]] * scale), ToBullet(vertices_[triangles_[i + 1]] * scale),
                               ToBullet(vertices_[triangles_[i + 2]] * scale));
  }
  wrapped->shape = std::make_unique<btBvhTriangleMeshShape>(wrapped->mesh.get(), true);
  return wrapped;
}

}  // namespace engine
