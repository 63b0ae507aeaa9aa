/*
 * Bakes still renderers that share a room, material slots, layer and lamps into one world-space
 * mesh per group. Update comes first: it compares the scene's renderers with the records in
 * pieces_, lets them join or leave groups, and merges each touched group on the CPU. Upload then
 * carries the merged vertices to the graphics card, after which Drawn and Holds tell the caller
 * what to draw merged and what alone. Records point at groups by index, so a group stays in
 * groups_ even when its last piece has left.
 */
#include "app/desktop/StaticBatches.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Visibility.h"

namespace app {

// Read right to left: scale, then rotation, then translation. With scale 2, no rotation and
// position (5,0,0), the local point (1,0,0) lands at (7,0,0).
glm::mat4 WorldMatrix(const engine::Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation()) * glm::scale(glm::mat4(1.0f), t.lossyScale());
}

namespace {

// Raw pointers in slot order, so that two renderers match only if each slot holds the same
// material object. An empty slot stays in the list as null.
std::vector<const engine::Material*> Slots(const engine::MeshRenderer& renderer) {
  std::vector<const engine::Material*> slots(static_cast<std::size_t>(renderer.materialCount()));
  for (int i = 0; i < renderer.materialCount(); ++i) slots[static_cast<std::size_t>(i)] = renderer.sharedMaterial(i).get();
  return slots;
}

bool SlotsAre(const engine::MeshRenderer& renderer, const std::vector<const engine::Material*>& slots) {
  if (renderer.materialCount() != static_cast<int>(slots.size())) return false;
  for (int i = 0; i < renderer.materialCount(); ++i) {
    if (renderer.sharedMaterial(i).get() != slots[static_cast<std::size_t>(i)]) return false;
  }
  return true;
}

// Touching faces count as inside, while a box that crosses the outer one's side does not.
bool Inside(const engine::Bounds& inner, const engine::Bounds& outer) {
  return glm::all(glm::greaterThanEqual(inner.min, outer.min)) && glm::all(glm::lessThanEqual(inner.max, outer.max));
}

// Clamping the lamp's position to the box gives the box's nearest point, so a lamp inside it is at
// distance 0. The floor of 0.01 keeps such a lamp reaching even with range 0. A lamp 3 m away with
// range 3 does not reach, as the comparison is strict.
bool Reaches(const engine::Light& lamp, const engine::Bounds& bounds) {
  const glm::vec3 at = lamp.transform()->position();
  return glm::length(at - glm::clamp(at, bounds.min, bounds.max)) < std::max(lamp.range, 0.01f);
}

void Append(MeshData& into, const MeshData& shape, const glm::mat4& model) {
  // The inverse transpose keeps normals at right angles to their faces under uneven scale; their
  // length is not restored here.
  const glm::mat3 normalMatrix(glm::transpose(glm::inverse(model)));
  // Taken before any vertex is added: the shape's indices count from 0 and must be shifted past
  // what is already merged. With 24 vertices present, triangle 0,1,2 becomes 24,25,26, or 24,26,25
  // when mirrored.
  const auto base = static_cast<unsigned>(into.vertices.size());
  for (const Vertex& v : shape.vertices) {
    into.vertices.push_back({glm::vec3(model * glm::vec4(v.position, 1.0f)), normalMatrix * v.normal, v.uv});
  }
  // A mirrored piece turns its faces inside out; its triangles are wound back
  // so that, drawn unmirrored, the same faces are in front.
  const bool mirrored = glm::determinant(model) < 0.0f;
  for (std::size_t t = 0; t + 2 < shape.indices.size(); t += 3) {
    into.indices.push_back(base + shape.indices[t]);
    into.indices.push_back(base + shape.indices[mirrored ? t + 2 : t + 1]);
    into.indices.push_back(base + shape.indices[mirrored ? t + 1 : t + 2]);
  }
}

}  // namespace

StaticBatches::~StaticBatches() {
  for (Group& group : groups_) FreeMesh(group.batch.gpu);
}

StaticBatches::Piece StaticBatches::Record(const engine::MeshRenderer& renderer) {
  Piece piece;
  piece.renderer = &renderer;
  piece.worldVersion = renderer.transform()->worldVersion();
  piece.slots = Slots(renderer);
  piece.mesh = renderer.mesh.get();
  piece.primitive = static_cast<int>(renderer.primitive);
  piece.layer = renderer.gameObject()->layer();
  return piece;
}

// Compares pointers and a version counter, not contents: a material edited in place keeps its
// pointer and does not count as a change.
bool StaticBatches::Changed(const Piece& piece, const engine::MeshRenderer& renderer) {
  return !renderer.isShown() || renderer.transform()->worldVersion() != piece.worldVersion || !SlotsAre(renderer, piece.slots) ||
         renderer.mesh.get() != piece.mesh || static_cast<int>(renderer.primitive) != piece.primitive ||
         renderer.gameObject()->layer() != piece.layer;
}

// A renderer with its own mesh is refused because Shape can only supply primitives. Slot 0 alone
// decides whether the piece is opaque.
bool StaticBatches::FitToMerge(const engine::MeshRenderer& renderer) const {
  if (!renderer.isShown() || renderer.mesh || renderer.materialCount() == 0) return false;
  const engine::Material* material = renderer.sharedMaterial(0).get();
  // See-through surfaces are drawn far to near, one by one.
  return material && material->color().a >= 1.0f;
}

void StaticBatches::Update(engine::Engine& engine) {
  ++frame_;
  rooms_.clear();
  lamps_.clear();
  bool roomsRead = false;
  // Inactive ones too: a piece hidden by its object's deactivation leaves its batch.
  for (const engine::MeshRenderer* renderer : engine.FindObjectsOfType<engine::MeshRenderer>(true)) {
    // Records are keyed by address, and an address can be reused, so the handle kept in the record
    // decides whether this is still the same renderer.
    auto [it, fresh] = pieces_.try_emplace(renderer);
    Piece& piece = it->second;
    if (!fresh && piece.renderer.get() != renderer) {  // a new renderer where a destroyed one was
      // Must come before the record is reset, since Leave finds the group through piece.batch.
      Leave(piece);
      piece = {};
      fresh = true;
    }
    if (fresh) {
      piece = Record(*renderer);
      // Judged once, at first sight: a renderer refused here stays apart, even if it would fit
      // later.
      piece.apart = !FitToMerge(*renderer);
      if (!piece.apart) {
        // Rooms and lamps are searched for only when a piece may join, and at most once per call.
        // Directional lights have no reach to tell pieces apart by; inactive lamps are counted
        // too, so the groups already respect one that is switched on later.
        if (!roomsRead) {
          for (const auto* room : engine.FindObjectsOfType<engine::VisibilityRoom>()) rooms_.push_back(room);
          for (const auto* light : engine.FindObjectsOfType<engine::Light>(true)) {
            if (light->type != engine::LightType::Directional) lamps_.push_back(light);
          }
          roomsRead = true;
        }
        Join(piece, *renderer);
      }
    } else if (!piece.apart && Changed(piece, *renderer)) {
      Leave(piece);
      // The record is kept with this mark, otherwise the next call would see the renderer as new
      // and let it join again.
      piece.apart = true;
    }
    piece.seenFrame = frame_;
  }
  // Destroyed ones are no longer listed.
  for (auto it = pieces_.begin(); it != pieces_.end();) {
    if (it->second.seenFrame == frame_) {
      ++it;
      continue;
    }
    Leave(it->second);
    it = pieces_.erase(it);
  }
  // Merging waits until all joins and leaves are done, so a group touched by ten pieces is rebuilt
  // once.
  for (Group& group : groups_) {
    if (group.dirty) Merge(group);
  }
}

void StaticBatches::Join(Piece& piece, const engine::MeshRenderer& renderer) {
  const engine::Bounds bounds = renderer.bounds();
  Key key;
  // The first room that holds the whole box wins; a piece straddling two rooms fits neither and
  // stays apart.
  for (const engine::VisibilityRoom* room : rooms_) {
    if (Inside(bounds, room->box)) {
      key.room = room;
      break;
    }
  }
  if (!key.room) {
    piece.apart = true;
    return;
  }
  key.slots = piece.slots;
  key.layer = piece.layer;
  // The same lamps reach every piece of a batch, so that merging adds no lights to a piece's pixels.
  for (const engine::Light* lamp : lamps_) {
    if (Reaches(*lamp, bounds)) key.lamps.push_back(lamp);
  }
  // All four parts of the key must match: two equal desks in one room still form two groups if a
  // lamp reaches only one of them.
  auto group = std::find_if(groups_.begin(), groups_.end(), [&](const Group& g) { return g.key == key; });
  if (group == groups_.end()) {
    groups_.push_back({std::move(key), {}, false, false});
    group = groups_.end() - 1;
  }
  // An index rather than a pointer, because adding a group may move the others in memory.
  piece.batch = static_cast<int>(group - groups_.begin());
  group->batch.pieces.push_back(&renderer);
  group->dirty = true;
}

void StaticBatches::Leave(Piece& piece) {
  if (piece.batch < 0) return;
  Group& group = groups_[static_cast<std::size_t>(piece.batch)];
  std::erase(group.batch.pieces, piece.renderer.get());
  // A destroyed renderer is no longer known by its handle: drop whatever no longer lives.
  std::erase_if(group.batch.pieces, [&](const engine::MeshRenderer* r) {
    auto it = pieces_.find(r);
    return it == pieces_.end() || it->second.renderer.get() != r;
  });
  group.dirty = true;
  piece.batch = -1;
}

// Each primitive's shape is built once. References into an unordered_map survive later insertions,
// so the result stays valid while other shapes are added.
const MeshData& StaticBatches::Shape(const engine::MeshRenderer& renderer) {
  const int type = static_cast<int>(renderer.primitive);
  auto it = primitives_.find(type);
  if (it == primitives_.end()) it = primitives_.emplace(type, BuildPrimitive(renderer.primitive)).first;
  return it->second;
}

void StaticBatches::Merge(Group& group) {
  group.dirty = false;
  Batch& batch = group.batch;
  // Cleared even when fewer than two pieces remain, so that the next Upload frees the mesh that
  // still shows the old set.
  group.uploaded = false;
  batch.merged = {};
  batch.sample = batch.pieces.empty() ? nullptr : batch.pieces.front();
  if (batch.pieces.size() < 2) return;
  batch.bounds = batch.sample->bounds();
  for (const engine::MeshRenderer* piece : batch.pieces) {
    Append(batch.merged, Shape(*piece), WorldMatrix(*piece->transform()));
    const engine::Bounds bounds = piece->bounds();
    batch.bounds.Encapsulate(bounds.min);
    batch.bounds.Encapsulate(bounds.max);
  }
}

void StaticBatches::Upload() {
  for (Group& group : groups_) {
    if (group.uploaded) continue;
    // The old mesh goes first; a group that shrank below two pieces gets no new one.
    FreeMesh(group.batch.gpu);
    if (group.batch.pieces.size() >= 2) group.batch.gpu = UploadMesh(group.batch.merged);
    group.batch.merged = {};
    group.uploaded = true;
  }
}

bool StaticBatches::Holds(const engine::MeshRenderer* renderer) const {
  auto it = pieces_.find(renderer);
  // The same threshold of two as in Drawn, so the only piece of a group is drawn by itself rather
  // than not at all.
  return it != pieces_.end() && it->second.batch >= 0 && groups_[static_cast<std::size_t>(it->second.batch)].batch.pieces.size() >= 2;
}

// The pointers lead into groups_ and hold only until an Update adds a group.
std::vector<const StaticBatches::Batch*> StaticBatches::Drawn() const {
  std::vector<const Batch*> drawn;
  for (const Group& group : groups_) {
    if (group.batch.pieces.size() >= 2) drawn.push_back(&group.batch);
  }
  return drawn;
}

}  // namespace app
