#pragma once
// The plain data of navigation: what a bake reads, what queries return.
// Positions are world units (metres), y up; angles are degrees.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// Area indices as the level marks them. Each area is one bit of an area mask.
namespace NavArea {
inline constexpr int Walkable = 0;
/// Surfaces of this area are left out of the walkable mesh (they still block).
inline constexpr int NotWalkable = 1;
/// The off-mesh links over tables.
inline constexpr int Jump = 2;
/// Areas 0..15 exist (one query-filter bit each).
inline constexpr int Count = 16;
}  // namespace NavArea

/// The agent the mesh is baked for and the resolution of the bake.
struct NavMeshBuildSettings {
  float agentRadius = 0.35f;
  float agentHeight = 1.8f;
  /// Highest step the agent walks up (units).
  float agentClimb = 0.4f;
  /// Steepest walkable slope (degrees).
  float agentSlope = 45.0f;
  /// A third of the agent radius: the mesh keeps exactly the radius off walls, and
  /// a 1.2 wide doorway still leaves a lane of a few cells.
  float cellSize = 0.35f / 3.0f;
  float cellHeight = 0.1f;
  /// Tile edge in cells. An obstacle change rebuilds the tiles under it (a few ms each).
  int tileSize = 32;
  /// Islands smaller than this many square cells are dropped.
  int minRegionArea = 8 * 8;
  int maxObstacles = 128;
};

/// A jump or slide between two points of the mesh (the table slides).
struct OffMeshLinkSpec {
  std::string name;
  Vector3 start;
  Vector3 end;
  /// How far from the mesh each end may lie and still attach (units).
  float radius = 0.5f;
  bool bidirectional = true;
  int area = NavArea::Jump;
};

/// Triangles and links a bake reads. Triangles wind so that cross(b-a, c-a)
/// points out of the surface; `areas` holds one area per triangle (empty = all 0).
struct NavMeshBuildInput {
  std::vector<Vector3> vertices;
  std::vector<int> indices;
  std::vector<uint8_t> areas;
  std::vector<OffMeshLinkSpec> links;

  /// Appends triangles of one surface, all in the same area.
  void AddTriangles(const std::vector<Vector3>& surfaceVertices, const std::vector<int>& surfaceIndices,
                    int area);
};

/// What a bake did, for the log and the load screen's timing.
struct NavMeshBakeReport {
  bool ok = false;
  bool fromCache = false;
  double seconds = 0.0;
  int tiles = 0;
  int polygons = 0;
  int linksAttached = 0;
  /// Names of links with an end too far from the mesh; they do not exist.
  std::vector<std::string> droppedLinks;
};

enum class NavMeshPathStatus {
  PathComplete = 0,
  /// The target cannot be reached; the path ends at the nearest reachable point.
  PathPartial = 1,
  PathInvalid = 2,
};

class NavMeshPath {
 public:
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

  /// Sum of the distances between consecutive corners (units).
  float length() const;
  void Clear() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
};

struct NavMeshHit {
  Vector3 position{};
  Vector3 normal{};
  float distance = 0.0f;
  /// Area mask bit of the polygon found.
  int mask = 0;
  bool hit = false;
};

struct OffMeshLinkData {
  Vector3 startPos{};
  Vector3 endPos{};
  bool valid = false;
  bool activated = false;
};

}  // namespace engine
