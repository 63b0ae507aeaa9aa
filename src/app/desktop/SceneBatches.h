#pragma once
// The school is about a thousand boxes that never move, and a software
// renderer pays tens of microseconds for every draw, whatever its size. So the
// surfaces that have stood still for a while are merged, in world space, into
// one vertex buffer per cell of the world and per kind of surface, and drawn
// as one. Cutting them at the cells' walls keeps each batch small enough that
// the lamps chosen for it are the ones near it. A surface that
// moves or changes leaves its batch at once and is drawn alone until it has
// been still again for a few frames.
#include <GL/glew.h>

#include <compare>
#include <cstdint>
#include <map>
#include <vector>

#include "app/desktop/MeshLibrary.h"
#include "app/desktop/SurfaceTextures.h"
#include "engine/render/Bounds.h"

namespace engine {
class MeshRenderer;
class Material;
}  // namespace engine

namespace app {

/// A shown surface of this frame, with everything its drawing needs.
struct SurfaceDraw {
  const engine::MeshRenderer* renderer = nullptr;
  const GpuMesh* gpu = nullptr;     // its own geometry, to draw it alone
  const MeshData* data = nullptr;   // the same on the processor, to batch it
  glm::mat4 model{1.0f};
  glm::vec4 color{1.0f};
  glm::vec3 emission{0.0f};
  SurfaceKind kind = SurfaceKind::Plain;
  int layer = 0;
  bool twoSided = false;  // built meshes may be open; the primitives are closed
  engine::Bounds bounds;
  /// Changes whenever anything drawn of it changes.
  std::uint64_t signature = 0;
  /// Set by the batches: drawn as part of a batch this frame.
  bool batched = false;
};

/// What changes whenever anything drawn of the surface changes.
std::uint64_t SignatureOf(const SurfaceDraw& surface);

/// The vertex of a batch: placed in the world, with its surface's colours.
struct BatchVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
  glm::vec4 color;
  glm::vec3 emission;
};

/// Appends the triangles of `surface` that lie in the box [min, max), cut at its
/// faces, wound outwards in the engine's frame whatever the mirroring of the model.
void AppendClipped(const SurfaceDraw& surface, const engine::Bounds& cell, std::vector<BatchVertex>& out);

/// Which batch a piece of surface goes to.
struct BatchKey {
  int x = 0, y = 0, z = 0;  // the cell
  int layer = 0;
  SurfaceKind kind = SurfaceKind::Plain;
  bool twoSided = false;
  auto operator<=>(const BatchKey&) const = default;
};

/// Which surfaces are still, and which batches must be made again: no graphics here.
class BatchPlan {
 public:
  static constexpr float kCellSize = 8.0f;
  /// Frames a surface must be unchanged before it joins a batch.
  static constexpr int kStillFrames = 10;

  struct Cell {
    BatchKey key;
    engine::Bounds box;
    std::vector<int> members;  // indices into this frame's surfaces
    std::uint64_t hash = 0;    // of the members' signatures
  };

  /// Marks the still opaque surfaces as batched. `remade` receives the cells whose
  /// members changed since the last frame, `gone` the cells that have none now.
  void Plan(std::vector<SurfaceDraw>& surfaces, std::vector<Cell>& remade, std::vector<BatchKey>& gone);

  static engine::Bounds CellBox(const BatchKey& key);

 private:
  struct Track {
    std::uint64_t signature = 0;
    int stillFrames = 0;
    std::uint64_t seenFrame = 0;
  };
  std::map<const engine::MeshRenderer*, Track> tracks_;
  std::map<BatchKey, Cell> cells_;      // this frame's, being gathered
  std::map<BatchKey, std::uint64_t> made_;  // the hash each batch was made from
  std::uint64_t frame_ = 0;
};

/// The batches on the graphics card.
class SceneBatches {
 public:
  struct Batch {
    BatchKey key;
    engine::Bounds bounds;
    GLuint vertexArray = 0;
    GLuint buffer = 0;
    GLsizei vertexCount = 0;
  };

  SceneBatches() = default;
  SceneBatches(const SceneBatches&) = delete;
  SceneBatches& operator=(const SceneBatches&) = delete;
  ~SceneBatches();

  /// Marks the surfaces a batch draws this frame and remakes the batches that changed.
  void Update(std::vector<SurfaceDraw>& surfaces);
  const std::map<BatchKey, Batch>& batches() const { return batches_; }

 private:
  void Make(const BatchPlan::Cell& cell, const std::vector<SurfaceDraw>& surfaces);
  void Free(const BatchKey& key);

  BatchPlan plan_;
  std::map<BatchKey, Batch> batches_;
  // Kept between frames so that a frame allocates nothing once the scene is seen.
  std::vector<BatchPlan::Cell> remade_;
  std::vector<BatchKey> gone_;
  std::vector<BatchVertex> vertices_;
};

}  // namespace app
