#include "app/desktop/MeshLibrary.h"

#include <cmath>
#include <cstddef>

#include "engine/core/Math.h"

namespace app {

namespace {
constexpr float kPi = 3.14159265358979f;

void AddQuad(MeshData& data, glm::vec3 centre, glm::vec3 u, glm::vec3 v, glm::vec3 normal) {
  auto base = static_cast<unsigned>(data.vertices.size());
  data.vertices.push_back({centre - u - v, normal, {0, 0}});
  data.vertices.push_back({centre + u - v, normal, {1, 0}});
  data.vertices.push_back({centre + u + v, normal, {1, 1}});
  data.vertices.push_back({centre - u + v, normal, {0, 1}});
  data.indices.insert(data.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

MeshData Box() {
  MeshData data;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a) {
    glm::vec3 n = axes[a], u = axes[(a + 1) % 3] * 0.5f, v = axes[(a + 2) % 3] * 0.5f;
    AddQuad(data, n * 0.5f, u, v, n);
    AddQuad(data, -n * 0.5f, -u, v, -n);
  }
  return data;
}

// A surface of revolution around y: `profile(t)` gives radius and height for t in 0..1.
template <class Profile>
MeshData Revolve(int rings, int segments, Profile profile) {
  MeshData data;
  for (int r = 0; r <= rings; ++r) {
    float t = static_cast<float>(r) / static_cast<float>(rings);
    auto [radius, height, normalY] = profile(t);
    for (int s = 0; s <= segments; ++s) {
      float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
      glm::vec3 out{std::cos(a), 0.0f, std::sin(a)};
      float side = std::sqrt(std::max(0.0f, 1.0f - normalY * normalY));
      data.vertices.push_back({out * radius + glm::vec3{0, height, 0}, glm::normalize(out * side + glm::vec3{0, normalY, 0}),
                               {static_cast<float>(s) / static_cast<float>(segments), t}});
    }
  }
  auto row = static_cast<unsigned>(segments + 1);
  for (unsigned r = 0; r < static_cast<unsigned>(rings); ++r) {
    for (unsigned s = 0; s < static_cast<unsigned>(segments); ++s) {
      unsigned a = r * row + s, b = a + row;
      data.indices.insert(data.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  }
  return data;
}

MeshData Sphere() {
  return Revolve(12, 20, [](float t) {
    float phi = kPi * (t - 0.5f);
    return std::tuple{0.5f * std::cos(phi), 0.5f * std::sin(phi), std::sin(phi)};
  });
}

MeshData Capsule() {
  // Half the rings on each cap; the straight part is where t crosses the middle.
  return Revolve(16, 20, [](float t) {
    float phi = kPi * (t - 0.5f);
    float height = 0.5f * std::sin(phi) + (t < 0.5f ? -0.5f : 0.5f);
    return std::tuple{0.5f * std::cos(phi), height, std::sin(phi)};
  });
}

MeshData Cylinder() {
  MeshData data = Revolve(1, 20, [](float t) { return std::tuple{0.5f, 2.0f * t - 1.0f, 0.0f}; });
  for (float y : {-1.0f, 1.0f}) {
    auto centre = static_cast<unsigned>(data.vertices.size());
    glm::vec3 n{0, y, 0};
    data.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int s = 0; s <= 20; ++s) {
      float a = 2.0f * kPi * static_cast<float>(s) / 20.0f;
      data.vertices.push_back({{0.5f * std::cos(a), y, 0.5f * std::sin(a)}, n, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    for (unsigned s = 0; s < 20; ++s) data.indices.insert(data.indices.end(), {centre, centre + 1 + s, centre + 2 + s});
  }
  return data;
}

MeshData Quad() {
  MeshData data;
  AddQuad(data, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
  return data;
}

GpuMesh Upload(const MeshData& data) {
  GpuMesh mesh;
  glGenVertexArrays(1, &mesh.vertexArray);
  glGenBuffers(2, mesh.buffers);
  glBindVertexArray(mesh.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(unsigned)), data.indices.data(),
               GL_STATIC_DRAW);
  const std::size_t offsets[3] = {offsetof(Vertex, position), offsetof(Vertex, normal), offsetof(Vertex, uv)};
  const GLint sizes[3] = {3, 3, 2};
  for (GLuint i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsets[i]));
  }
  glBindVertexArray(0);
  mesh.indexCount = static_cast<GLsizei>(data.indices.size());
  return mesh;
}

void Free(GpuMesh& mesh) {
  if (mesh.vertexArray == 0) return;
  glDeleteVertexArrays(1, &mesh.vertexArray);
  glDeleteBuffers(2, mesh.buffers);
  mesh = {};
}
}  // namespace

MeshData BuildPrimitive(engine::PrimitiveType type) {
  switch (type) {
    case engine::PrimitiveType::Box: return Box();
    case engine::PrimitiveType::Sphere: return Sphere();
    case engine::PrimitiveType::Capsule: return Capsule();
    case engine::PrimitiveType::Cylinder: return Cylinder();
    case engine::PrimitiveType::Quad: return Quad();
  }
  return Box();
}

MeshData FromMesh(const engine::Mesh& mesh) {
  MeshData data;
  data.vertices.resize(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    data.vertices[i].position = mesh.vertices[i];
    data.vertices[i].normal = mesh.normals.empty() ? glm::vec3{0} : mesh.normals[i];
    data.vertices[i].uv = mesh.uv.empty() ? glm::vec2{0} : mesh.uv[i];
  }
  for (int index : mesh.triangles) data.indices.push_back(static_cast<unsigned>(index));
  if (mesh.normals.empty()) {
    for (std::size_t t = 0; t + 2 < data.indices.size(); t += 3) {
      Vertex& a = data.vertices[data.indices[t]];
      Vertex& b = data.vertices[data.indices[t + 1]];
      Vertex& c = data.vertices[data.indices[t + 2]];
      glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      a.normal += face;
      b.normal += face;
      c.normal += face;
    }
    for (Vertex& v : data.vertices) v.normal = glm::length(v.normal) > 0.0f ? glm::normalize(v.normal) : glm::vec3{0, 1, 0};
  }
  return data;
}

MeshLibrary::~MeshLibrary() {
  for (auto& [type, mesh] : primitives_) Free(mesh);
  for (auto& [key, entry] : built_) Free(entry.gpu);
}

const GpuMesh& MeshLibrary::Primitive(engine::PrimitiveType type) {
  auto it = primitives_.find(type);
  if (it == primitives_.end()) it = primitives_.emplace(type, Upload(BuildPrimitive(type))).first;
  return it->second;
}

const GpuMesh* MeshLibrary::Built(const std::shared_ptr<const engine::Mesh>& mesh) {
  auto it = built_.find(mesh.get());
  if (it != built_.end() && it->second.owner.lock() != mesh) {
    Free(it->second.gpu);  // a new mesh at a freed one's address
    built_.erase(it);
    it = built_.end();
  }
  if (it == built_.end()) {
    BuiltEntry entry;
    entry.owner = mesh;
    entry.valid = mesh->Validate();
    if (entry.valid) entry.gpu = Upload(FromMesh(*mesh));
    it = built_.emplace(mesh.get(), entry).first;
  }
  return it->second.valid ? &it->second.gpu : nullptr;
}

void MeshLibrary::ForgetUnused() {
  for (auto it = built_.begin(); it != built_.end();) {
    if (it->second.owner.expired()) {
      Free(it->second.gpu);
      it = built_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace app
