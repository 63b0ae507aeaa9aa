/*
 * Bakes a triangle mesh into Detour navigation tiles, one grid cell at a time, and packs finished
 * tiles into a checksummed byte string and back. Make checks the input, fixes the Recast settings
 * and the grid, and sorts the triangles into tiles. Build then needs just that prepared state plus
 * a list of obstacle boxes, so a single tile can be rebuilt when the boxes change. SerializeTiles
 * and ParseTiles mirror each other field by field, and the input hash stored in the file ties the
 * tiles to the geometry, links and settings they came from.
 */
#include "engine/nav/NavMeshTiles.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"

namespace engine::nav_detail {
namespace {

constexpr uint32_t kTileFileMagic = 0x5641'4E4B;  // "KNAV"
// Written into the file and also mixed into HashBakeInput, so raising it makes older files fail to
// parse and changes every bake key. Raise it when the layout or the baking steps change.
constexpr uint32_t kTileFileVersion = 3;

// Recast objects must go back through the free function of their own type. Overloading on the
// pointer type lets one deleter serve them all, and the early returns in Build then release
// whatever was allocated so far.
struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

// Turns world units into whole cells, rounding to the cautious side: height and radius up, climb
// down. With cells 0.25 high and 0.5 wide, an agent 1.8 high with climb 0.4 and radius 0.6 gets
// height 8, climb 1 and radius 2.
rcConfig MakeConfig(const NavMeshBuildSettings& s) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentSlope;
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = s.minRegionArea;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.tileSize = s.tileSize;
  // The margin has to be wider than the agent radius, because erosion also eats inwards from the
  // edge of the raster. A radius of 2 gives a border of 5, and a 64-cell tile is then rasterised
  // as 74 by 74 cells.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  cfg.detailSampleDist = s.cellSize * 6.0f;
  cfg.detailSampleMaxError = s.cellHeight;
  return cfg;
}

// Later code indexes vertices and areas without checking, so every bad index has to be stopped
// here. An empty area list is valid and means that all triangles are walkable.
bool InputIsWellFormed(const NavMeshBuildInput& input) {
  if (input.indices.size() < 3 || input.vertices.empty()) {
    Log::Error("NavMesh bake: the input has no triangles");
    return false;
  }
  if (input.indices.size() % 3 != 0 || (!input.areas.empty() && input.areas.size() * 3 != input.indices.size())) {
    Log::Error("NavMesh bake: the index count is not a multiple of 3, or the areas are not one per triangle");
    return false;
  }
  for (int index : input.indices) {
    if (index < 0 || static_cast<size_t>(index) >= input.vertices.size()) {
      Log::Error("NavMesh bake: triangle index " + std::to_string(index) + " is outside the vertex list");
      return false;
    }
  }
  return true;
}

// Recast area of each triangle: our area a is a + 1, and 0 (Recast's "null") marks
// surfaces too steep to walk or of area "not walkable"; those still block.
std::vector<uint8_t> TriangleAreas(const NavMeshBuildInput& input, float slopeDegrees) {
  const size_t triangles = input.indices.size() / 3;
  std::vector<uint8_t> areas(triangles, 0);
  // The y of a unit normal is the cosine of the surface's tilt, so the slope limit becomes one
  // comparison. At 45 degrees the threshold is about 0.707: a floor tilted 30 degrees has 0.866
  // and passes. Triangles wound to face down have a negative y and keep area 0 at such a limit.
  const float walkableThreshold = std::cos(slopeDegrees * Mathf::Deg2Rad);
  for (size_t t = 0; t < triangles; ++t) {
    const Vector3& a = input.vertices[static_cast<size_t>(input.indices[t * 3])];
    const Vector3& b = input.vertices[static_cast<size_t>(input.indices[t * 3 + 1])];
    const Vector3& c = input.vertices[static_cast<size_t>(input.indices[t * 3 + 2])];
    const Vector3 normal = Vec3::Normalized(glm::cross(b - a, c - a));
    const int area = input.areas.empty() ? NavArea::Walkable : input.areas[t];
    if (normal.y > walkableThreshold && area != NavArea::NotWalkable) areas[t] = static_cast<uint8_t>(area + 1);
  }
  return areas;
}

// FNV-1a, one byte at a time. The running hash is passed in and updated, so successive calls chain
// and their order matters; a size of 0 leaves it unchanged.
void HashBytes(uint64_t& hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 0x100000001b3ULL;
  }
}

// Hashes the value as it lies in memory, so it suits only types without padding bytes.
template <class T>
void HashValue(uint64_t& hash, const T& value) {
  HashBytes(hash, &value, sizeof(T));
}

// Writes the raw bytes in the machine's own byte order. Reader::Read must be called with a type of
// the same size, which is why SerializeTiles casts to fixed-width integers.
template <class T>
void Append(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Walks the bytes front to back. The offset never passes the end, so the subtraction in the checks
// cannot wrap, and a failed read leaves both the offset and the output as they were.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  template <class T>
  bool Read(T& value) {
    if (bytes_.size() - offset_ < sizeof(T)) return false;
    // Copied rather than cast, since a field after a blob of odd length may not be aligned for its
    // type.
    std::memcpy(&value, bytes_.data() + offset_, sizeof(T));
    offset_ += sizeof(T);
    return true;
  }
  // The size comes from the file, so it is compared with what is left before anything is
  // allocated.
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

std::optional<TileBuilder> TileBuilder::Make(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings,
                                             const std::vector<OffMeshLinkSpec>& links) {
  if (!InputIsWellFormed(input)) return std::nullopt;
  TileBuilder builder;
  builder.settings_ = settings;
  builder.links_ = links;
  builder.config_ = MakeConfig(settings);
  rcConfig& cfg = builder.config_;
  // Flattened to three floats per vertex, the layout Recast reads.
  for (const Vector3& v : input.vertices) builder.vertices_.insert(builder.vertices_.end(), {v.x, v.y, v.z});
  builder.indices_ = input.indices;
  builder.recastAreas_ = TriangleAreas(input, settings.agentSlope);
  const int vertexCount = static_cast<int>(input.vertices.size());
  rcCalcBounds(builder.vertices_.data(), vertexCount, cfg.bmin, cfg.bmax);
  int gridWidth = 0;
  int gridHeight = 0;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gridWidth, &gridHeight);
  // Rounds up so that a partly filled last tile still counts: 130 cells with 64-cell tiles give
  // (130 + 63) / 64 = 3.
  builder.tilesX_ = (gridWidth + cfg.tileSize - 1) / cfg.tileSize;
  builder.tilesZ_ = (gridHeight + cfg.tileSize - 1) / cfg.tileSize;

  // Each tile rasterises only the triangles whose bounds reach into it.
  builder.tileTriangles_.resize(static_cast<size_t>(builder.tilesX_ * builder.tilesZ_));
  const float tileSize = builder.tileWorldSize();
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  // Clamped because the border pushes triangles at the rim of the level to coordinates outside the
  // grid.
  const auto tileIndex = [&](float coordinate, float origin, int count) {
    return std::clamp(static_cast<int>(std::floor((coordinate - origin) / tileSize)), 0, count - 1);
  };
  for (size_t t = 0; t * 3 < builder.indices_.size(); ++t) {
    Vector3 low{std::numeric_limits<float>::max()};
    Vector3 high{std::numeric_limits<float>::lowest()};
    for (size_t k = 0; k < 3; ++k) {
      const Vector3& v = input.vertices[static_cast<size_t>(builder.indices_[t * 3 + k])];
      low = glm::min(low, v);
      high = glm::max(high, v);
    }
    // The triangle is widened by the border, since a tile must also see geometry just past its
    // edge. With 16-unit tiles and a border of 1.5, a triangle from 17 to 18 past the origin
    // reaches 15.5 to 19.5 and goes to tiles 0 and 1.
    const int x0 = tileIndex(low.x - border, cfg.bmin[0], builder.tilesX_);
    const int x1 = tileIndex(high.x + border, cfg.bmin[0], builder.tilesX_);
    const int z0 = tileIndex(low.z - border, cfg.bmin[2], builder.tilesZ_);
    const int z1 = tileIndex(high.z + border, cfg.bmin[2], builder.tilesZ_);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x)
        builder.tileTriangles_[static_cast<size_t>(z * builder.tilesX_ + x)].push_back(static_cast<int>(t));
  }
  return builder;
}

// Bounds of the tile with its border, over the full height of the level. With 16-unit tiles and a
// border of 1.5, tile 1 runs from 14.5 to 33.5 past the origin, so neighbours overlap by two
// borders.
void TileBuilder::TileBounds(int x, int z, Vector3& low, Vector3& high) const {
  const float size = tileWorldSize();
  const float border = static_cast<float>(config_.borderSize) * config_.cs;
  low = {config_.bmin[0] + static_cast<float>(x) * size - border, config_.bmin[1],
         config_.bmin[2] + static_cast<float>(z) * size - border};
  high = {low.x + size + 2.0f * border, config_.bmax[1], low.z + size + 2.0f * border};
}

// Returns false only when a Recast or Detour step fails. True with empty bytes means that the tile
// has nothing to walk on, so callers must check the bytes as well. The coordinates must lie inside
// the grid, as they index tileTriangles_ unchecked.
bool TileBuilder::Build(int x, int z, const std::vector<ObstacleBox>& obstacles, TileData& tile) const {
  tile = TileData{x, z, {}};
  rcConfig cfg = config_;
  Vector3 low;
  Vector3 high;
  TileBounds(x, z, low, high);
  rcVcopy(cfg.bmin, &low.x);
  rcVcopy(cfg.bmax, &high.x);

  const std::vector<int>& triangles = tileTriangles_[static_cast<size_t>(z * tilesX_ + x)];
  if (triangles.empty()) return true;
  std::vector<int> tris;
  std::vector<uint8_t> areas;
  // The gathered indices still point into the full vertex array, so the vertices need no copying
  // or renumbering. Areas are added in step, one per triangle.
  for (int t : triangles) {
    tris.insert(tris.end(), indices_.begin() + t * 3, indices_.begin() + t * 3 + 3);
    areas.push_back(recastAreas_[static_cast<size_t>(t)]);
  }

  rcContext ctx(false);
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
      !rcRasterizeTriangles(&ctx, vertices_.data(), static_cast<int>(vertices_.size() / 3), tris.data(), areas.data(),
                            static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
    return false;
  // This filter can make spans walkable again, while the two after it only take walkable spans
  // away, so it has to run first.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return false;
  // Carved before the erosion, so that agents keep their radius off the obstacle too.
  for (const ObstacleBox& box : obstacles) rcMarkBoxArea(&ctx, &box.low.x, &box.high.x, RC_NULL_AREA, *chf);
  // The order is fixed: regions are grown from the distance field, which must measure the area
  // already eroded. Passing the border size keeps the margin out of the regions, so polygons stop
  // at the tile's real edge.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
    return false;
  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return false;
  if (contours->nconts == 0) return true;
  RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return false;
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!detail ||
      !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return false;
  if (polys->npolys == 0) return true;

  // Back to our areas; each area is its own filter bit, so an area mask is a flag mask.
  for (int i = 0; i < polys->npolys; ++i) {
    // Regions cover only walkable cells, so the Recast area is at least 1 and the result is not
    // negative. Recast area 3 becomes our area 2 with flag 4; the 16-bit flags hold areas 0 to 15.
    const int area = polys->areas[i] - 1;
    polys->areas[i] = static_cast<unsigned char>(area);
    polys->flags[i] = static_cast<unsigned short>(1u << area);
  }
  // Parallel arrays, with six floats per link in the first. The parameters below only point at
  // them, so they must live until dtCreateNavMeshData returns.
  std::vector<float> linkVerts;
  std::vector<float> linkRadii;
  std::vector<unsigned short> linkFlags;
  std::vector<unsigned char> linkAreas;
  std::vector<unsigned char> linkDirections;
  std::vector<unsigned int> linkIds;
  for (size_t i = 0; i < links_.size(); ++i) {
    const OffMeshLinkSpec& link = links_[i];
    linkVerts.insert(linkVerts.end(), {link.start.x, link.start.y, link.start.z, link.end.x, link.end.y, link.end.z});
    linkRadii.push_back(link.radius);
    linkFlags.push_back(static_cast<unsigned short>(1u << link.area));
    linkAreas.push_back(static_cast<unsigned char>(link.area));
    linkDirections.push_back(link.bidirectional ? DT_OFFMESH_CON_BIDIR : 0);
    // The position in links_ serves as the id, so a connection found in the mesh can be traced
    // back to its link.
    linkIds.push_back(static_cast<unsigned int>(i));
  }

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // Detour keeps only the links that start inside this tile.
  params.offMeshConVerts = linkVerts.data();
  params.offMeshConRad = linkRadii.data();
  params.offMeshConFlags = linkFlags.data();
  params.offMeshConAreas = linkAreas.data();
  params.offMeshConDir = linkDirections.data();
  params.offMeshConUserID = linkIds.data();
  params.offMeshConCount = static_cast<int>(links_.size());
  // World units here, unlike the cell counts of the same names in the Recast configuration.
  params.walkableHeight = settings_.agentHeight;
  params.walkableRadius = settings_.agentRadius;
  params.walkableClimb = settings_.agentClimb;
  params.tileX = x;
  // Detour calls the second grid axis y; it is our z, and ParseTiles compares the two the same
  // way.
  params.tileY = z;
  params.tileLayer = 0;
  // Taken from the polygon mesh, whose bounds no longer include the border; those in cfg still do.
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) return false;
  // Detour allocated the buffer, so it is copied out and given back through dtFree.
  tile.bytes.assign(data, data + size);
  dtFree(data);
  return true;
}

// A setting or link field that affects the bake has to be added here, or a change to it would
// leave the key as it was and old tiles would still match.
uint64_t HashBakeInput(const NavMeshBuildInput& input, const NavMeshBuildSettings& s) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  HashValue(hash, kTileFileVersion);
  HashBytes(hash, input.vertices.data(), input.vertices.size() * sizeof(Vector3));
  HashBytes(hash, input.indices.data(), input.indices.size() * sizeof(int));
  HashBytes(hash, input.areas.data(), input.areas.size());
  for (const OffMeshLinkSpec& link : input.links) {
    HashBytes(hash, link.name.data(), link.name.size());
    for (float f : {link.start.x, link.start.y, link.start.z, link.end.x, link.end.y, link.end.z, link.radius})
      HashValue(hash, f);
    HashValue(hash, link.bidirectional);
    HashValue(hash, link.area);
  }
  for (float f : {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight})
    HashValue(hash, f);
  for (int i : {s.tileSize, s.minRegionArea}) HashValue(hash, i);
  return hash;
}

// The layout is a 20-byte head, then 12 bytes plus the blob for each tile, then an 8-byte checksum
// over everything before it. One tile of 1000 bytes gives 1040 in all.
std::string SerializeTiles(const std::vector<TileData>& tiles, uint64_t inputHash) {
  std::string out;
  Append(out, kTileFileMagic);
  Append(out, kTileFileVersion);
  Append(out, inputHash);
  Append(out, static_cast<uint32_t>(tiles.size()));
  for (const TileData& tile : tiles) {
    Append(out, static_cast<int32_t>(tile.x));
    Append(out, static_cast<int32_t>(tile.z));
    Append(out, static_cast<uint32_t>(tile.bytes.size()));
    out.append(reinterpret_cast<const char*>(tile.bytes.data()), tile.bytes.size());
  }
  // A checksum, so that a damaged file is baked again rather than fed to Detour.
  uint64_t checksum = 0xcbf29ce484222325ULL;
  HashBytes(checksum, out.data(), out.size());
  Append(out, checksum);
  return out;
}

// All or nothing: damage, another format version, a different input hash or one bad record rejects
// the whole file, and the caller gets no partial list.
std::optional<std::vector<TileData>> ParseTiles(std::string_view file, uint64_t inputHash) {
  uint64_t stored = 0;
  // Without this check the subtraction below would wrap for a file shorter than the checksum.
  if (file.size() < sizeof(stored)) return std::nullopt;
  const std::string_view bytes = file.substr(0, file.size() - sizeof(stored));
  std::memcpy(&stored, file.data() + bytes.size(), sizeof(stored));
  uint64_t checksum = 0xcbf29ce484222325ULL;
  HashBytes(checksum, bytes.data(), bytes.size());
  if (checksum != stored) return std::nullopt;
  Reader reader(bytes);
  uint32_t magic = 0;
  uint32_t version = 0;
  uint64_t bakedFrom = 0;
  uint32_t count = 0;
  if (!reader.Read(magic) || !reader.Read(version) || magic != kTileFileMagic || version != kTileFileVersion ||
      !reader.Read(bakedFrom) || bakedFrom != inputHash || !reader.Read(count))
    return std::nullopt;
  std::vector<TileData> tiles;
  for (uint32_t i = 0; i < count; ++i) {
    int32_t x = 0;
    int32_t z = 0;
    uint32_t size = 0;
    TileData tile;
    // The minimum size guarantees that the header copied below lies wholly inside the blob. It
    // also means that a tile with empty bytes, once written, makes the file fail here.
    if (!reader.Read(x) || !reader.Read(z) || !reader.Read(size) || size < sizeof(dtMeshHeader) ||
        !reader.ReadBlob(tile.bytes, size))
      return std::nullopt;
    dtMeshHeader header{};
    std::memcpy(&header, tile.bytes.data(), sizeof(header));
    // The blob repeats its own grid position, which must agree with the record around it, and its
    // Detour version must be the one this program is built with.
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION || header.x != x || header.y != z)
      return std::nullopt;
    tile.x = x;
    tile.z = z;
    tiles.push_back(std::move(tile));
  }
  // Bytes left over after the last record mean that the count and the contents disagree.
  if (!reader.atEnd()) return std::nullopt;
  return tiles;
}

}  // namespace engine::nav_detail
