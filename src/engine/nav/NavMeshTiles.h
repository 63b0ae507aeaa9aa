#pragma once
// Internal to the navigation module: the Recast half of a bake. The level is cut
// into square tiles, each rasterised and turned into a Detour tile on its own,
// so that an obstacle only rebuilds the few tiles it touches.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <Recast.h>

#include "engine/nav/NavMeshTypes.h"

namespace engine::nav_detail {

/// A world-aligned box cut out of the walkable surface.
struct ObstacleBox {
  Vector3 low;
  Vector3 high;
};

/// One finished Detour tile (dtCreateNavMeshData's bytes) and where it goes.
struct TileData {
  int x = 0;
  int z = 0;
  std::vector<uint8_t> bytes;
};

class TileBuilder {
 public:
  /// Nothing when the input has no usable triangles (logged).
  static std::optional<TileBuilder> Make(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings,
                                         const std::vector<OffMeshLinkSpec>& links);

  int tilesX() const { return tilesX_; }
  int tilesZ() const { return tilesZ_; }
  const float* origin() const { return config_.bmin; }
  float tileWorldSize() const { return static_cast<float>(config_.tileSize) * config_.cs; }
  /// The ground a tile's mesh depends on (its own square and the border Recast reads).
  void TileBounds(int x, int z, Vector3& low, Vector3& high) const;

  /// The tile with the obstacles carved out; no bytes when nothing walkable is in it.
  /// False when Recast or Detour fails (logged).
  bool Build(int x, int z, const std::vector<ObstacleBox>& obstacles, TileData& tile) const;

 private:
  TileBuilder() = default;

  rcConfig config_{};
  int tilesX_ = 0;
  int tilesZ_ = 0;
  std::vector<float> vertices_;
  std::vector<int> indices_;
  std::vector<uint8_t> recastAreas_;  // one per triangle; 0 leaves it out
  std::vector<std::vector<int>> tileTriangles_;  // per tile, the triangles touching it
  NavMeshBuildSettings settings_;
  std::vector<OffMeshLinkSpec> links_;
};

/// Key of the disk cache: the geometry, its areas, the links and the settings.
uint64_t HashBakeInput(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings);

/// The tiles with the key of the input they were baked from.
std::string SerializeTiles(const std::vector<TileData>& tiles, uint64_t inputHash);
/// Nothing when the bytes are not a whole, well-formed tile file baked from the
/// input of `inputHash` (a file renamed or copied from another bake is stale).
std::optional<std::vector<TileData>> ParseTiles(std::string_view file, uint64_t inputHash);

}  // namespace engine::nav_detail
