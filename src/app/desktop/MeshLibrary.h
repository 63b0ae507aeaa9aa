#pragma once
// Geometry on the graphics card: the primitive shapes, built once, and the
// meshes built in code, uploaded on first sight and kept while something
// still holds them.
#include <GL/glew.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace app {

struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<unsigned> indices;
};

/// The shape of a primitive, as Mesh.h describes them (one unit across, centred).
MeshData BuildPrimitive(engine::PrimitiveType type);
/// A built mesh as vertices; missing normals are made from the faces.
MeshData FromMesh(const engine::Mesh& mesh);

struct GpuMesh {
  GLuint vertexArray = 0;
  GLuint buffers[2] = {0, 0};
  GLsizei indexCount = 0;
};

/// Puts vertices on the graphics card, and takes them off.
GpuMesh UploadMesh(const MeshData& data);
void FreeMesh(GpuMesh& mesh);

class MeshLibrary {
 public:
  MeshLibrary() = default;
  MeshLibrary(const MeshLibrary&) = delete;
  MeshLibrary& operator=(const MeshLibrary&) = delete;
  ~MeshLibrary();

  const GpuMesh& Primitive(engine::PrimitiveType type);
  /// Null for a mesh that does not validate (it logs why once).
  const GpuMesh* Built(const std::shared_ptr<const engine::Mesh>& mesh);
  /// Frees meshes nobody else holds any more.
  void ForgetUnused();

 private:
  struct BuiltEntry {
    std::weak_ptr<const engine::Mesh> owner;
    GpuMesh gpu;
    bool valid = false;
  };
  std::map<engine::PrimitiveType, GpuMesh> primitives_;
  std::map<const engine::Mesh*, BuiltEntry> built_;
};

}  // namespace app
