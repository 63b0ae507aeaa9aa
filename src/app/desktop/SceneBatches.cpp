/*
 * Merges surfaces that stay unchanged into world-space triangle lists, one vertex buffer per cell
 * and kind of surface. Each frame Update has Plan count how long every signature has held, sort
 * the still, opaque surfaces into cells and compare each cell's hash with the one last recorded.
 * Batches of emptied cells are then freed, and changed ones are rebuilt through AppendClipped. The
 * caller fills in signatures and bounds beforehand. Update and the destructor need the GL context
 * current.
 */
#include "app/desktop/SceneBatches.h"

#include <cmath>
#include <algorithm>
#include <cstddef>
#include <cstring>

namespace app {

namespace {

struct Corner {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

// Normals are mixed in a straight line and not brought back to unit length here or in
// AppendClipped, so their length in the buffer varies.
Corner Between(const Corner& a, const Corner& b, float t) {
  return {glm::mix(a.position, b.position, t), glm::mix(a.normal, b.normal, t), glm::mix(a.uv, b.uv, t)};
}

/// Keeps the part of the polygon on the inner side of one wall of the cell:
/// at or above `wall` for a lower wall, strictly below it for an upper one, so
/// that a face lying on a wall between two cells goes to exactly one of them.
void ClipAt(std::vector<Corner>& polygon, std::vector<Corner>& scratch, int axis, float wall, bool lower) {
  // With a wall at 8, a corner at exactly 8 is outside the cell from 0 to 8 and inside the one
  // from 8 to 16.
  auto inside = [&](const Corner& c) { return lower ? c.position[axis] >= wall : c.position[axis] < wall; };
  scratch.clear();
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const Corner& a = polygon[i];
    const Corner& b = polygon[(i + 1) % polygon.size()];
    const bool aIn = inside(a), bIn = inside(b);
    if (aIn) scratch.push_back(a);
    // An edge with ends on different sides gets a new corner on the wall: from 6 to 10 with the
    // wall at 8, t is 2 / 4 = 0.5. The divisor cannot be zero, since equal coordinates fall on the
    // same side.
    if (aIn != bIn) scratch.push_back(Between(a, b, (wall - a.position[axis]) / (b.position[axis] - a.position[axis])));
  }
  polygon.swap(scratch);
}

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
  // splitmix64's finaliser over the running hash: order matters, as members do.
  std::uint64_t z = hash ^ (value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2));
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

template <typename T>
std::uint64_t MixBytes(std::uint64_t hash, const T& value) {
  // Hashes the raw bytes, so a type with padding would give differing hashes for equal values. A
  // value or tail under four bytes, such as a bool, is copied into a zeroed word.
  const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
  for (std::size_t i = 0; i < sizeof(T); i += sizeof(std::uint32_t)) {
    std::uint32_t word = 0;
    std::memcpy(&word, bytes + i, std::min(sizeof(word), sizeof(T) - i));
    hash = (hash ^ word) * 0x100000001b3ull;
  }
  return hash;
}

// Floor, not a plain cast: -0.5 / 8 must give cell -1, while a cast would give 0 and make that
// cell twice as wide.
int CellOf(float coordinate) { return static_cast<int>(std::floor(coordinate / BatchPlan::kCellSize)); }

}  // namespace

// The renderer and mesh enter by address, so another mesh counts as a change, but the vertices
// themselves are not read.
std::uint64_t SignatureOf(const SurfaceDraw& s) {
  std::uint64_t hash = 0xcbf29ce484222325ull;
  hash = MixBytes(hash, s.renderer);
  hash = MixBytes(hash, s.gpu);
  hash = MixBytes(hash, s.model);
  hash = MixBytes(hash, s.color);
  hash = MixBytes(hash, s.emission);
  hash = MixBytes(hash, s.kind);
  hash = MixBytes(hash, s.layer);
  hash = MixBytes(hash, s.twoSided);
  return Mix(hash, 0);
}

void AppendClipped(const SurfaceDraw& surface, const engine::Bounds& cell, std::vector<BatchVertex>& out) {
  const MeshData& data = *surface.data;
  // The inverse transpose keeps normals at right angles to their faces when the model is scaled
  // unevenly.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(surface.model)));
  const bool mirrored = glm::determinant(glm::mat3(surface.model)) < 0.0f;
  std::vector<Corner> polygon, scratch;
  for (std::size_t t = 0; t + 2 < data.indices.size(); t += 3) {
    polygon.clear();
    for (std::size_t k = 0; k < 3; ++k) {
      // A mirroring model turns the winding round, so corners 1 and 2 change places while corner 0
      // stays.
      const Vertex& v = data.vertices[data.indices[t + (mirrored && k > 0 ? 3 - k : k)]];
      polygon.push_back({glm::vec3(surface.model * glm::vec4(v.position, 1.0f)), normalMatrix * v.normal, v.uv});
    }
    // Fewer than three corners means nothing of the triangle is left in the cell, and the fan
    // below then adds nothing.
    for (int axis = 0; axis < 3 && polygon.size() >= 3; ++axis) {
      ClipAt(polygon, scratch, axis, cell.min[axis], true);
      if (polygon.size() >= 3) ClipAt(polygon, scratch, axis, cell.max[axis], false);
    }
    // Cutting a triangle by planes leaves it convex, so a fan from corner 0 fills it: five corners
    // give 0-1-2, 0-2-3 and 0-3-4.
    for (std::size_t k = 1; k + 1 < polygon.size(); ++k) {
      for (const Corner* c : {&polygon[0], &polygon[k], &polygon[k + 1]}) {
        out.push_back({c->position, c->normal, c->uv, surface.color, surface.emission});
      }
    }
  }
}

engine::Bounds BatchPlan::CellBox(const BatchKey& key) {
  const glm::vec3 min = glm::vec3(key.x, key.y, key.z) * kCellSize;
  return {min, min + glm::vec3(kCellSize)};
}

void BatchPlan::Plan(std::vector<SurfaceDraw>& surfaces, std::vector<Cell>& remade, std::vector<BatchKey>& gone) {
  ++frame_;
  cells_.clear();
  for (std::size_t i = 0; i < surfaces.size(); ++i) {
    SurfaceDraw& s = surfaces[i];
    Track& track = tracks_[s.renderer];
    // A surface missing for even one frame starts again. One first seen in frame 1 has a count of
    // 0 there, and joins a batch in frame 11 if nothing changes.
    const bool unchanged = track.seenFrame + 1 == frame_ && track.signature == s.signature;
    track.stillFrames = unchanged ? track.stillFrames + 1 : 0;
    track.signature = s.signature;
    track.seenFrame = frame_;
    // See-through surfaces are drawn far to near over the rest, one by one.
    s.batched = track.stillFrames >= kStillFrames && s.color.a >= 1.0f && s.data;
    if (!s.batched) continue;
    // A surface goes into each cell its bounds reach: x from 6 to 17 gives cells 0, 1 and 2. The
    // bounds can reach cells the triangles do not.
    const glm::ivec3 from(CellOf(s.bounds.min.x), CellOf(s.bounds.min.y), CellOf(s.bounds.min.z));
    const glm::ivec3 to(CellOf(s.bounds.max.x), CellOf(s.bounds.max.y), CellOf(s.bounds.max.z));
    for (int x = from.x; x <= to.x; ++x) {
      for (int y = from.y; y <= to.y; ++y) {
        for (int z = from.z; z <= to.z; ++z) {
          const BatchKey key{x, y, z, s.layer, s.kind, s.twoSided};
          Cell& cell = cells_[key];
          if (cell.members.empty()) {
            cell.key = key;
            cell.box = CellBox(key);
          }
          cell.members.push_back(static_cast<int>(i));
          // The members are indices that hold for this frame only, so cells are compared between
          // frames by this hash. It depends on order, so the same surfaces listed in another order
          // remake the batch.
          cell.hash = Mix(cell.hash, s.signature);
        }
      }
    }
  }
  // Dropping renderers not seen this frame keeps dead addresses out of the map.
  std::erase_if(tracks_, [&](const auto& entry) { return entry.second.seenFrame != frame_; });
  remade.clear();
  gone.clear();
  for (const auto& [key, cell] : cells_) {
    auto made = made_.find(key);
    if (made != made_.end() && made->second == cell.hash) continue;
    // Recorded even if the cell later turns out to hold no triangles, so it is not tried again
    // each frame.
    made_[key] = cell.hash;
    remade.push_back(cell);
  }
  for (auto it = made_.begin(); it != made_.end();) {
    if (cells_.contains(it->first)) {
      ++it;
      continue;
    }
    gone.push_back(it->first);
    it = made_.erase(it);
  }
}

SceneBatches::~SceneBatches() {
  for (auto& [key, batch] : batches_) {
    glDeleteVertexArrays(1, &batch.vertexArray);
    glDeleteBuffers(1, &batch.buffer);
  }
}

void SceneBatches::Update(std::vector<SurfaceDraw>& surfaces) {
  plan_.Plan(surfaces, remade_, gone_);
  // A key is never in both lists. Free passes over a key without a batch, as a cell that came out
  // empty has none.
  for (const BatchKey& key : gone_) Free(key);
  for (const BatchPlan::Cell& cell : remade_) Make(cell, surfaces);
}

void SceneBatches::Make(const BatchPlan::Cell& cell, const std::vector<SurfaceDraw>& surfaces) {
  vertices_.clear();
  for (int member : cell.members) AppendClipped(surfaces[static_cast<std::size_t>(member)], cell.box, vertices_);
  if (vertices_.empty()) {
    // Members that only touch the cell's upper walls leave nothing in it.
    Free(cell.key);
    return;
  }
  Batch& batch = batches_[cell.key];
  batch.key = cell.key;
  // The vertex array remembers the buffer and layout, so they are set up once and a later remake
  // only refills the same buffer.
  if (batch.vertexArray == 0) {
    glGenVertexArrays(1, &batch.vertexArray);
    glGenBuffers(1, &batch.buffer);
    glBindVertexArray(batch.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, batch.buffer);
    // The attribute numbers 0 to 4 follow this order, and the shader that draws batches has to use
    // the same.
    const std::size_t offsets[5] = {offsetof(BatchVertex, position), offsetof(BatchVertex, normal), offsetof(BatchVertex, uv),
                                    offsetof(BatchVertex, color), offsetof(BatchVertex, emission)};
    const GLint sizes[5] = {3, 3, 2, 4, 3};
    for (GLuint i = 0; i < 5; ++i) {
      glEnableVertexAttribArray(i);
      glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, sizeof(BatchVertex), reinterpret_cast<const void*>(offsets[i]));
    }
    glBindVertexArray(0);
  }
  glBindBuffer(GL_ARRAY_BUFFER, batch.buffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(BatchVertex)), vertices_.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  batch.vertexCount = static_cast<GLsizei>(vertices_.size());
  // Starts from a real vertex, as a box starting at zero would stretch to the world's origin. The
  // result fits the cut triangles, not the whole cell.
  batch.bounds = {vertices_.front().position, vertices_.front().position};
  for (const BatchVertex& v : vertices_) batch.bounds.Encapsulate(v.position);
}

void SceneBatches::Free(const BatchKey& key) {
  auto it = batches_.find(key);
  if (it == batches_.end()) return;
  glDeleteVertexArrays(1, &it->second.vertexArray);
  glDeleteBuffers(1, &it->second.buffer);
  batches_.erase(it);
}

}  // namespace app
