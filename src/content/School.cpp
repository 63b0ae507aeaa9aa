#include "content/School.h"

#include "content/SchoolHandLights.h"
#include "content/SchoolNavigation.h"
#include "content/SchoolParts.h"
#include "content/SchoolWeapon.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Resources.h"
#include "persistence/saves/LayoutDraw.h"

namespace content {

void BuildSchool(engine::Scene& scene) {
  engine::Engine& engine = *scene.engine();
  const auto file = engine.System<engine::Resources>().root() / kSchoolLayoutFile;
  SchoolLayoutLoad load = LoadSchoolLayout(file);
  if (!load.layout) {
    scene.FailBuild("The school was not built: " + load.error);
    return;
  }
  BuildSchoolFrom(scene, *load.layout);
}

void BuildSchoolFrom(engine::Scene& scene, const SchoolLayout& layout) {
  engine::Engine& engine = *scene.engine();
  // Every marker is wired before any of them wakes: the room manager switches
  // its first light set on creation and must find every room's lamps.
  engine::Engine::BuildScope scope(engine);
  // First of all, so that a loaded game sets the random source back before anything draws.
  scene.CreateGameObject("LayoutDraw")->AddComponent<LayoutDraw>();
  engine::RenderWorld& world = engine.System<engine::RenderWorld>();
  world.fog = {true, engine::FogMode::Linear, {0.02f, 0.025f, 0.04f, 1}, 4.0f, 22.0f, 0.01f};
  world.ambientLight = {0.04f, 0.045f, 0.07f, 1};

  // Before anything wakes: the inventory looks its drop templates up on creation.
  RegisterPickupTemplates(engine);
  school::Build b{scene, layout, {}};
  b.structure = scene.CreateGameObject("Structure")->transform();
  b.rooms = scene.CreateGameObject("Rooms")->transform();
  b.tiles = scene.CreateGameObject("FloorTiles")->transform();
  b.waypoints = scene.CreateGameObject("Waypoints")->transform();
  b.stalkPoints = scene.CreateGameObject("StalkPoints")->transform();
  b.places = scene.CreateGameObject("Places")->transform();

  for (const LayoutRoom& room : layout.rooms) school::BuildRoom(b, room);
  for (const LayoutHall& hall : layout.halls) school::BuildHallTiles(b, hall);
  school::BuildWalls(b);
  for (const LayoutStairs& stairs : layout.stairs) {
    school::BuildStairs(b, stairs);
    school::BuildHallCornerStalkPoints(b, stairs);
  }
  school::BuildSlabsAndRoof(b);
  school::BuildVisibility(b);
  school::BuildPlaces(b);
  school::PlacePickups(b);
  school::PlaceHandledThings(b);
  school::BuildRoomManager(b);
  school::BuildGroups(b);
  school::BuildPlayerAndYandere(b);
  school::BuildWeapon(b);
  school::BuildSignsAndNotes(b);
  school::BuildEscape(b);
  school::BuildTraps(b);
  school::BuildCctv(b);
  // Last, so that it wakes after every collider of the level exists.
  scene.CreateGameObject("Navigation")->AddComponent<SchoolNavigation>();
  school::BuildSaves(b);
  engine::Log::Info("School built: " + std::to_string(layout.rooms.size()) + " rooms, " +
                    std::to_string(b.stalkPointList.size()) + " stalk points");
}

}  // namespace content
