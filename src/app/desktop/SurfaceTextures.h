#pragma once
// The procedural textures of the school's surfaces, chosen by a material's
// texture name or, without one, by the material's name: floor tiles, plaster
// walls, wooden doors, metal lockers, desk wood. Made on the CPU once (the same
// bytes on every machine), so screenshots stay identical between runs.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {
class Material;
}

namespace app {

enum class SurfaceKind { Plain, FloorTiles, WallPlaster, DoorWood, LockerMetal, Wood };

/// How a surface's texture sits on it: tiled over the world in metres (floors,
/// walls: the pattern keeps its size on any box), or stretched once over each
/// face of the object (a door's panels, a locker's vents).
enum class SurfaceMapping { World, Object };

SurfaceKind SurfaceFor(const engine::Material& material);
SurfaceKind SurfaceFor(std::string_view textureOrMaterialName);
SurfaceMapping MappingOf(SurfaceKind kind);
/// Metres one repeat of a world-mapped texture covers.
float WorldRepeatMetres(SurfaceKind kind);

inline constexpr int kSurfaceTextureSize = 256;
/// RGBA, row 0 at v = 0, brightness around 1 so the material colour tints it;
/// kSurfaceTextureSize square, or one white texel for a plain surface.
std::vector<uint8_t> MakeSurfaceTexture(SurfaceKind kind);

}  // namespace app
