/*
 * Voxelizes walkable geometry tile by tile into Detour tile cache layers, and converts the result
 * to and from one flat byte string. RasterizeLayers validates the input, lays a tile grid over its
 * bounds and runs the Recast stages for each tile, gathering the finished layer blobs in one
 * BakedLayers. The work ends at layers; no polygons are made here. SerializeLayers and ParseLayers
 * are mirror images and have to change together. HashBakeInput condenses the geometry, the
 * settings and the format version into one number, so equal inputs give equal hashes. Nothing is
 * kept between calls.
 */
#include "engine/nav/NavMeshLayers.h"

#include <DetourCommon.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshTileCache.h"

namespace engine::nav_detail {
namespace {

constexpr uint32_t kLayerFileMagic = 0x5641'4E4B;  // "KNAV"
// Written into the file and mixed into the hash. Raise it when the byte layout changes, and also
// when a constant in MakeConfig or a step in RasterizeTile changes, because the hash sees only the
// input and the settings.
constexpr uint32_t kLayerFileVersion = 1;
constexpr int kMaxLayersPerTile = 32;

// Recast objects come from its own allocator and must go back through the matching rcFree call,
// not delete. The overloads let one deleter serve all three types, and the early returns in
// RasterizeTile then release whatever was built so far.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, HeightfieldDeleter>;

rcConfig MakeConfig(const NavMeshBuildSettings& s) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  // Sizes become whole cells, rounded against the agent: height and radius up, climb down. With a
  // cell size of 0.1 a radius of 0.35 takes 4 cells; with a cell height of 0.2 a climb of 0.45
  // allows 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = s.minRegionArea;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = s.tileSize;
  // The border gives each tile a view of its neighbours' geometry. Without it erosion would treat
  // the tile's edge as a wall and leave a gap along every seam. A radius of 4 cells gives a border
  // of 7, so a tile of 48 cells is rasterized on a grid of 62.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = s.cellSize * 6.0f;
  cfg.detailSampleMaxError = s.cellHeight;
  return cfg;
}

// Per-triangle Recast areas: too-steep triangles and area "not walkable" are 0.
std::vector<uint8_t> TriangleAreas(const NavMeshBuildInput& input, const rcConfig& cfg) {
  const int triangles = static_cast<int>(input.indices.size() / 3);
  std::vector<uint8_t> areas(static_cast<size_t>(triangles), 0);
  const float walkableThreshold = std::cos(cfg.walkableSlopeAngle * Mathf::Deg2Rad);
  for (int t = 0; t < triangles; ++t) {
    const Vector3& a = input.vertices[static_cast<size_t>(input.indices[static_cast<size_t>(t) * 3])];
    const Vector3& b = input.vertices[static_cast<size_t>(input.indices[static_cast<size_t>(t) * 3 + 1])];
    const Vector3& c = input.vertices[static_cast<size_t>(input.indices[static_cast<size_t>(t) * 3 + 2])];
    // The winding decides which side is up: counter-clockwise seen from above gives a normal with
    // positive y. A triangle facing down fails the slope test.
    const Vector3 normal = Vec3::Normalized(glm::cross(b - a, c - a));
    const int area = input.areas.empty() ? NavArea::Walkable : input.areas[static_cast<size_t>(t)];
    // A limit of 45 degrees gives a threshold of about 0.707: a 40 degree slope (0.766) passes, a
    // 50 degree one (0.643) does not. Rejected triangles keep area 0 but are still rasterized, so
    // they block as solid matter.
    if (normal.y > walkableThreshold && area != NavArea::NotWalkable) areas[static_cast<size_t>(t)] = RecastArea(area);
  }
  return areas;
}

// Appends one blob per layer of the tile to `out`. A tile with nothing walkable adds none and
// still succeeds, so the position of a blob in `out` says nothing about its tile; the header does.
// On failure, blobs already added stay in `out`, and the caller drops the whole bake.
bool RasterizeTile(rcContext& ctx, const rcConfig& base, const float* meshVerts, int vertexCount,
                   const std::vector<int>& tris, const std::vector<uint8_t>& areas, int tx, int tz,
                   std::vector<std::vector<uint8_t>>& out) {
  rcConfig cfg = base;
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  // The box is the tile plus its border on each side. With cells of 0.1, 48 cells per tile, a
  // border of 7 and a base at 0, tile 1 spans 4.1 to 10.3. Height keeps the full range of the
  // mesh.
  cfg.bmin[0] = base.bmin[0] + static_cast<float>(tx) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[1] = base.bmin[1];
  cfg.bmin[2] = base.bmin[2] + static_cast<float>(tz) * tileWorld - static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmax[0] = cfg.bmin[0] + tileWorld + static_cast<float>(cfg.borderSize * 2) * cfg.cs;
  cfg.bmax[1] = base.bmax[1];
  cfg.bmax[2] = cfg.bmin[2] + tileWorld + static_cast<float>(cfg.borderSize * 2) * cfg.cs;

  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return false;
  if (!rcRasterizeTriangles(&ctx, meshVerts, vertexCount, tris.data(), areas.data(),
                            static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
    return false;
  // This filter can make spans walkable again (kerbs, steps within the climb), so it runs before
  // the next two, which only take walkability away at ledges and under low ceilings.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
  // Pulls the walkable area back from walls and edges by the agent's radius, so that later the
  // agent can be treated as a point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
  RecastPtr<rcHeightfieldLayerSet> layerSet(rcAllocHeightfieldLayerSet());
  if (!layerSet || !rcBuildHeightfieldLayers(&ctx, *chf, cfg.borderSize, cfg.walkableHeight, *layerSet))
    return false;

  PassThroughCompressor compressor;
  for (int i = 0; i < std::min(layerSet->nlayers, kMaxLayersPerTile); ++i) {
    const rcHeightfieldLayer& layer = layerSet->layers[i];
    dtTileCacheLayerHeader header{};
    header.magic = DT_TILECACHE_MAGIC;
    header.version = DT_TILECACHE_VERSION;
    header.tx = tx;
    // Detour's tile y is the world's z.
    header.ty = tz;
    header.tlayer = i;
    dtVcopy(header.bmin, layer.bmin);
    dtVcopy(header.bmax, layer.bmax);
    // The header stores cell sizes and bounds in single bytes. The layer is the tile without its
    // border, so tileSize must not exceed 255.
    header.width = static_cast<unsigned char>(layer.width);
    header.height = static_cast<unsigned char>(layer.height);
    header.minx = static_cast<unsigned char>(layer.minx);
    header.maxx = static_cast<unsigned char>(layer.maxx);
    header.miny = static_cast<unsigned char>(layer.miny);
    header.maxy = static_cast<unsigned char>(layer.maxy);
    header.hmin = static_cast<unsigned short>(layer.hmin);
    header.hmax = static_cast<unsigned short>(layer.hmax);
    unsigned char* data = nullptr;
    int size = 0;
    if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data,
                                             &size)))
      return false;
    // Detour allocated the buffer, so it is copied into a vector and handed back with dtFree.
    out.emplace_back(data, data + size);
    dtFree(data);
  }
  return true;
}

// 64-bit FNV-1a: xor the byte in, then multiply. The running hash is passed along, so the order of
// the calls matters.
void HashBytes(uint64_t& hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 0x100000001b3ULL;
  }
}

// Hashes the raw bytes of the value, so use it only for types without padding.
template <class T>
void HashValue(uint64_t& hash, const T& value) {
  HashBytes(hash, &value, sizeof(T));
}

template <class T>
void Append(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Reads values in sequence from bytes it does not own. The offset never passes the end, so the
// subtraction in the size checks cannot wrap. A failed read moves nothing and leaves the output as
// it was.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  template <class T>
  bool Read(T& value) {
    if (bytes_.size() - offset_ < sizeof(T)) return false;
    // Copied rather than cast, because blobs of any length leave later values unaligned.
    std::memcpy(&value, bytes_.data() + offset_, sizeof(T));
    offset_ += sizeof(T);
    return true;
  }
  bool ReadBlob(std::vector<uint8_t>& blob, uint32_t size) {
    if (bytes_.size() - offset_ < size) return false;
    const auto* start = reinterpret_cast<const uint8_t*>(bytes_.data() + offset_);
    blob.assign(start, start + size);
    offset_ += size;
    return true;
  }
  bool atEnd() const { return offset_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  size_t offset_ = 0;
};

}  // namespace

std::optional<BakedLayers> RasterizeLayers(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings) {
  if (input.indices.size() < 3 || input.vertices.empty()) {
    Log::Error("NavMesh bake: the input has no triangles");
    return std::nullopt;
  }
  if (input.indices.size() % 3 != 0 || (!input.areas.empty() && input.areas.size() * 3 != input.indices.size())) {
    Log::Error("NavMesh bake: the index count is not a multiple of 3, or the areas are not one per triangle");
    return std::nullopt;
  }
  // Checked up front because TriangleAreas and Recast index the vertices without checks of their
  // own.
  for (int index : input.indices) {
    if (index < 0 || static_cast<size_t>(index) >= input.vertices.size()) {
      Log::Error("NavMesh bake: triangle index " + std::to_string(index) + " is outside the vertex list");
      return std::nullopt;
    }
  }
  rcConfig cfg = MakeConfig(settings);
  // Relies on Vector3 being exactly three packed floats.
  const auto* meshVerts = reinterpret_cast<const float*>(input.vertices.data());
  const int vertexCount = static_cast<int>(input.vertices.size());
  rcCalcBounds(meshVerts, vertexCount, cfg.bmin, cfg.bmax);
  int gridWidth = 0;
  int gridHeight = 0;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gridWidth, &gridHeight);

  BakedLayers baked;
  dtVcopy(baked.boundsMin, cfg.bmin);
  dtVcopy(baked.boundsMax, cfg.bmax);
  // Rounds up so that a partly filled last tile counts: 100 cells at 48 per tile give 147 / 48 = 3
  // tiles.
  baked.tilesX = (gridWidth + cfg.tileSize - 1) / cfg.tileSize;
  baked.tilesZ = (gridHeight + cfg.tileSize - 1) / cfg.tileSize;

  const std::vector<uint8_t> areas = TriangleAreas(input, cfg);
  // False turns off Recast's logging and timers, so failures show only in the return values.
  rcContext ctx(false);
  for (int tz = 0; tz < baked.tilesZ; ++tz) {
    for (int tx = 0; tx < baked.tilesX; ++tx) {
      if (!RasterizeTile(ctx, cfg, meshVerts, vertexCount, input.indices, areas, tx, tz, baked.layers)) {
        Log::Error("NavMesh bake: Recast failed on tile " + std::to_string(tx) + "," + std::to_string(tz));
        return std::nullopt;
      }
    }
  }
  return baked;
}

uint64_t HashBakeInput(const NavMeshBuildInput& input, const NavMeshBuildSettings& s) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  HashValue(hash, kLayerFileVersion);
  HashBytes(hash, input.vertices.data(), input.vertices.size() * sizeof(Vector3));
  HashBytes(hash, input.indices.data(), input.indices.size() * sizeof(int));
  HashBytes(hash, input.areas.data(), input.areas.size());
  for (float f : {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight})
    HashValue(hash, f);
  for (int i : {s.tileSize, s.minRegionArea}) HashValue(hash, i);
  return hash;
}

// Native byte order, without padding: magic, version, six bounds floats, two tile counts and the
// layer count make 44 bytes, then each layer follows as its size and its bytes.
std::string SerializeLayers(const BakedLayers& baked) {
  std::string out;
  Append(out, kLayerFileMagic);
  Append(out, kLayerFileVersion);
  for (float f : baked.boundsMin) Append(out, f);
  for (float f : baked.boundsMax) Append(out, f);
  Append(out, static_cast<int32_t>(baked.tilesX));
  Append(out, static_cast<int32_t>(baked.tilesZ));
  Append(out, static_cast<uint32_t>(baked.layers.size()));
  for (const auto& layer : baked.layers) {
    Append(out, static_cast<uint32_t>(layer.size()));
    out.append(reinterpret_cast<const char*>(layer.data()), layer.size());
  }
  return out;
}

// All or nothing: a wrong magic or version, a short read or a malformed layer gives nullopt, never
// a partial result.
std::optional<BakedLayers> ParseLayers(std::string_view bytes) {
  Reader reader(bytes);
  uint32_t magic = 0;
  uint32_t version = 0;
  if (!reader.Read(magic) || !reader.Read(version) || magic != kLayerFileMagic || version != kLayerFileVersion)
    return std::nullopt;
  BakedLayers baked;
  int32_t tilesX = 0;
  int32_t tilesZ = 0;
  uint32_t count = 0;
  for (float& f : baked.boundsMin)
    if (!reader.Read(f)) return std::nullopt;
  for (float& f : baked.boundsMax)
    if (!reader.Read(f)) return std::nullopt;
  if (!reader.Read(tilesX) || !reader.Read(tilesZ) || !reader.Read(count)) return std::nullopt;
  if (tilesX <= 0 || tilesZ <= 0 || tilesX * tilesZ > (1 << 20)) return std::nullopt;
  baked.tilesX = tilesX;
  baked.tilesZ = tilesZ;
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t size = 0;
    std::vector<uint8_t> blob;
    // The size must cover a header before one is copied out below, and ReadBlob compares it with
    // the bytes left before allocating.
    if (!reader.Read(size) || size < sizeof(dtTileCacheLayerHeader) || !reader.ReadBlob(blob, size))
      return std::nullopt;
    dtTileCacheLayerHeader header{};
    std::memcpy(&header, blob.data(), sizeof(header));
    if (header.magic != DT_TILECACHE_MAGIC || header.version != DT_TILECACHE_VERSION) return std::nullopt;
    baked.layers.push_back(std::move(blob));
  }
  // Leftover bytes mean the counts and the content disagree, so the data is refused.
  if (!reader.atEnd()) return std::nullopt;
  return baked;
}

}  // namespace engine::nav_detail
