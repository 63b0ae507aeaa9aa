#pragma once
// Internal to the navigation module: the Recast half of a bake. The level's
// triangles are rasterised tile by tile into compressed tile-cache layers; the
// layers are what the disk cache stores and what obstacles are carved into.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nav/NavMeshTypes.h"

namespace engine::nav_detail {

struct BakedLayers {
  float boundsMin[3] = {0, 0, 0};
  float boundsMax[3] = {0, 0, 0};
  int tilesX = 0;
  int tilesZ = 0;
  /// One blob per (tile, layer), as dtBuildTileCacheLayer wrote it.
  std::vector<std::vector<uint8_t>> layers;
};

/// Nothing when the input has no triangles or Recast fails (logged).
std::optional<BakedLayers> RasterizeLayers(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings);

/// Key of the disk cache: the geometry, its areas and the settings.
uint64_t HashBakeInput(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings);

std::string SerializeLayers(const BakedLayers& layers);
/// Nothing when the bytes are not a whole, well-formed layer file.
std::optional<BakedLayers> ParseLayers(std::string_view bytes);

/// Recast areas are 1..63 with 0 meaning "not walkable": our area a is a + 1.
inline uint8_t RecastArea(int area) { return static_cast<uint8_t>(area + 1); }

}  // namespace engine::nav_detail
