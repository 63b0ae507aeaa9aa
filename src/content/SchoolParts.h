#pragma once
// What the pieces of the school builder share while one school is built: the
// scene, the layout, the materials and the markup made so far. Only the
// builder's own files include this.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/SchoolLayout.h"
#include "engine/core/Scene.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "persistence/saves/SaveType.h"

class AIRoom;
class CustomTag;
class PlayerController;
class YandereController;
class SaveObject;
class StalkPoint;
class VELK_GameManager;

namespace content::school {

/// Height of a door leaf, and of the opening the walls leave for it (units).
inline constexpr float kDoorHeight = 2.4f;
/// The shell's measures (units): walls, floor slabs, doorway tops, window sills and tops.
inline constexpr float kWallThickness = 0.2f;
inline constexpr float kSlab = 0.2f;
inline constexpr float kDoorwayHeight = 2.8f;
inline constexpr float kWindowSill = 1.0f;
inline constexpr float kWindowTop = 2.2f;

/// The materials the renderer textures by name.
struct Palette {
  Palette();
  std::shared_ptr<engine::Material> floor, hallFloor, wall, ceiling, door, locker, glass, desk, steel, board, lamp, sink, screen;
  std::shared_ptr<engine::Material> Named(const std::string& name) const;
};

struct Build {
  engine::Scene& scene;
  const SchoolLayout& layout;
  Palette palette;
  engine::Transform* structure = nullptr;
  engine::Transform* rooms = nullptr;
  engine::Transform* tiles = nullptr;
  engine::Transform* waypoints = nullptr;
  engine::Transform* stalkPoints = nullptr;
  engine::Transform* places = nullptr;
  std::map<std::string, AIRoom*> roomByName;
  std::vector<AIRoom*> roomOrder;
  std::vector<StalkPoint*> stalkPointList;
  /// On "GAMEMANAGER", made with the player.
  VELK_GameManager* gameManager = nullptr;

  engine::Vector3 At(engine::Vector2 p, int floor, float height = 0.0f) const {
    return {p.x, layout.FloorY(floor) + height, p.y};
  }
};

// --- SchoolGeometry.cpp ---
/// A material of `colour` that glows faintly with `glow`, so that a thing can be found in the dark.
std::shared_ptr<engine::Material> Glowing(const std::string& name, engine::Color colour, engine::Color glow);
/// A drawn box; solid unless `solid` is false. `centre` and `size` are in the parent's frame.
engine::GameObject* Box(Build& b, engine::Transform* parent, const std::string& name,
                        const std::shared_ptr<engine::Material>& material, engine::Vector3 centre, engine::Vector3 size,
                        bool solid = true);
/// A box whose centre is given in world space, whatever its parent's place.
engine::GameObject* BoxAtWorld(Build& b, engine::Transform* parent, const std::string& name,
                               const std::shared_ptr<engine::Material>& material, engine::Vector3 worldCentre,
                               engine::Vector3 size, bool solid = true);
/// A "Floor" tile with its CustomTag.
CustomTag* FloorTile(Build& b, engine::Transform* parent, const std::string& name, engine::Vector3 centre,
                     engine::Vector3 size, AIFloor kind);
void BuildWalls(Build& b);
void BuildStairs(Build& b, const LayoutStairs& stairs);
void BuildSlabsAndRoof(Build& b);
/// The well beside the building's end wall that a staircase climbs in: x from `x0` to `x1`, z from `z0` to `z1`.
LayoutRect StairwellOf(const LayoutStairs& stairs);
// --- SchoolVisibility.cpp ---
/// The gap a door, doorway or window leaves in a room's wall, from `low` to `high`
/// above the storey's floor, as the renderer's culling knows it.
engine::Bounds GapIn(const Build& b, const LayoutRoom& room, const LayoutOpening& opening, float low, float high);
/// The rooms, halls and stairwells as boxes, with the gaps that always stand
/// open between them (windows, doorways, the open ends of halls and stairwells);
/// the doors add their own as they are built.
void BuildVisibility(Build& b);

// --- SchoolRooms.cpp ---
/// The room with its doors, lockers, furniture, lights and the spots she uses.
void BuildRoom(Build& b, const LayoutRoom& room);

// --- SchoolMarkup.cpp ---
void BuildHallTiles(Build& b, const LayoutHall& hall);
/// A peek spot watching along `watch`, leaning out towards `lean`, with its eye point and pointer.
StalkPoint* MakeStalkPoint(Build& b, AIRoom* room, const std::string& name, engine::Vector3 at, engine::Vector3 watch,
                           engine::Vector3 lean);
void BuildHallCornerStalkPoints(Build& b, const LayoutStairs& stairs);
void BuildRoomManager(Build& b);
void BuildPlaces(Build& b);
/// The waypoint group and the stalk point group, filled from what the rooms and halls made.
void BuildGroups(Build& b);

// --- SchoolCast.cpp ---
/// The player at the chair and Kurune at her start, linked to the player and
/// the groups (so after BuildGroups), with what her mind looks up in the
/// scene: the run's game data, the sound director and her subtitle line.
void BuildPlayerAndYandere(Build& b);

// --- SchoolTutorial.cpp ---
/// The screen the level opens behind, with its start controls, freezing `player`
/// until one is used; after the game manager's HUD and her.
void BuildTutorialScreen(Build& b, PlayerController& player, YandereController& her);

// --- SchoolChair.cpp ---
/// The registry chair under the place `chair`: frame, pivot (with the chair's
/// animator), the tipping body with its seat and ropes.
void BuildRegistryChair(Build& b, engine::GameObject& chair);
/// The camera rig's sequences on the player `body` with everything they move
/// and follow, after the chair, the game manager and the places.
void BuildChairScene(Build& b, engine::GameObject& body);

// --- SchoolEscape.cpp ---
/// The way out, after the player and the places: the door-and-key placement
/// with its templates and items, the power with its lever, lamps and light
/// switches, the electric puzzle, the letters boards, the keypad and the exit door.
void BuildEscape(Build& b);

// --- SchoolTraps.cpp ---
/// The traps and hazards, after the way out (whose placement they hand the
/// glass template, the body, the head and the sink's plug to): stair tops
/// and landings, the washroom's water, the janitor's fright.
void BuildTraps(Build& b);

// --- SchoolCctv.cpp ---
/// A camera at the end of every hall, three channels and the staff room's monitors.
void BuildCctv(Build& b);

// --- SchoolHandling.cpp ---
/// What the player examines and carries, after the places and the pickup
/// templates: the note and a battery on the staff room desk, books on desks
/// of a classroom, the janitor's valve and drawer.
void PlaceHandledThings(Build& b);

// --- SchoolTexts.cpp ---
/// A name plate beside every room door, and the note texts, given to the
/// level's language manager; after the HUD, which makes that manager.
void BuildSignsAndNotes(Build& b);

// --- SchoolSaves.cpp ---
/// Marks `object` as saved in a full save under `uniqueName`.
SaveObject* MarkSaved(engine::GameObject& object, SaveType type, const std::string& uniqueName);
/// The autosave volumes and, last of the whole level so that its restore
/// follows every other Start, the save handler on "GAMEMANAGER".
void BuildSaves(Build& b);

// --- SchoolPower.cpp ---
/// The power on "GAMEMANAGER" driven by the lever, its indicator lamps, a light
/// switch over every room's lamps, the electric puzzle and the halls' own lamps.
void BuildPowerAndLights(Build& b);

}  // namespace content::school
