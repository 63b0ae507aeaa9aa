// A headless walk: the player leaves the chair and walks along the navigation
// mesh's paths into every room of the school in turn, doors unlocked and standing open,
// and the room and light set the floor tiles report are printed at each step.
#include <gtest/gtest.h>

#include <cstdio>

#include "SchoolFixture.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/CharacterController.h"
#include "interaction/DynamicObject.h"
#include "player/footsteps/Footsteps.h"
#include "yandere/ai/YandereController.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoomManager.h"
#include "yandere/markup/Waypoint.h"

using namespace engine;
using schooltest::School;

namespace {

constexpr float kWalkSpeed = 4.0f;
constexpr float kReach = 0.3f;
/// Game seconds allowed for one leg before the walk counts as stuck.
constexpr float kLegSeconds = 60.0f;

/// The last wall the body ran into, for the message when the walk is stuck.
struct BumpLog : public Component {
  std::string last;
  void OnControllerColliderHit(const ControllerColliderHit& hit) override {
    if (hit.normal.y < 0.5f) last = hit.gameObject()->name();
  }
};

struct Walker {
  Engine& engine;
  CharacterController& body;
  Footsteps& steps;
  std::string lastReport;

  std::string Where() const {
    const AIRoom* room = steps.currentRoom.get();
    const int set = AIRoomManager::instance ? AIRoomManager::instance->currentSetIndex : -1;
    return std::string(room ? room->roomName : "(hall)") + ", light set " + std::to_string(set);
  }

  void Report(const std::string& leg) {
    const std::string where = Where();
    if (where == lastReport) return;
    lastReport = where;
    std::printf("  %-10s now in %s\n", leg.c_str(), where.c_str());
  }

  /// Walks the corners of a path; false when a corner is not reached in time.
  bool Follow(const NavMeshPath& path, const std::string& leg) {
    for (const Vector3& corner : path.corners) {
      float spent = 0.0f;
      while (true) {
        const Vector3 at = body.transform()->position();
        Vector3 flat{corner.x - at.x, 0.0f, corner.z - at.z};
        const float distance = Vec3::Magnitude(flat);
        if (distance < kReach) break;
        const float dt = engine.time().deltaTime() > 0 ? engine.time().deltaTime() : 1.0f / 60.0f;
        body.Move(flat * (std::min(distance, kWalkSpeed * dt) / distance));
        engine.Frame();
        Report(leg);
        spent += dt;
        if (spent > kLegSeconds) return false;
      }
    }
    return true;
  }
};

TEST_F(School, ThePlayerWalksIntoEveryRoomAndTheFloorTilesFollow) {
  // The building itself is walked here; she sleeps through it.
  SkipOpening();
  engine.FindObjectOfType<YandereController>()->isActive = false;
  for (AIInteractibleObject* marker : engine.FindObjectsOfType<AIInteractibleObject>()) {
    if (marker->name().find("door") == std::string::npos || !marker->dynamicObj) continue;
    marker->dynamicObj->UnlockDoor();  // the walk is about the rooms, not their keys
    marker->dynamicObj->UseObject(false);
  }
  engine.RunSeconds(1.5f);  // the doors swing open; the player settles on the staff room floor

  GameObject* player = engine.Find("FPSPLAYER");
  ASSERT_NE(player, nullptr);
  auto* body = player->GetComponent<CharacterController>();
  auto* steps = player->GetComponent<Footsteps>();
  ASSERT_NE(body, nullptr);
  ASSERT_NE(steps, nullptr);
  ASSERT_TRUE(steps->currentRoom) << "the player wakes in the staff room";
  EXPECT_EQ(steps->currentRoom->roomType, RoomType::StaffRoom);

  const NavMesh& mesh = engine.System<NavigationSystem>().navMesh();
  ASSERT_TRUE(mesh.isBaked());
  auto* bumps = player->AddComponent<BumpLog>();
  Walker walker{engine, *body, *steps, {}};
  std::printf("start: %s\n", walker.Where().c_str());
  for (AIRoom* room : Rooms()) {
    const Vector3 target = room->roomPoint->transform()->position();
    NavMeshPath path;
    const Vector3 feet = body->transform()->position() - Vector3(0, 1.0f, 0);
    ASSERT_TRUE(mesh.CalculatePath(feet, target, NavMesh::AllAreas, path)) << room->roomName;
    ASSERT_EQ(path.status, NavMeshPathStatus::PathComplete) << room->roomName;
    std::printf("to %s (%.0f units)\n", room->roomName.c_str(), path.length());
    ASSERT_TRUE(walker.Follow(path, room->roomName)) << "stuck on the way to " << room->roomName << " at "
                                                     << body->transform()->position().x << ", "
                                                     << body->transform()->position().z << " against " << bumps->last;
    engine.RunFrames(3);
    walker.Report(room->roomName);
    ASSERT_TRUE(steps->currentRoom) << "arrived in " << room->roomName << " but the tiles say the hall";
    EXPECT_EQ(steps->currentRoom->roomName, room->roomName);
    EXPECT_TRUE(room->playerInRoom) << room->roomName;
  }
}

}  // namespace
