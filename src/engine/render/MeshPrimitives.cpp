// Geometry of the primitive shapes, for front ends that draw them and for
// anything that needs their triangles.
#include <algorithm>
#include <array>

#include "engine/render/Mesh.h"

namespace engine {

namespace {

class MeshBuilder {
 public:
  explicit MeshBuilder(std::string name) { mesh_.name = std::move(name); }

  int Vertex(const Vector3& position, const Vector3& normal, const Vector2& uv) {
    mesh_.vertices.push_back(position);
    mesh_.normals.push_back(normal);
    mesh_.uv.push_back(uv);
    return static_cast<int>(mesh_.vertices.size()) - 1;
  }

  /// A triangle facing along `outward`, whichever order the corners came in.
  void Triangle(int a, int b, int c, const Vector3& outward) {
    const Vector3& pa = mesh_.vertices[static_cast<size_t>(a)];
    const Vector3 facing = glm::cross(mesh_.vertices[static_cast<size_t>(b)] - pa,
                                      mesh_.vertices[static_cast<size_t>(c)] - pa);
    if (glm::dot(facing, outward) < 0.0f) std::swap(b, c);
    mesh_.triangles.insert(mesh_.triangles.end(), {a, b, c});
  }

  /// Two triangles over four corners in ring order.
  void Quad(int a, int b, int c, int d, const Vector3& outward) {
    Triangle(a, b, c, outward);
    Triangle(a, c, d, outward);
  }

  /// A surface of revolution around y: `profile` runs from bottom to top as
  /// (radius, height) pairs with their outward normals in the xy plane.
  void Lathe(const std::vector<std::pair<Vector2, Vector2>>& profile, int segments) {
    const int rowStart = static_cast<int>(mesh_.vertices.size());
    const int columns = segments + 1;  // the seam repeats so that uvs wrap cleanly
    for (size_t row = 0; row < profile.size(); ++row) {
      const auto& [point, normal] = profile[row];
      for (int col = 0; col < columns; ++col) {
        const float angle = 2.0f * Mathf::PI * static_cast<float>(col) / static_cast<float>(segments);
        const Vector3 around{std::cos(angle), 0.0f, std::sin(angle)};
        Vertex({around.x * point.x, point.y, around.z * point.x},
               Vec3::Normalized({around.x * normal.x, normal.y, around.z * normal.x}),
               {static_cast<float>(col) / static_cast<float>(segments),
                static_cast<float>(row) / static_cast<float>(profile.size() - 1)});
      }
    }
    for (int row = 0; row + 1 < static_cast<int>(profile.size()); ++row) {
      for (int col = 0; col < segments; ++col) {
        const int a = rowStart + row * columns + col;
        const int b = a + 1;
        const int c = b + columns;
        const int d = a + columns;
        const Vector3 outward = mesh_.normals[static_cast<size_t>(a)] + mesh_.normals[static_cast<size_t>(c)];
        // Rows of radius 0 (the poles) give one real triangle per cell.
        if (profile[static_cast<size_t>(row)].first.x == 0.0f) {
          Triangle(a, c, d, outward);
        } else if (profile[static_cast<size_t>(row) + 1].first.x == 0.0f) {
          Triangle(a, b, c, outward);
        } else {
          Quad(a, b, c, d, outward);
        }
      }
    }
  }

  /// A flat disc of radius 0.5 at height y facing up (+1) or down (-1).
  void Cap(float y, float facing, int segments) {
    const Vector3 normal{0.0f, facing, 0.0f};
    const int centre = Vertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
    const int first = static_cast<int>(mesh_.vertices.size());
    for (int i = 0; i <= segments; ++i) {
      const float angle = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
      Vertex({0.5f * std::cos(angle), y, 0.5f * std::sin(angle)}, normal,
             {0.5f + 0.5f * std::cos(angle), 0.5f + 0.5f * std::sin(angle)});
    }
    for (int i = 0; i < segments; ++i) Triangle(centre, first + i, first + i + 1, normal);
  }

  Mesh Take() { return std::move(mesh_); }

 private:
  Mesh mesh_;
};

/// Points of a half circle of radius 0.5 centred at height `centreY`, from
/// its equator up (top) or down (bottom) to its pole, with their normals.
std::vector<std::pair<Vector2, Vector2>> Dome(float centreY, bool top, int rings) {
  std::vector<std::pair<Vector2, Vector2>> points;
  for (int i = 0; i <= rings; ++i) {
    const float angle = 0.5f * Mathf::PI * static_cast<float>(i) / static_cast<float>(rings);
    const Vector2 normal{std::cos(angle), top ? std::sin(angle) : -std::sin(angle)};
    const float radius = i == rings ? 0.0f : 0.5f * normal.x;  // an exact pole
    points.push_back({{radius, centreY + 0.5f * normal.y}, normal});
  }
  return points;
}

Mesh Box() {
  MeshBuilder b("Box");
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      Vector3 normal{0.0f, 0.0f, 0.0f};
      normal[axis] = sign;
      const Vector3 u = axis == 0 ? Vec3::forward : Vec3::right;
      const Vector3 v = axis == 1 ? Vec3::forward : Vec3::up;
      const Vector3 centre = normal * 0.5f;
      std::array<int, 4> corners;
      const std::array<Vector2, 4> uvs{Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}};
      for (size_t i = 0; i < 4; ++i)
        corners[i] = b.Vertex(centre + u * (uvs[i].x - 0.5f) + v * (uvs[i].y - 0.5f), normal, uvs[i]);
      b.Quad(corners[0], corners[1], corners[2], corners[3], normal);
    }
  }
  return b.Take();
}

Mesh Quad() {
  MeshBuilder b("Quad");
  const Vector3 normal = Vec3::back;
  const int a = b.Vertex({-0.5f, -0.5f, 0.0f}, normal, {0, 0});
  const int c = b.Vertex({0.5f, -0.5f, 0.0f}, normal, {1, 0});
  const int d = b.Vertex({0.5f, 0.5f, 0.0f}, normal, {1, 1});
  const int e = b.Vertex({-0.5f, 0.5f, 0.0f}, normal, {0, 1});
  b.Quad(a, c, d, e, normal);
  return b.Take();
}

Mesh Sphere(int segments) {
  MeshBuilder b("Sphere");
  auto bottom = Dome(0.0f, false, segments / 2);
  auto top = Dome(0.0f, true, segments / 2);
  std::reverse(bottom.begin(), bottom.end());
  bottom.insert(bottom.end(), top.begin() + 1, top.end());
  b.Lathe(bottom, segments);
  return b.Take();
}

Mesh Capsule(int segments) {
  MeshBuilder b("Capsule");
  auto profile = Dome(-0.5f, false, segments / 2);
  std::reverse(profile.begin(), profile.end());
  const auto top = Dome(0.5f, true, segments / 2);
  profile.insert(profile.end(), top.begin(), top.end());
  b.Lathe(profile, segments);
  return b.Take();
}

Mesh Cylinder(int segments) {
  MeshBuilder b("Cylinder");
  b.Lathe({{{0.5f, -1.0f}, {1.0f, 0.0f}}, {{0.5f, 1.0f}, {1.0f, 0.0f}}}, segments);
  b.Cap(1.0f, 1.0f, segments);
  b.Cap(-1.0f, -1.0f, segments);
  return b.Take();
}

}  // namespace

Mesh BuildPrimitiveMesh(PrimitiveType type, int segments) {
  segments = std::max(segments, 3);
  switch (type) {
    case PrimitiveType::Box: return Box();
    case PrimitiveType::Sphere: return Sphere(segments);
    case PrimitiveType::Capsule: return Capsule(segments);
    case PrimitiveType::Cylinder: return Cylinder(segments);
    case PrimitiveType::Quad: return Quad();
  }
  return Box();
}

}  // namespace engine
