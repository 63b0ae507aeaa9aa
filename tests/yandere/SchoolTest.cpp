/*
 * Checks the assembled school against what the play relies on, from single objects up to the whole
 * building. The tests take the rooms and the layout from the School fixture and compare the
 * scene's markers with them: room contents, floor tiles, doors and lockers, patrol and stalk
 * points, the navigation mesh, and where the furnishings stand. An ASSERT guards a pointer or
 * index that later lines use, while an EXPECT lets the loop go on, so one run can report several
 * bad objects. Totals checked after a loop keep it from passing because it met nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "SchoolFixture.h"
#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "interaction/DynamicNode.h"
#include "interaction/DynamicObject.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoomManager.h"
#include "yandere/markup/CustomTag.h"
#include "yandere/markup/KeyPointsInRoom.h"
#include "yandere/markup/StalkPoint.h"
#include "yandere/markup/StalkPointGroup.h"
#include "yandere/markup/Waypoint.h"
#include "yandere/markup/WaypointGroup.h"

using namespace engine;
using schooltest::School;

namespace {

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// Picks doors by object name alone, case-sensitively, so a door whose name lacks "door" drops out
// of both tests that use this list. Lockers stay out because their markers are named "locker".
std::vector<AIInteractibleObject*> Doors(const Engine& engine) {
  std::vector<AIInteractibleObject*> doors;
  for (AIInteractibleObject* marker : engine.FindObjectsOfType<AIInteractibleObject>()) {
    if (Contains(marker->name(), "door")) doors.push_back(marker);
  }
  return doors;
}

TEST_F(School, HoldsTheRoomsLockersAndLightSetsThePlayNeeds) {
  for (const char* name : {"A1", "A2", "A3", "B1", "B2", "B3", "C1", "C2", "C3", "D1", "D2", "D3", "Exit", "Infirmary",
                           "Library", "Meeting", "Cafeteria", "Cooking", "Storage", "Main"}) {
    EXPECT_NE(Room(name), nullptr) << name;
  }
  // Scans the rooms afresh on each call and may return an empty list, so indexing the result with
  // [0] is valid only after a size check such as the ones on StaffRoom and Infirmary below.
  auto ofType = [&](RoomType type) {
    std::vector<AIRoom*> found;
    for (AIRoom* room : Rooms()) {
      if (room->roomType == type) found.push_back(room);
    }
    return found;
  };
  EXPECT_GE(ofType(RoomType::ClassRoom).size(), 4u);
  ASSERT_EQ(ofType(RoomType::StaffRoom).size(), 1u);
  // Checked apart from the loop that follows, which would pass without testing anything if there
  // were no utility room.
  EXPECT_FALSE(ofType(RoomType::UtilityRoom).empty());
  for (AIRoom* room : ofType(RoomType::UtilityRoom)) EXPECT_FALSE(room->keySpawnPoints.empty()) << room->roomName;
  ASSERT_EQ(ofType(RoomType::Infirmary).size(), 1u);
  EXPECT_GE(ofType(RoomType::Infirmary)[0]->keySpawnPoints.size(), 3u);

  for (AIRoom* room : ofType(RoomType::ClassRoom)) {
    // Seven is the least that makes index 6 valid on the next line. That seventh key point must
    // hang under a cabinet whose second child carries the DynamicObject, hence the check for two
    // children before GetChild(1).
    ASSERT_GE(room->keySpawnPoints.size(), 7u) << room->roomName;
    Transform* cabinet = room->keySpawnPoints[6]->parent();
    ASSERT_NE(cabinet, nullptr);
    ASSERT_GE(cabinet->childCount(), 2) << room->roomName;
    EXPECT_NE(cabinet->GetChild(1)->gameObject()->GetComponent<DynamicObject>(), nullptr) << room->roomName;
    EXPECT_EQ(room->door.size(), 2u) << room->roomName << " has two doors";
    EXPECT_FALSE(room->windowsPositions.empty()) << room->roomName;
  }
  for (AIRoom* room : Rooms()) {
    EXPECT_TRUE(room->roomPoint) << room->roomName;
    EXPECT_TRUE(room->pointToDrag) << room->roomName;
    // The order of the three matters too: the spots test expects index 0 to lie outside the room
    // and the others inside it.
    EXPECT_EQ(room->pointsForWaitingPlayer.size(), 3u) << room->roomName;
    EXPECT_FALSE(room->pointsForWaitingInside.empty()) << room->roomName;
    EXPECT_FALSE(room->lights.empty()) << room->roomName;
    EXPECT_TRUE(room->lightSwitch) << room->roomName;
  }

  AIRoom* main = Room("Main");
  EXPECT_GE(main->lockers.size(), 6u);
  AIRoomManager* manager = AIRoomManager::instance;
  ASSERT_NE(manager, nullptr);
  EXPECT_GE(manager->roomsSets.size(), 13u);
  EXPECT_EQ(manager->currentSetIndex, AIRoomManager::kStartSet);
  EXPECT_TRUE(ofType(RoomType::StaffRoom)[0]->AllowLights()) << "the player wakes in a lit staff room";
}

TEST_F(School, EveryFloorObjectIsATileAndEveryTileInARoomHasThatRoom) {
  std::vector<GameObject*> floors = engine.FindGameObjectsWithTag(CustomTag::kFloorTag);
  ASSERT_GT(floors.size(), 100u);
  // A set, so that many tiles sharing a light set count once; the total below is the number of
  // distinct indices.
  std::set<int> lightSets;
  int windowTiles = 0, dragTiles = 0, exitTiles = 0, startTiles = 0, cameraTiles = 0;
  for (GameObject* floor : floors) {
    CustomTag* tile = floor->GetComponent<CustomTag>();
    ASSERT_NE(tile, nullptr) << floor->name();
    lightSets.insert(tile->lightSetIndex);
    // Each comparison adds 0 or 1. A window tile counts only if it is also marked as lying outside
    // the room.
    windowTiles += tile->tileFlag == TileFlag::Window && tile->outSideOfRoom;
    dragTiles += tile->tileFlag == TileFlag::Drag;
    exitTiles += tile->tileFlag == TileFlag::Exit;
    startTiles += tile->Tag == CustomTag::kStartTag;
    // Tag 0 counts as a camera tile; only negative values are left out.
    cameraTiles += tile->cameraRecordTag >= 0;
    if (tile->aiFloorType == AIFloor::Hall) {
      EXPECT_FALSE(tile->Tag.empty()) << floor->name() << " names its hall";
    }
    if (tile->aiFloorType == AIFloor::Locker) {
      EXPECT_TRUE(tile->locker) << floor->name();
    }
    const Vector3 at = floor->transform()->position();
    for (const content::LayoutRoom& room : layout.rooms) {
      const float y = layout.FloorY(room.floor);
      // The height band keeps tiles of other storeys out: for a room whose floor is at y = 4, only
      // tiles from 3.5 to 5 are compared. Without it, rooms stacked above one another would claim
      // each other's tiles.
      if (at.y < y - 0.5f || at.y > y + 1.0f || !room.rect.Contains({at.x, at.z}, 0.15f)) continue;
      ASSERT_TRUE(tile->room) << floor->name() << " lies in " << room.name;
      EXPECT_EQ(tile->room->roomName, room.name) << floor->name();
    }
  }
  EXPECT_GE(lightSets.size(), 13u);
  EXPECT_GT(windowTiles, 0);
  EXPECT_GT(dragTiles, 0);
  EXPECT_GT(exitTiles, 0);
  EXPECT_EQ(startTiles, 1);
  EXPECT_GT(cameraTiles, 0);
}

TEST_F(School, DoorsAndLockersCarryTheirSpotsClipsAndNodes) {
  const auto doors = Doors(engine);
  ASSERT_GT(doors.size(), 30u);
  int glass = 0;
  for (AIInteractibleObject* door : doors) {
    EXPECT_EQ(door->pointsOfInteraction.size(), 2u) << door->name();
    ASSERT_TRUE(door->dynamicObj) << door->name();
    ASSERT_TRUE(door->dynamicObj->m_Animation) << door->name();
    // A door she kicks open hits the player before it counts as open (which ends her kick).
    const engine::AnimationState* opening = (*door->dynamicObj->m_Animation)[door->dynamicObj->useAnim];
    ASSERT_TRUE(opening) << door->name();
    const auto& events = opening->clip()->events();
    // Gives the event's time in the clip, or -1 when the clip has no such event.
    const auto at = [&](const char* name) {
      const auto found = std::find_if(events.begin(), events.end(), [&](const auto& e) { return e.functionName == name; });
      return found == events.end() ? -1.0f : found->time;
    };
    // Both checks are needed. With no slam event the time is -1, which would pass as earlier than
    // an opening at 0.5; with no open event, a slam at 0.2 is not less than -1 and the second
    // check fails.
    EXPECT_GE(at("SlamOpenDoorEvent"), 0.0f) << door->name();
    EXPECT_LT(at("SlamOpenDoorEvent"), at("DoorOpenEvent")) << door->name();
    EXPECT_TRUE(door->room) << door->name();
    ASSERT_EQ(door->childrenNodes.size(), 2u) << door->name();
    // Exactly one of the two nodes must be the side node; two alike fail whichever kind they are.
    EXPECT_NE(door->childrenNodes[0]->isSide, door->childrenNodes[1]->isSide) << door->name();
    glass += door->glassWindow ? 1 : 0;
  }
  EXPECT_GT(glass, 0);
  for (AIInteractibleObject* marker : engine.FindObjectsOfType<AIInteractibleObject>()) {
    if (!marker->isLocker) continue;
    EXPECT_EQ(marker->name(), "locker");
    // The spots are used by index elsewhere: 0 and 1 are where she stands at the locker, 2 is its
    // doorway.
    EXPECT_EQ(marker->pointsOfInteraction.size(), 3u);
    EXPECT_TRUE(marker->dynamicObj);
  }
  GameObject* power = engine.Find("powerswitch");
  ASSERT_NE(power, nullptr);
  EXPECT_TRUE(power->GetComponent<AIInteractibleObject>()->powerSwitch);
  EXPECT_EQ(power->GetComponent<AIInteractibleObject>()->room->roomName, "Storage");
}

TEST_F(School, WaypointsCoverEveryRoomAndStalkPointsHaveTheirParts) {
  auto* group = engine.FindObjectOfType<WaypointGroup>();
  ASSERT_NE(group, nullptr);
  // Collected by name, so several waypoints in one room count once. The size can equal the number
  // of rooms only if room names are unique.
  std::set<std::string> roomsCovered;
  for (const auto& point : group->Waypoints) {
    auto* waypoint = point->gameObject()->GetComponent<Waypoint>();
    ASSERT_NE(waypoint, nullptr);
    if (waypoint->type == WayPointType::Room) roomsCovered.insert(waypoint->room->roomName);
  }
  EXPECT_EQ(roomsCovered.size(), Rooms().size());

  auto* stalk = engine.FindObjectOfType<StalkPointGroup>();
  ASSERT_NE(stalk, nullptr);
  ASSERT_GE(stalk->StalkPoints.size(), Rooms().size());
  int right = 0;
  for (const auto& point : stalk->StalkPoints) {
    EXPECT_TRUE(point->midPoint) << point->name();
    EXPECT_TRUE(point->pointer) << point->name();
    EXPECT_FALSE(point->hideBackStalkPoint.empty()) << point->name();
    // Ties the stored middle point to the object's present height, so a stalk point moved without
    // updating stalkMid fails here.
    EXPECT_FLOAT_EQ(point->stalkMid.y, point->transform()->position().y + StalkPoint::kEyeHeight);
    right += point->LeansRight();
  }
  EXPECT_GT(right, 0);
}

TEST_F(School, TheNavigationMeshReachesEveryRoomAndTheSpotsAtItsDoorsAndSwitch) {
  NavigationSystem& navigation = engine.System<NavigationSystem>();
  // Baked within the test because the report, with its link counts and dropped links, comes from
  // this call. The mesh is fetched afterwards, so the queries below run on the new bake.
  const NavMeshBakeReport report = navigation.BakeScene();
  ASSERT_TRUE(report.ok);
  std::printf("school bake: %.3f s, %d tiles, %d polygons, %d table links (%zu dropped)\n", report.seconds,
              report.tiles, report.polygons, report.linksAttached, report.droppedLinks.size());
  EXPECT_TRUE(report.droppedLinks.empty());
  EXPECT_GE(report.linksAttached, 10);
  const NavMesh& mesh = navigation.navMesh();
  // Paths start 1.2 units along x from the chair. The layout must have a place named "Chair", as
  // the result is used unchecked.
  const Vector3 start = layout.FindPlace("Chair")->at + Vector3(1.2f, 0, 0);
  for (AIRoom* room : Rooms()) {
    NavMeshPath path;
    const Vector3 target = room->roomPoint->transform()->position();
    ASSERT_TRUE(mesh.CalculatePath(start, target, NavMesh::AllAreas, path)) << room->roomName;
    // Finding a path is not enough, since it may be partial. The status must be complete and the
    // last corner must end within half a unit of the room point.
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << room->roomName;
    EXPECT_LT(Vec3::Distance(path.corners.back(), target), 0.5f) << room->roomName;
  }
  for (const auto& point : engine.FindObjectOfType<StalkPointGroup>()->StalkPoints) {
    NavMeshHit hit;
    EXPECT_TRUE(mesh.SamplePosition(point->transform()->position(), hit, 0.6f, NavMesh::AllAreas)) << point->name();
  }
  std::vector<AIInteractibleObject*> used = Doors(engine);
  for (AIRoom* room : Rooms()) {
    ASSERT_TRUE(room->lightSwitch) << room->roomName;
    // An empty list would make the spot loop below run zero times for this switch and hide the
    // lack.
    EXPECT_FALSE(room->lightSwitch->pointsOfInteraction.empty()) << room->roomName << " has no spot at its switch";
    used.push_back(room->lightSwitch.get());
  }
  for (AIInteractibleObject* object : used) {
    for (const auto& spot : object->pointsOfInteraction) {
      NavMeshHit hit;
      // Passes when there is mesh within 0.5 units of the spot, so a spot 0.3 off the mesh is
      // still accepted here; the stalk points above get 0.6.
      EXPECT_TRUE(mesh.SamplePosition(spot->transform()->position(), hit, 0.5f, NavMesh::AllAreas))
          << object->room->roomName << " " << object->name() << " " << spot->name();
    }
  }
}

}  // namespace

// Starts from the layout's rooms rather than the scene's, so a room that was planned but has no
// AIRoom of that name fails as well.
TEST_F(School, EveryRoomsLampsShelvesBoardAndSwitchStandInsideThatRoom) {
  int checked = 0;
  for (const content::LayoutRoom& layoutRoom : layout.rooms) {
    AIRoom* room = nullptr;
    for (AIRoom* candidate : engine.FindObjectsOfType<AIRoom>(true)) {
      if (candidate->roomName == layoutRoom.name) room = candidate;
    }
    ASSERT_NE(room, nullptr) << layoutRoom.name;
    room->gameObject()->VisitHierarchy(true, [&](const GameObject& part) {
      const std::string& name = part.name();
      // rfind with position 0 tests for a prefix. The trailing space is part of it: "Shelf 2"
      // matches, while "Shelf" alone or "Old Shelf 2" does not.
      bool placed = name == "Lamp" || name == "switch" || name.rfind("Shelf ", 0) == 0 || name.rfind("LettersBoard ", 0) == 0;
      // Parts with other names are not judged themselves, but returning true lets the visit go on
      // to what hangs below them.
      if (!placed) return true;
      const Vector3 at = part.transform()->position();
      EXPECT_TRUE(layoutRoom.rect.Contains({at.x, at.z}, -0.3f))
          << name << " of " << layoutRoom.name << " stands at " << at.x << ", " << at.z;
      const float floorY = layout.FloorY(layoutRoom.floor);
      EXPECT_GE(at.y, floorY) << name << " of " << layoutRoom.name;
      // Together with the check above, this holds the part to its own storey: with a floor at 4
      // and a storey height of 3.5, y must lie from 4 to 7.5.
      EXPECT_LE(at.y, floorY + layout.storeyHeight) << name << " of " << layoutRoom.name;
      ++checked;
      return false;
    });
  }
  // Guards the name matching: if the parts were renamed, the visits would check nothing and pass
  // without this.
  EXPECT_GT(checked, 60);
}
