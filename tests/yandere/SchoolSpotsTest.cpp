// Every spot the level gives her to stand on lies where she can stand there:
// on the navigation mesh, on the right side of its room's walls, and reachable
// from where she starts in the hall. Spots she uses from inside a room lie in
// it; spots in front of a door, outside it and in front of its windows lie
// out of it. The spot inside a locker is where the player hides, not where she
// stands, so it is left out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SchoolFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavigationSystem.h"
#include "yandere/ai/RandomSpawner.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereRoles.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/Waypoint.h"

using namespace engine;
using schooltest::School;

namespace {

/// Interaction spots of a locker she stands at: in front of it and beside it.
constexpr size_t kLockerStandingSpots = 2;
/// How far a spot may lie from the mesh point under it (units).
constexpr float kOnMesh = 0.25f;

struct Spot {
  std::string what;
  Vector3 at;
  bool inside;  // in the room, or out of it
};

void AddSpot(std::vector<Spot>& spots, const std::string& what, const Transform* at, bool inside) {
  if (at) spots.push_back({what, at->position(), inside});
}

std::vector<Spot> SpotsOf(const AIRoom& room) {
  std::vector<Spot> spots;
  const std::string name = room.roomName + " ";
  for (const auto& locker : room.lockers) {
    for (size_t i = 0; locker && i < kLockerStandingSpots && i < locker->pointsOfInteraction.size(); ++i)
      if (locker->pointsOfInteraction[i])
        AddSpot(spots, name + locker->gameObject()->name() + " spot " + std::to_string(i),
                locker->pointsOfInteraction[i]->transform(), true);
  }
  for (const auto& door : room.door) {
    if (!door || door->pointsOfInteraction.size() < 2) continue;
    AddSpot(spots, name + door->gameObject()->name() + " outside", door->pointsOfInteraction[0]->transform(), false);
    AddSpot(spots, name + door->gameObject()->name() + " inside", door->pointsOfInteraction[1]->transform(), true);
  }
  if (room.lightSwitch && !room.lightSwitch->pointsOfInteraction.empty())
    AddSpot(spots, name + "light switch", room.lightSwitch->pointsOfInteraction[0]->transform(), true);
  for (size_t i = 0; i < room.pointsForWaitingPlayer.size(); ++i)
    AddSpot(spots, name + "waiting spot " + std::to_string(i), room.pointsForWaitingPlayer[i].get(), i != 0);
  for (size_t i = 0; i < room.pointsForWaitingInside.size(); ++i)
    AddSpot(spots, name + "inside waiting spot " + std::to_string(i), room.pointsForWaitingInside[i].get(), true);
  for (size_t i = 0; i < room.windowsPositions.size(); ++i)
    AddSpot(spots, name + "window spot " + std::to_string(i), room.windowsPositions[i].get(), false);
  return spots;
}

TEST_F(School, EverySpotSheStandsAtIsOnTheMeshOnItsSideOfTheRoomAndReachableFromTheHall) {
  const NavMesh& mesh = engine.System<NavigationSystem>().navMesh();
  ASSERT_TRUE(mesh.isBaked());
  auto* her = engine.FindObjectOfType<YandereController>();
  ASSERT_NE(her, nullptr);
  const Vector3 start = her->transform()->position();
  int checked = 0;
  for (AIRoom* room : Rooms()) {
    const content::LayoutRoom* walls = layout.FindRoom(room->roomName);
    ASSERT_NE(walls, nullptr) << room->roomName;
    for (const Spot& spot : SpotsOf(*room)) {
      SCOPED_TRACE(spot.what);
      ++checked;
      NavMeshHit hit;
      ASSERT_TRUE(mesh.SamplePosition(spot.at, hit, 1.0f, NavMesh::AllAreas)) << "no mesh near it";
      EXPECT_LT(Vec3::Distance({hit.position.x, 0, hit.position.z}, {spot.at.x, 0, spot.at.z}), kOnMesh)
          << "off the mesh at " << spot.at.x << ", " << spot.at.z;
      const bool inRoom = walls->rect.Contains({spot.at.x, spot.at.z}) &&
                          std::abs(spot.at.y - layout.FloorY(walls->floor)) < 1.0f;
      EXPECT_EQ(inRoom, spot.inside) << (spot.inside ? "outside its room" : "inside the room") << " at " << spot.at.x
                                     << ", " << spot.at.z;
      NavMeshPath path;
      mesh.CalculatePath(start, hit.position, NavMesh::AllAreas, path);
      EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << "not reachable from the hall";
    }
  }
  EXPECT_GT(checked, 200);
}

// She faces a door from outside, and a light switch, along the reverse of the
// spot's forward: each spot 0 is turned away from what she uses there.
TEST_F(School, SpotZeroOfEveryDoorAndLightSwitchLooksAwayFromIt) {
  for (AIRoom* room : Rooms()) {
    std::vector<const AIInteractibleObject*> used(room->door.begin(), room->door.end());
    used.push_back(room->lightSwitch.get());
    for (const AIInteractibleObject* object : used) {
      if (!object || object->pointsOfInteraction.empty()) continue;
      SCOPED_TRACE(room->roomName + " " + object->gameObject()->name());
      const Transform* spot = object->pointsOfInteraction[0]->transform();
      Vector3 away = spot->position() - object->transform()->position();
      away.y = 0.0f;
      EXPECT_GT(glm::dot(Vec3::Normalized(away), spot->forward()), 0.9f);
    }
  }
}

}  // namespace

namespace {

/// The spots of her power cut, key theft and hide-and-seek: each room's centre
/// point, the doorway of each locker she crouches in, the power lever's spot
/// and the hide-and-seek spot of each of her starts.
std::vector<Spot> HidingSpots(const std::vector<AIRoom*>& rooms, const Engine& engine) {
  std::vector<Spot> spots;
  for (const AIRoom* room : rooms) {
    if (room->roomPoint) AddSpot(spots, room->roomName + " room point", room->roomPoint->transform(), true);
    for (const auto& locker : room->lockers)
      if (locker && locker->pointsOfInteraction.size() > 2 && locker->pointsOfInteraction[2])
        AddSpot(spots, room->roomName + " " + locker->gameObject()->name() + " doorway",
                locker->pointsOfInteraction[2]->transform(), true);
  }
  if (const auto* keys = engine.FindObjectOfType<DoorKeyManagerRole>(); keys && keys->PowerSwitch())
    for (const auto& spot : keys->PowerSwitch()->pointsOfInteraction)
      AddSpot(spots, "power lever spot", spot->transform(), true);
  if (const auto* spawner = engine.FindObjectOfType<RandomSpawner>())
    for (const auto& spot : spawner->hideAndSeekPos) AddSpot(spots, "hide-and-seek spot", spot.get(), false);
  return spots;
}

}  // namespace

TEST_F(School, EverySpotOfHerPowerCutKeyTheftAndHideAndSeekIsOnTheMeshAndReachable) {
  const NavMesh& mesh = engine.System<NavigationSystem>().navMesh();
  ASSERT_TRUE(mesh.isBaked());
  auto* her = engine.FindObjectOfType<YandereController>();
  ASSERT_NE(her, nullptr);
  const auto* spawner = engine.FindObjectOfType<RandomSpawner>();
  ASSERT_NE(spawner, nullptr);
  EXPECT_EQ(spawner->hideAndSeekPos.size(), spawner->randomPositions.size()) << "one spot per start";
  EXPECT_EQ(her->settings.spawner.get(), spawner);
  const std::vector<Spot> spots = HidingSpots(Rooms(), engine);
  for (const Spot& spot : spots) {
    SCOPED_TRACE(spot.what);
    NavMeshHit hit;
    ASSERT_TRUE(mesh.SamplePosition(spot.at, hit, 1.0f, NavMesh::AllAreas)) << "no mesh near it";
    EXPECT_LT(Vec3::Distance({hit.position.x, 0, hit.position.z}, {spot.at.x, 0, spot.at.z}), kOnMesh)
        << "off the mesh at " << spot.at.x << ", " << spot.at.z;
    NavMeshPath path;
    mesh.CalculatePath(her->transform()->position(), hit.position, NavMesh::AllAreas, path);
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete) << "not reachable from the hall";
  }
  EXPECT_GT(spots.size(), 50u);
}
