#pragma once
// The baked walkable mesh and the queries on it. Obstacles carve it at run
// time: a change rebuilds the tiles it touches at the next UpdateObstacles
// (the navigation system calls it every frame).
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "engine/nav/NavMeshTypes.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

namespace nav_detail {
class TileBuilder;
struct TileData;
}  // namespace nav_detail

class NavMesh {
 public:
  /// Every area bit set.
  static constexpr int AllAreas = -1;
  using ObstacleId = uint32_t;

  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  /// Builds the mesh from triangles. With a cache folder, a mesh baked before from the
  /// same geometry and settings is read from there instead, and a new one is saved.
  NavMeshBakeReport Bake(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings = {},
                         const std::filesystem::path& cacheFolder = {});
  bool isBaked() const { return query_ != nullptr; }
  const NavMeshBuildSettings& settings() const { return settings_; }
  /// The file a bake of this input would be cached in.
  static std::filesystem::path CacheFile(const std::filesystem::path& folder, const NavMeshBuildInput& input,
                                         const NavMeshBuildSettings& settings);

  /// Path between the mesh points nearest to `source` and `target` (within about one
  /// unit across and two up or down). False, with an invalid path, when either end is
  /// off the mesh; a partial path ends at the reachable point nearest the target.
  bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path) const;
  /// The mesh point nearest to `source` within `maxDistance` on the masked areas.
  bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance, int areaMask) const;
  /// A random mesh point within `radius` of `center` (straight distance), reachable from it.
  bool RandomPoint(const Vector3& center, float radius, int areaMask, Vector3& result) const;

  /// Traversal cost per unit of an area (>= 0; default 1). Applies to later queries.
  void SetAreaCost(int area, float cost);
  float GetAreaCost(int area) const;

  /// A world-aligned box that cuts the mesh, keeping agents their radius away and
  /// reaching down a step below its bottom. 0 when nothing is baked or the obstacle
  /// limit is reached (logged).
  ObstacleId AddBoxObstacle(const Vector3& boundsMin, const Vector3& boundsMax);
  void RemoveObstacle(ObstacleId id);
  /// Rebuilds (a frame's share of) the tiles changed obstacles touch; true when
  /// nothing is left to rebuild.
  bool UpdateObstacles();

  // For the agents of the navigation system.
  dtNavMesh* detourMesh() const { return mesh_; }
  dtNavMeshQuery* detourQuery() const { return query_; }
  /// A query filter on the masked areas with the current costs.
  void FillFilter(dtQueryFilter& filter, int areaMask) const;
  /// The polygon nearest to `position` within `halfExtents`; 0 when there is none.
  uint32_t NearestPoly(const Vector3& position, const Vector3& halfExtents, int areaMask, Vector3* nearest) const;
  /// Incremented by every bake, so that agents know to re-place themselves.
  int generation() const { return generation_; }

 private:
  std::optional<std::vector<nav_detail::TileData>> BuildAllTiles(const nav_detail::TileBuilder& builder) const;
  bool Load(std::unique_ptr<nav_detail::TileBuilder> builder, std::vector<nav_detail::TileData> tiles);
  bool PutTile(nav_detail::TileData tile);
  void MarkTilesUnder(const Vector3& low, const Vector3& high);
  bool RebuildTile(int x, int z);
  void CheckLinks(const std::vector<OffMeshLinkSpec>& links, NavMeshBakeReport& report) const;
  int CountPolygons() const;
  void Release();

  struct Obstacle {
    Vector3 low;
    Vector3 high;
  };

  NavMeshBuildSettings settings_;
  std::array<float, NavArea::Count> areaCosts_;
  std::unique_ptr<nav_detail::TileBuilder> builder_;
  std::map<ObstacleId, Obstacle> obstacles_;
  ObstacleId nextObstacleId_ = 1;
  std::set<std::pair<int, int>> tilesToRebuild_;  // (z, x)
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  int generation_ = 0;
};

}  // namespace engine
