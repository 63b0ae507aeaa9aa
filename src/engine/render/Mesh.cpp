/*
 * Gives names and local boxes for the primitive shapes and checks that a built mesh's arrays fit
 * together.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

std::string_view PrimitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Box: return "Box";
    case PrimitiveType::Sphere: return "Sphere";
    case PrimitiveType::Capsule: return "Capsule";
    case PrimitiveType::Cylinder: return "Cylinder";
    case PrimitiveType::Quad: return "Quad";
  }
  // Reached only by a value cast from outside the enumerators; the switch covers all five.
  return "Unknown";
}

Bounds PrimitiveBounds(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Capsule:
    case PrimitiveType::Cylinder: return {{-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}};
    case PrimitiveType::Quad: return {{-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}};
    case PrimitiveType::Box:
    case PrimitiveType::Sphere: break;
  }
  // Box and sphere break out to this unit cube, and so does a value outside the enum.
  return {{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}};
}

// Stops at the first mismatch, so one call logs at most one problem. A mesh with no vertices and
// no triangles passes.
bool Mesh::Validate() const {
  auto fail = [this](std::string_view why) {
    Log::Error("Mesh '" + name + "': " + std::string(why));
    return false;
  };
  if (!normals.empty() && normals.size() != vertices.size()) return fail("normals do not match the vertices");
  if (!uv.empty() && uv.size() != vertices.size()) return fail("uvs do not match the vertices");
  if (triangles.size() % 3 != 0) return fail("triangle list is not a multiple of 3");
  const int count = static_cast<int>(vertices.size());
  // With 4 vertices, indices 0 to 3 pass and -1 or 4 fails.
  if (std::any_of(triangles.begin(), triangles.end(), [count](int i) { return i < 0 || i >= count; }))
    return fail("triangle index out of range");
  return true;
}

}  // namespace engine
