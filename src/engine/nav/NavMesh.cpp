/*
 * Bakes triangles into a tiled Detour mesh, answers position and path queries on it, and cuts box
 * obstacles out while the game runs. Bake gets its tiles from the cache file or from the
 * TileBuilder, and Load hands them to Detour. Queries start at NearestPoly and use a filter made
 * from the area mask and the current area costs. Adding or removing an obstacle only marks tiles;
 * UpdateObstacles must be called for the mesh to change. Mesh, query, builder and obstacles belong
 * together and are dropped together by Release.
 */
#include "engine/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <chrono>
#include <cstdio>
#include <system_error>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshTiles.h"

namespace engine {
namespace {

// Longest chain of polygons a path may cross. A longer route is cut off here, and CalculatePath
// then reports it as partial.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 128;
// Nodes Detour may open in one search. When they run out, it returns the best route found so far,
// which need not reach the target.
constexpr int kMaxSearchNodes = 4096;
constexpr int kRandomPointTries = 16;
// A tile rebuild costs a few milliseconds: bound a frame's share of them.
constexpr int kMaxTileRebuildsPerUpdate = 2;
// How far from the mesh the ends of a path may lie (units, across and vertically).
const Vector3 kPathEndExtents{1.0f, 2.0f, 1.0f};

// Detour takes points as three floats in a row, so x, y and z must lie next to each other in
// Vector3, in that order.
const float* Ptr(const Vector3& v) { return &v.x; }
float* Ptr(Vector3& v) { return &v.x; }

// Rounds up: 70 gives 128, 64 stays 64, and anything below 1 gives 1.
int NextPow2(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

// Number of bits needed to count v things, rounded up: 128 gives 7.
int Log2(int v) {
  int bits = 0;
  while ((1 << bits) < v) ++bits;
  return bits;
}

// Detour's random query wants a plain function; draw from the game's one seeded source
// so that runs repeat, and keep it below 1 as Detour expects.
float DetourRandom() { return std::min(Random::value(), 0.99999f); }

// Every test is written as a condition that must hold, so a NaN in a float setting fails it and is
// refused as well.
bool SettingsAreSound(const NavMeshBuildSettings& s) {
  return s.agentRadius >= 0.0f && s.agentHeight > 0.0f && s.agentClimb >= 0.0f && s.agentSlope > 0.0f &&
         s.agentSlope < 90.0f && s.cellSize > 0.0f && s.cellHeight > 0.0f && s.tileSize >= 8 && s.tileSize <= 255 &&
         s.maxObstacles > 0;
}

// A bad link is logged and left out instead of failing the bake. Bake passes this shortened list
// to both the builder and CheckLinks, so positions in it mean the same link to both.
std::vector<OffMeshLinkSpec> SoundLinks(const std::vector<OffMeshLinkSpec>& links) {
  std::vector<OffMeshLinkSpec> sound;
  for (const OffMeshLinkSpec& link : links) {
    if (link.area < 0 || link.area >= NavArea::Count || link.area == NavArea::NotWalkable || link.radius < 0.0f) {
      Log::Error("NavMesh bake: off-mesh link '" + link.name + "' has area " + std::to_string(link.area) +
                 " or radius " + std::to_string(link.radius) + "; left out");
      continue;
    }
    sound.push_back(link);
  }
  return sound;
}

}  // namespace

// Counting from 1 makes paths with no corner or a single one come out as 0.
float NavMeshPath::length() const {
  float total = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) total += Vec3::Distance(corners[i - 1], corners[i]);
  return total;
}

// Indices count from the start of the given surface and are shifted here: with 4 vertices already
// present, 0, 1, 2 become 4, 5, 6.
void NavMeshBuildInput::AddTriangles(const std::vector<Vector3>& surfaceVertices,
                                     const std::vector<int>& surfaceIndices, int area) {
  const int base = static_cast<int>(vertices.size());
  // Triangles put into indices without an area are made Walkable first. Otherwise the resize at
  // the end would give them this surface's area: with 6 old indices and no areas, two Walkable
  // entries are added before the new ones.
  if (areas.size() * 3 < indices.size()) areas.resize(indices.size() / 3, static_cast<uint8_t>(NavArea::Walkable));
  vertices.insert(vertices.end(), surfaceVertices.begin(), surfaceVertices.end());
  for (int index : surfaceIndices) indices.push_back(base + index);
  areas.resize(indices.size() / 3, static_cast<uint8_t>(area));
}

// At cost 1 an area counts by its plain length; the costs outlast a new bake because Release
// leaves them alone.
NavMesh::NavMesh() { areaCosts_.fill(1.0f); }

NavMesh::~NavMesh() { Release(); }

// The query goes first because it points into the mesh. Detour's free functions accept null, so
// this also works before the first bake and twice in a row. The obstacle counter is kept, so an id
// from an older mesh does not come to mean a new obstacle.
void NavMesh::Release() {
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
  query_ = nullptr;
  mesh_ = nullptr;
  builder_.reset();
  obstacles_.clear();
  tilesToRebuild_.clear();
}

namespace {
std::filesystem::path CacheFileOfHash(const std::filesystem::path& folder, uint64_t inputHash) {
  // The name takes 28 characters and the terminator: 8 for "navmesh-", 16 hex digits and 4 for
  // ".bin".
  char name[40];
  std::snprintf(name, sizeof(name), "navmesh-%016llx.bin", static_cast<unsigned long long>(inputHash));
  return folder / name;
}
}  // namespace

// Gives the path Bake itself uses for the same folder, input and settings.
std::filesystem::path NavMesh::CacheFile(const std::filesystem::path& folder, const NavMeshBuildInput& input,
                                         const NavMeshBuildSettings& settings) {
  return CacheFileOfHash(folder, nav_detail::HashBakeInput(input, settings));
}

// Failures up to the building of the tiles return early and leave the old mesh in use. Once Load
// has started the old mesh is gone, and a failure there leaves no mesh at all. An empty
// cacheFolder turns the cache off.
NavMeshBakeReport NavMesh::Bake(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings,
                                const std::filesystem::path& cacheFolder) {
  const auto started = std::chrono::steady_clock::now();
  NavMeshBakeReport report;
  if (!SettingsAreSound(settings)) {
    Log::Error("NavMesh bake: the agent or cell settings are out of range; the mesh stays as it was");
    return report;
  }
  const std::vector<OffMeshLinkSpec> links = SoundLinks(input.links);
  // The builder stays with the mesh: obstacles rebuild tiles from the same triangles.
  std::optional<nav_detail::TileBuilder> builder = nav_detail::TileBuilder::Make(input, settings, links);
  if (!builder) return report;

  std::optional<std::vector<nav_detail::TileData>> tiles;
  std::filesystem::path cacheFile;
  // Hashing the whole input is skipped when there is no cache to look in.
  const uint64_t inputHash = cacheFolder.empty() ? 0 : nav_detail::HashBakeInput(input, settings);
  if (!cacheFolder.empty()) {
    cacheFile = CacheFileOfHash(cacheFolder, inputHash);
    std::error_code error;
    if (std::filesystem::exists(cacheFile, error)) {
      // The hash goes along so that the file can be matched to this input. A file that cannot be
      // read or parsed leaves tiles empty, which leads to a normal bake below.
      if (auto bytes = ReadFile(cacheFile)) tiles = nav_detail::ParseTiles(*bytes, inputHash);
      report.fromCache = tiles.has_value();
      if (!tiles) Log::Warning("NavMesh bake: cache file " + cacheFile.string() + " is damaged or stale; baking again");
    }
  }
  if (!tiles) {
    tiles = BuildAllTiles(*builder);
    if (!tiles) return report;
    if (!cacheFile.empty()) {
      std::error_code error;
      std::filesystem::create_directories(cacheFolder, error);
      // A failed write costs only time at the next start, so the bake goes on.
      if (!WriteFileAtomic(cacheFile, nav_detail::SerializeTiles(*tiles, inputHash)))
        Log::Warning("NavMesh bake: cannot write the cache file " + cacheFile.string() + "; the next start bakes again");
    }
  }
  // Set only when the old mesh is about to go, since AddBoxObstacle reads its limit and climb from
  // here.
  settings_ = settings;
  // Has to be read before the builder is moved away in the next step.
  report.tiles = builder->tilesX() * builder->tilesZ();
  const bool loaded = Load(std::make_unique<nav_detail::TileBuilder>(std::move(*builder)), std::move(*tiles));
  // The old mesh is gone either way: whoever held its polygons must let go.
  ++generation_;
  // Load may have stopped halfway, with some tiles in place and no query; Release clears that
  // away.
  if (!loaded) {
    Log::Error("NavMesh bake: Detour could not take the baked tiles");
    Release();
    return report;
  }
  report.ok = true;
  report.polygons = CountPolygons();
  CheckLinks(links, report);
  report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  Log::Info("NavMesh baked: " + std::to_string(report.polygons) + " polygons in " + std::to_string(report.tiles) +
            " tiles, " + std::to_string(report.seconds * 1000.0) + " ms" + (report.fromCache ? " (from cache)" : ""));
  return report;
}

// Builds without obstacles, since those are applied later tile by tile. Tiles with no walkable
// ground come back empty and are skipped, while one failed tile gives up the whole bake.
std::optional<std::vector<nav_detail::TileData>> NavMesh::BuildAllTiles(const nav_detail::TileBuilder& builder) const {
  std::vector<nav_detail::TileData> tiles;
  for (int z = 0; z < builder.tilesZ(); ++z) {
    for (int x = 0; x < builder.tilesX(); ++x) {
      nav_detail::TileData tile;
      if (!builder.Build(x, z, {}, tile)) {
        Log::Error("NavMesh bake: Recast failed on tile " + std::to_string(x) + "," + std::to_string(z));
        return std::nullopt;
      }
      if (!tile.bytes.empty()) tiles.push_back(std::move(tile));
    }
  }
  return tiles;
}

// Takes over the builder and the tiles. On false the members may be half set up, and the caller
// has to call Release.
bool NavMesh::Load(std::unique_ptr<nav_detail::TileBuilder> builder, std::vector<nav_detail::TileData> tiles) {
  Release();
  dtNavMeshParams params{};
  dtVcopy(params.orig, builder->origin());
  params.tileWidth = builder->tileWorldSize();
  params.tileHeight = params.tileWidth;
  // A 32-bit polygon reference holds a tile number, a polygon number and a salt, for which Detour
  // demands at least 10 bits. That leaves 22 to share: a grid of 10 by 7 is 70 tiles, rounded up
  // to 128, so 7 bits for tiles and 15 for 32768 polygons per tile. The cap of 14 keeps at least
  // 256 polygons per tile.
  const int tileBits = std::min(Log2(NextPow2(builder->tilesX() * builder->tilesZ())), 14);
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (22 - tileBits);
  builder_ = std::move(builder);
  mesh_ = dtAllocNavMesh();
  if (!mesh_ || dtStatusFailed(mesh_->init(&params))) return false;
  for (nav_detail::TileData& tile : tiles) {
    // Tiles may come from a file, so their places are checked against the grid of this builder.
    if (tile.x < 0 || tile.z < 0 || tile.x >= builder_->tilesX() || tile.z >= builder_->tilesZ()) return false;
    if (!PutTile(std::move(tile))) return false;
  }
  query_ = dtAllocNavMeshQuery();
  return query_ && dtStatusSucceed(query_->init(mesh_, kMaxSearchNodes));
}

// Replaces whatever stands at the tile's place; an empty tile just clears it.
bool NavMesh::PutTile(nav_detail::TileData tile) {
  // The old tile must go first, because Detour refuses a second one at the same place and layer.
  if (const dtTileRef old = mesh_->getTileRefAt(tile.x, tile.z, 0)) mesh_->removeTile(old, nullptr, nullptr);
  if (tile.bytes.empty()) return true;
  const int size = static_cast<int>(tile.bytes.size());
  // Must come from dtAlloc: with DT_TILE_FREE_DATA Detour owns the buffer once the tile is added
  // and frees it by its own means. If adding fails, it still belongs to this function, hence the
  // dtFree.
  auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
  std::copy(tile.bytes.begin(), tile.bytes.end(), data);
  if (dtStatusFailed(mesh_->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
    dtFree(data);
    return false;
  }
  return true;
}

int NavMesh::CountPolygons() const {
  int count = 0;
  // Through a const pointer the public getTile is chosen; the non-const overload is private to
  // Detour.
  const dtNavMesh* mesh = mesh_;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    // A slot without a header is unused. Detour keeps each off-mesh link as a polygon too, so
    // those are taken off to count ground alone.
    if (tile && tile->header) count += tile->header->polyCount - tile->header->offMeshConCount;
  }
  return count;
}

// Detour stores a link whose ends miss the mesh and still reports success: a link
// counts only when its polygon is linked to ground at both ends.
void NavMesh::CheckLinks(const std::vector<OffMeshLinkSpec>& links, NavMeshBakeReport& report) const {
  std::vector<uint8_t> endsAttached(links.size(), 0);
  const dtNavMesh* mesh = mesh_;
  for (int i = 0; i < mesh->getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh->getTile(i);
    if (!tile || !tile->header) continue;
    for (int c = 0; c < tile->header->offMeshConCount; ++c) {
      const dtOffMeshConnection& con = tile->offMeshCons[c];
      const dtPoly& poly = tile->polys[con.poly];
      uint8_t ends = 0;
      // Walks the polygon's links and sets one bit per attached end: edge 0 gives 1, edge 1 gives
      // 2, so 3 means both ends.
      for (unsigned int k = poly.firstLink; k != DT_NULL_LINK; k = tile->links[k].next)
        ends |= static_cast<uint8_t>(1u << tile->links[k].edge);
      // userId serves as an index into links, so a value outside the list is passed over.
      if (con.userId < endsAttached.size() && ends == 3) endsAttached[con.userId] = 3;
    }
  }
  for (size_t i = 0; i < links.size(); ++i) {
    if (endsAttached[i] == 3) {
      ++report.linksAttached;
    } else {
      report.droppedLinks.push_back(links[i].name);
      Log::Warning("NavMesh bake: off-mesh link '" + links[i].name +
                   "' has an end farther than its radius from the mesh; it does not exist");
    }
  }
}

// Detour's polygon flags have 16 bits, so a mask of -1 becomes 0xffff and admits a polygon with
// any flag set. Costs are copied for each query, so a SetAreaCost takes effect from the next one.
void NavMesh::FillFilter(dtQueryFilter& filter, int areaMask) const {
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  filter.setExcludeFlags(0);
  for (int area = 0; area < NavArea::Count; ++area) filter.setAreaCost(area, areaCosts_[static_cast<size_t>(area)]);
}

// Returns 0 without a mesh, on failure and when nothing lies in the box; nearest is written only
// when a polygon was found.
uint32_t NavMesh::NearestPoly(const Vector3& position, const Vector3& halfExtents, int areaMask,
                              Vector3* nearest) const {
  if (!query_) return 0;
  dtQueryFilter filter;
  FillFilter(filter, areaMask);
  dtPolyRef ref = 0;
  Vector3 point = position;
  if (dtStatusFailed(query_->findNearestPoly(Ptr(position), Ptr(halfExtents), &filter, &ref, Ptr(point)))) return 0;
  if (ref != 0 && nearest) *nearest = point;
  return ref;
}

// Snaps both ends to the mesh, finds the chain of polygons between them, then pulls it tight into
// corners. Returns true for a partial path as well, so callers must look at the status. On false
// the path has no corners.
bool NavMesh::CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) const {
  path.Clear();
  Vector3 start;
  Vector3 end;
  const dtPolyRef startRef = NearestPoly(source, kPathEndExtents, areaMask, &start);
  const dtPolyRef endRef = NearestPoly(target, kPathEndExtents, areaMask, &end);
  // Also covers the case without a mesh, as NearestPoly then returns 0 and query_ is not touched
  // below.
  if (startRef == 0 || endRef == 0) return false;

  dtQueryFilter filter;
  FillFilter(filter, areaMask);
  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  if (dtStatusFailed(query_->findPath(startRef, endRef, Ptr(start), Ptr(end), &filter, polys, &polyCount,
                                      kMaxPathPolys)) ||
      polyCount == 0)
    return false;
  // If the target cannot be reached, Detour ends the chain at the polygon nearest to it that can.
  const bool partial = polys[polyCount - 1] != endRef;
  Vector3 goal = end;
  // The end point lies outside the last polygon of a partial chain, so the goal moves to the
  // closest point on that polygon.
  if (partial) query_->closestPointOnPoly(polys[polyCount - 1], Ptr(end), Ptr(goal), nullptr);

  float straight[kMaxCorners * 3];
  int cornerCount = 0;
  if (dtStatusFailed(query_->findStraightPath(Ptr(start), Ptr(goal), polys, polyCount, straight, nullptr, nullptr,
                                              &cornerCount, kMaxCorners)))
    return false;
  for (int i = 0; i < cornerCount; ++i)
    path.corners.emplace_back(straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]);
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

// Looks for the nearest mesh point within maxDistance. The hit is reset first, so a false result
// leaves no values from an earlier call.
bool NavMesh::SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) const {
  hit = NavMeshHit{};
  if (maxDistance <= 0.0f) return false;
  Vector3 nearest;
  const dtPolyRef ref = NearestPoly(source, Vector3{maxDistance}, areaMask, &nearest);
  // The search covers a box whose corners lie farther off than maxDistance. With 2, a point 1.5
  // away along both x and z is in the box but 2.12 away, and is refused.
  if (ref == 0 || Vec3::Distance(source, nearest) > maxDistance) return false;
  unsigned char area = 0;
  mesh_->getPolyArea(ref, &area);
  hit.position = nearest;
  hit.normal = Vec3::up;
  hit.distance = Vec3::Distance(source, nearest);
  // Turns the area number into a mask bit: area 3 gives 8.
  hit.mask = 1 << area;
  hit.hit = true;
  return true;
}

// Draws up to 16 points and takes the first one inside the circle. Failing that, it falls back on
// the mesh point nearest to the center, if that is within the radius. On false, result is left as
// it was.
bool NavMesh::RandomPoint(const Vector3& center, float radius, int areaMask, Vector3& result) const {
  Vector3 nearest;
  const dtPolyRef startRef = NearestPoly(center, Vector3{radius, kPathEndExtents.y, radius}, areaMask, &nearest);
  if (startRef == 0 || radius <= 0.0f) return false;
  dtQueryFilter filter;
  FillFilter(filter, areaMask);
  // Detour bounds the polygons it picks from, not the point: keep only points inside.
  for (int attempt = 0; attempt < kRandomPointTries; ++attempt) {
    dtPolyRef ref = 0;
    Vector3 point;
    if (dtStatusFailed(query_->findRandomPointAroundCircle(startRef, Ptr(nearest), radius, &filter, DetourRandom,
                                                           &ref, Ptr(point))))
      break;
    // Only the distance across counts here; height is ignored, so a point on a slope is not
    // refused for lying higher.
    const Vector2 offset{point.x - center.x, point.z - center.z};
    if (glm::length(offset) <= radius) {
      result = point;
      return true;
    }
  }
  if (Vec3::Distance(center, nearest) > radius) return false;
  result = nearest;
  return true;
}

void NavMesh::SetAreaCost(int area, float cost) {
  // Written as a negated test so that a NaN cost is refused too.
  if (area < 0 || area >= NavArea::Count || !(cost >= 0.0f)) {
    Log::Error("NavMesh.SetAreaCost: area " + std::to_string(area) + " cost " + std::to_string(cost) +
               " refused (areas 0.." + std::to_string(NavArea::Count - 1) + ", costs >= 0)");
    return;
  }
  areaCosts_[static_cast<size_t>(area)] = cost;
}

// An unknown area gives 0 without a log entry.
float NavMesh::GetAreaCost(int area) const {
  if (area < 0 || area >= NavArea::Count) return 0.0f;
  return areaCosts_[static_cast<size_t>(area)];
}

// Returns 0 when there is no mesh or no room. The obstacle is stored and its tiles marked, but
// paths go through it until UpdateObstacles has rebuilt them.
NavMesh::ObstacleId NavMesh::AddBoxObstacle(const Vector3& boundsMin, const Vector3& boundsMax) {
  if (!mesh_) return 0;
  if (static_cast<int>(obstacles_.size()) >= settings_.maxObstacles) {
    Log::Warning("NavMesh: no room for another obstacle (at most " + std::to_string(settings_.maxObstacles) + ")");
    return 0;
  }
  // The box is stretched downward by the climb height: with a climb of 0.4, a box standing at 0
  // reaches down to -0.4.
  const Obstacle obstacle{boundsMin - Vector3{0.0f, settings_.agentClimb, 0.0f}, boundsMax};
  const ObstacleId id = nextObstacleId_++;
  obstacles_[id] = obstacle;
  MarkTilesUnder(obstacle.low, obstacle.high);
  return id;
}

// Unknown ids are ignored, including those from before the last bake. The tiles are marked before
// the erase, which ends the life of the stored bounds.
void NavMesh::RemoveObstacle(ObstacleId id) {
  const auto found = obstacles_.find(id);
  if (found == obstacles_.end()) return;
  MarkTilesUnder(found->second.low, found->second.high);
  obstacles_.erase(found);
}

// Compares across only, not in height, and a box that just touches a tile's edge counts. The set
// holds a tile once, so several obstacles on it cost one rebuild. Needs builder_, which exists as
// long as an obstacle can.
void NavMesh::MarkTilesUnder(const Vector3& low, const Vector3& high) {
  for (int z = 0; z < builder_->tilesZ(); ++z) {
    for (int x = 0; x < builder_->tilesX(); ++x) {
      Vector3 tileLow;
      Vector3 tileHigh;
      builder_->TileBounds(x, z, tileLow, tileHigh);
      if (low.x <= tileHigh.x && high.x >= tileLow.x && low.z <= tileHigh.z && high.z >= tileLow.z)
        tilesToRebuild_.insert({z, x});
    }
  }
}

// A tile is built from scratch, so every obstacle over it must be passed in, not just the one that
// changed. With none left, the plain ground comes back.
bool NavMesh::RebuildTile(int x, int z) {
  Vector3 tileLow;
  Vector3 tileHigh;
  builder_->TileBounds(x, z, tileLow, tileHigh);
  std::vector<nav_detail::ObstacleBox> boxes;
  for (const auto& [id, obstacle] : obstacles_) {
    if (obstacle.low.x <= tileHigh.x && obstacle.high.x >= tileLow.x && obstacle.low.z <= tileHigh.z &&
        obstacle.high.z >= tileLow.z)
      boxes.push_back({obstacle.low, obstacle.high});
  }
  nav_detail::TileData tile;
  // If Build fails, PutTile is not called and the old tile stays in place.
  if (!builder_->Build(x, z, boxes, tile) || !PutTile(std::move(tile))) {
    Log::Error("NavMesh: rebuilding tile " + std::to_string(x) + "," + std::to_string(z) + " for an obstacle failed");
    return false;
  }
  return true;
}

// Call it once per frame; it returns true when no marked tile is left. With five tiles marked,
// three calls rebuild 2, 2 and 1, and the third returns true.
bool NavMesh::UpdateObstacles() {
  for (int i = 0; i < kMaxTileRebuildsPerUpdate && !tilesToRebuild_.empty(); ++i) {
    // Copies the pair, since the erase that follows destroys the set's own element. The order is z
    // first, then x, as in MarkTilesUnder.
    const auto [z, x] = *tilesToRebuild_.begin();
    tilesToRebuild_.erase(tilesToRebuild_.begin());
    RebuildTile(x, z);
  }
  return tilesToRebuild_.empty();
}

}  // namespace engine
