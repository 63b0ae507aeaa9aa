#pragma once
// The school's layout as read from its file (assets/levels/school.json): the
// rooms as rectangles on the two floors, their doors, windows, lockers and
// furniture, the halls between them, the staircases, the light sets and the
// named places later mechanisms attach to. Everything is in world units; a
// rectangle is [x0, z0, x1, z1] and a 2D point [x, z] on the floor of its storey.
//
// The file is checked whole before anything is built: a bad entry refuses the
// file with a message naming it, so the game never meets half a school.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "yandere/markup/RoomTypes.h"

namespace content {

struct LayoutRect {
  float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
  float width() const { return x1 - x0; }
  float depth() const { return z1 - z0; }
  engine::Vector2 centre() const { return {(x0 + x1) * 0.5f, (z0 + z1) * 0.5f}; }
  bool Contains(engine::Vector2 p, float margin = 0.0f) const {
    return p.x >= x0 + margin && p.x <= x1 - margin && p.y >= z0 + margin && p.y <= z1 - margin;
  }
};

/// A gap in a wall: a door, a window or a plain doorway, centred on `at`.
struct LayoutOpening {
  engine::Vector2 at{0, 0};
  float width = 1.2f;
  bool glass = false;
};

struct LayoutLocker {
  engine::Vector2 at{0, 0};
  /// The way its door faces (a unit step along x or z).
  engine::Vector2 facing{0, 1};
};

/// A table she slides over: the link crosses its depth (z) when it is wider than deep.
struct LayoutTable {
  engine::Vector2 at{0, 0};
  engine::Vector2 size{2, 1};
};

struct LayoutRoom {
  std::string name;
  RoomType type = RoomType::ClassRoom;
  int floor = 0;
  LayoutRect rect;
  /// The first is the main door.
  std::vector<LayoutOpening> doors;
  std::vector<LayoutOpening> windows;
  /// Gaps without a door (into a vestibule).
  std::vector<LayoutOpening> doorways;
  std::vector<LayoutLocker> lockers;
  std::vector<LayoutTable> tables;
  /// Desk grid, columns x rows.
  int deskColumns = 0, deskRows = 0;
  int keySpawns = 0;
  /// The last key spawn point lies on a cabinet with a drawer (where the head can be hidden).
  bool cabinet = false;
  /// Light set switched when the player steps onto this room's floor; -1 keeps the hall's.
  int lightSet = -1;
  /// Hall tiles in front of this room lie on her drag route.
  bool dragRoute = false;
};

enum class HallKind { Hall, Normal };

/// A stretch of walkable floor outside the rooms; halls are cut into tiles along the rooms beside them.
struct LayoutHall {
  std::string name;
  HallKind kind = HallKind::Hall;
  TileFlag flag = TileFlag::None;
  int floor = 0;
  LayoutRect rect;
  int lightSet = -1;
  int camera = -1;
  /// Closed by walls of its own (a yard outside the building).
  bool walls = false;
  std::vector<LayoutOpening> doorways;
};

/// A U-shaped staircase from storey 0 to storey 1: two flights side by side in a
/// stairwell outside the building's end wall at `x`, lanes from `z` to `z` + 4.
struct LayoutStairs {
  std::string name;
  float x = 0;
  float z = 0;
  /// +1: the stairwell lies east of `x`; -1: west.
  int direction = 1;
  int lightSet = -1;
};

struct LayoutPlace {
  std::string name;
  engine::Vector3 at{0, 0, 0};
  /// Size of a solid box drawn there; zero for a bare marker.
  engine::Vector3 box{0, 0, 0};
  std::string material;
};

/// A plain slab of floor or ceiling that belongs to no room (the vestibule's ceiling).
struct LayoutSlab {
  int floor = 0;
  LayoutRect rect;
};

struct SchoolLayout {
  std::string name;
  /// Heights of the storeys' floors and their clear height (units).
  std::vector<float> floorHeights;
  float storeyHeight = 3.8f;
  LayoutRect footprint;
  std::vector<LayoutRoom> rooms;
  std::vector<LayoutHall> halls;
  std::vector<LayoutStairs> stairs;
  std::vector<LayoutSlab> slabs;
  /// Each set lists the rooms it lights, by name.
  std::vector<std::vector<std::string>> lightSets;
  std::vector<LayoutPlace> places;
  /// Places where the yandere may start.
  std::vector<std::string> yandereStarts;
  /// Where she counts for hide-and-seek, one place per start (same index).
  std::vector<std::string> hideAndSeekSpots;

  const LayoutRoom* FindRoom(const std::string& roomName) const;
  const LayoutPlace* FindPlace(const std::string& placeName) const;
  float FloorY(int floor) const { return floorHeights[static_cast<size_t>(floor)]; }
};

struct SchoolLayoutLoad {
  std::optional<SchoolLayout> layout;
  /// Why the file was refused, naming the entry.
  std::string error;
};

/// Reads and checks a layout file.
SchoolLayoutLoad LoadSchoolLayout(const std::filesystem::path& file);
/// Reads and checks layout text (`source` names it in messages).
SchoolLayoutLoad ParseSchoolLayout(const std::string& text, const std::string& source);

/// Places the level must hold for the mechanisms that attach to them.
inline constexpr const char* kRequiredPlaces[] = {
    "Chair",          "powerswitch", "ElectricPuzzle", "Keypad",      "ExitTrigger",
    "CCTVMonitor 0",  "Sink 0",      "Sink 1",         "Sink 2",      "Sink 3",
    "ShoesSpawnPoints 0 0", "StairTrap West", "StairTrap East", "Water", "InfirmaryKeySpawn",
    "YandereIntroPos", "GoAndResetPoint", "GetUpFromSleepPosition",
};

}  // namespace content
