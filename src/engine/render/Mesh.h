#pragma once
// What a mesh renderer shows: one of the primitive shapes or a mesh built in
// code from vertices and triangles. Triangles are wound so that
// cross(b - a, c - a) points out of the surface.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

/// Primitive shapes, all one unit across and centred on the object's origin:
/// the capsule and the cylinder are two units tall along y, the quad faces -z.
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Quad };

std::string_view PrimitiveName(PrimitiveType type);
/// The local box a primitive fills.
Bounds PrimitiveBounds(PrimitiveType type);

struct Mesh;
/// The geometry of a primitive, with `segments` (at least 3) around its round parts.
Mesh BuildPrimitiveMesh(PrimitiveType type, int segments = 16);

struct Mesh {
  std::string name;
  std::vector<Vector3> vertices;
  /// Empty, or one per vertex.
  std::vector<Vector3> normals;
  /// Empty, or one per vertex.
  std::vector<Vector2> uv;
  /// Three vertex indices per triangle.
  std::vector<int> triangles;

  Bounds bounds() const { return Bounds::Around(vertices); }
  /// False (and a log line naming the mesh) when the arrays do not fit together.
  bool Validate() const;
};

}  // namespace engine
