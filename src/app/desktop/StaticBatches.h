#pragma once
// The furniture that never moves, merged: each room's still pieces that share
// their materials, their layer and the lamps that reach them become one mesh
// in world space, drawn as one surface. A software renderer pays for every
// draw (its vertex work, binning and setup), and a classroom is dozens of
// small boxes. A piece is taken in when first seen shown; once it moves, is
// hidden, changes a material slot or its shape, or is destroyed, it leaves
// its batch for good and is drawn by itself, so nothing is left drawn where it
// was. Pieces in no single room, see-through ones, meshes built in code and
// batches of one stay apart.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/desktop/MeshLibrary.h"
#include "engine/core/Object.h"
#include "engine/render/Bounds.h"

namespace engine {
class Engine;
class Light;
class Material;
class MeshRenderer;
class Transform;
class VisibilityRoom;
}  // namespace engine

namespace app {

/// The matrix a renderer's vertices are drawn with, from its object's world pose.
glm::mat4 WorldMatrix(const engine::Transform& transform);

class StaticBatches {
 public:
  struct Batch {
    /// Where its pieces lie: the box around them all.
    engine::Bounds bounds;
    /// One of its pieces: its materials and layer stand for all.
    const engine::MeshRenderer* sample = nullptr;
    std::vector<const engine::MeshRenderer*> pieces;
    /// The merged vertices in world space, from the last merge until uploaded.
    MeshData merged;
    /// The merged vertices on the graphics card, while pieces.size() >= 2.
    GpuMesh gpu;
  };

  StaticBatches() = default;
  StaticBatches(const StaticBatches&) = delete;
  StaticBatches& operator=(const StaticBatches&) = delete;
  ~StaticBatches();

  /// Brings the batches up to date with the scene as it is now: new pieces
  /// join, changed ones leave, and every batch that changed is merged again.
  void Update(engine::Engine& engine);
  /// Puts the batches merged since the last call on the graphics card.
  void Upload();
  /// Drawn as part of a batch, not by itself.
  bool Holds(const engine::MeshRenderer* renderer) const;
  /// The batches to draw (each of two pieces or more).
  std::vector<const Batch*> Drawn() const;

 private:
  /// What a piece was when it joined; any difference later means it moved or switched.
  struct Piece {
    engine::Ref<const engine::MeshRenderer> renderer;
    uint64_t worldVersion = 0;
    std::vector<const engine::Material*> slots;
    const engine::Mesh* mesh = nullptr;
    int primitive = 0;
    int layer = 0;
    int batch = -1;          // index into batches_, or -1: drawn by itself
    bool apart = false;      // for good: it changed, or was never fit to merge
    uint64_t seenFrame = 0;
  };
  /// What the pieces of one batch share.
  struct Key {
    const engine::VisibilityRoom* room = nullptr;
    std::vector<const engine::Material*> slots;
    int layer = 0;
    std::vector<const engine::Light*> lamps;
    bool operator==(const Key&) const = default;
  };
  struct Group {
    Key key;
    Batch batch;
    bool dirty = false;
    bool uploaded = false;
  };

  static Piece Record(const engine::MeshRenderer& renderer);
  static bool Changed(const Piece& piece, const engine::MeshRenderer& renderer);
  bool FitToMerge(const engine::MeshRenderer& renderer) const;
  void Join(Piece& piece, const engine::MeshRenderer& renderer);
  void Leave(Piece& piece);
  void Merge(Group& group);
  const MeshData& Shape(const engine::MeshRenderer& renderer);

  uint64_t frame_ = 0;
  std::unordered_map<const engine::MeshRenderer*, Piece> pieces_;
  std::vector<Group> groups_;
  // Read once a frame, for the pieces that join in it.
  std::vector<const engine::VisibilityRoom*> rooms_;
  std::vector<const engine::Light*> lamps_;
  std::unordered_map<int, MeshData> primitives_;
};

}  // namespace app
