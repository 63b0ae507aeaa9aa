/*
 * Converts engine meshes to interleaved vertices, uploads them and keeps the results for reuse.
 * Both lookups go through FromMesh and UploadMesh on a miss and otherwise return the stored GPU
 * copy. Primitives stay until the library is destroyed, while built meshes are held by weak
 * pointer, so the library does not keep them alive and ForgetUnused can release their buffers.
 * These calls need a current GL context.
 */
#include "app/desktop/MeshLibrary.h"

#include <cstddef>

namespace app {

GpuMesh UploadMesh(const MeshData& data) {
  GpuMesh mesh;
  glGenVertexArrays(1, &mesh.vertexArray);
  glGenBuffers(2, mesh.buffers);
  glBindVertexArray(mesh.vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, mesh.buffers[0]);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.buffers[1]);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(unsigned)), data.indices.data(),
               GL_STATIC_DRAW);
  // The array order fixes the shader's attribute locations: 0 position, 1 normal, 2 uv.
  const std::size_t offsets[3] = {offsetof(Vertex, position), offsetof(Vertex, normal), offsetof(Vertex, uv)};
  const GLint sizes[3] = {3, 3, 2};
  for (GLuint i = 0; i < 3; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(offsets[i]));
  }
  // The index buffer binding is part of the vertex array, so the array is unbound while that
  // buffer is still bound.
  glBindVertexArray(0);
  mesh.indexCount = static_cast<GLsizei>(data.indices.size());
  return mesh;
}

void FreeMesh(GpuMesh& mesh) {
  // An entry that did not validate was not uploaded and has nothing to free. The reset below makes
  // a second call do nothing.
  if (mesh.vertexArray == 0) return;
  glDeleteVertexArrays(1, &mesh.vertexArray);
  glDeleteBuffers(2, mesh.buffers);
  mesh = {};
}

MeshData BuildPrimitive(engine::PrimitiveType type) { return FromMesh(engine::BuildPrimitiveMesh(type)); }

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
      // The cross product is as long as twice the triangle's area, so larger faces weigh more in
      // the sum at a shared vertex.
      glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
      a.normal += face;
      b.normal += face;
      c.normal += face;
    }
    // A vertex used by no face, or only by faces without area, has no direction to normalise and
    // gets straight up.
    for (Vertex& v : data.vertices) v.normal = glm::length(v.normal) > 0.0f ? glm::normalize(v.normal) : glm::vec3{0, 1, 0};
  }
  return data;
}

MeshLibrary::~MeshLibrary() {
  for (auto& [type, mesh] : primitives_) FreeMesh(mesh);
  for (auto& [key, entry] : built_) FreeMesh(entry.gpu);
}

const GpuMesh& MeshLibrary::Primitive(engine::PrimitiveType type) {
  auto it = primitives_.find(type);
  // Map entries do not move when others are added, so the returned reference stays good.
  if (it == primitives_.end()) it = primitives_.emplace(type, UploadMesh(BuildPrimitive(type))).first;
  return it->second;
}

// A mesh is taken as it is at first sight; later calls find it by address and do not read its
// contents again.
const GpuMesh* MeshLibrary::Built(const std::shared_ptr<const engine::Mesh>& mesh) {
  auto it = built_.find(mesh.get());
  if (it != built_.end() && it->second.owner.lock() != mesh) {
    FreeMesh(it->second.gpu);  // a new mesh at a freed one's address
    built_.erase(it);
    it = built_.end();
  }
  if (it == built_.end()) {
    BuiltEntry entry;
    entry.owner = mesh;
    entry.valid = mesh->Validate();
    if (entry.valid) entry.gpu = UploadMesh(FromMesh(*mesh));
    // An invalid mesh is stored too, so it is validated once and not at each draw.
    it = built_.emplace(mesh.get(), entry).first;
  }
  return it->second.valid ? &it->second.gpu : nullptr;
}

void MeshLibrary::ForgetUnused() {
  for (auto it = built_.begin(); it != built_.end();) {
    if (it->second.owner.expired()) {
      FreeMesh(it->second.gpu);
      // erase returns the next entry, since the erased iterator can no longer be advanced.
      it = built_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace app
