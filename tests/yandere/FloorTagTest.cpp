/*
 * Checks how Footsteps turns the floor tile under the player into state: the current room and
 * locker, the player's hidden flag and the manager's light set. Each test builds tiles carrying a
 * CustomTag and hands them to UpdateFloorTag in walking order, without physics. The order matters,
 * because the result depends on the kind of the previous tile as well as on the new one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "player/body/PlayerController.h"
#include "player/footsteps/Footsteps.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"
#include "yandere/markup/AIRoomManager.h"
#include "yandere/markup/CustomTag.h"

using namespace engine;

namespace {

// Two rooms with a locker in the first, a hall between them, and a light set
// per room plus the thirteen the manager expects.
struct FloorTags : ::testing::Test {
  Engine engine;
  AIRoomManager* manager = nullptr;
  AIRoom* roomA = nullptr;
  AIRoom* roomB = nullptr;
  AIInteractibleObject* locker = nullptr;
  PlayerController* player = nullptr;
  Footsteps* footsteps = nullptr;

  FloorTags() {
    // Objects made inside the scope are wired up before their components wake, so the manager
    // already has its light sets and the locker its room.
    Engine::BuildScope scope(engine);
    manager = engine.CreateGameObject("AIRoomManager")->AddComponent<AIRoomManager>();
    manager->roomsSets.resize(13);
    roomA = MakeRoom("A1");
    roomB = MakeRoom("A2");
    locker = engine.CreateGameObject("locker")->AddComponent<AIInteractibleObject>();
    locker->room = roomA;
    GameObject* body = engine.CreateGameObject("FPSPLAYER");
    player = body->AddComponent<PlayerController>();
    footsteps = body->AddComponent<Footsteps>();
  }

  AIRoom* MakeRoom(const std::string& name) {
    auto* room = engine.CreateGameObject(name)->AddComponent<AIRoom>();
    room->roomName = name;
    return room;
  }

  GameObject* Tile(AIFloor kind, AIRoom* room = nullptr, int lightSet = -1) {
    GameObject* object = engine.CreateGameObject("tile");
    object->setTag(CustomTag::kFloorTag);
    auto* tag = object->AddComponent<CustomTag>();
    tag->aiFloorType = kind;
    tag->room = room;
    tag->lightSetIndex = lightSet;
    // Only a locker tile carries the locker, which is where Footsteps gets currentLocker from.
    if (kind == AIFloor::Locker) tag->locker = locker;
    return object;
  }

  void Step(GameObject* tile) { footsteps->UpdateFloorTag(*tile); }
};

TEST_F(FloorTags, StartingInARoomPutsThePlayerInIt) {
  Step(Tile(AIFloor::Room, roomA, 3));
  EXPECT_TRUE(roomA->playerInRoom);
  EXPECT_EQ(footsteps->currentRoom.get(), roomA);
  EXPECT_EQ(manager->currentSetIndex, 3);
  EXPECT_FALSE(player->isInLocker);
}

TEST_F(FloorTags, ATileOfTheSameKindSwitchesItsLightSetButKeepsTheRoom) {
  Step(Tile(AIFloor::Room, roomA, 1));
  // Both tiles are of kind Room, so the room change is not taken up even though this one names
  // roomB; the light set goes from 1 to 2 all the same.
  GameObject* next = Tile(AIFloor::Room, roomB, 2);
  Step(next);
  EXPECT_EQ(manager->currentSetIndex, 2);
  EXPECT_EQ(footsteps->currentRoom.get(), roomA);
  EXPECT_TRUE(roomA->playerInRoom);
  EXPECT_FALSE(roomB->playerInRoom);
  EXPECT_EQ(footsteps->lastFloor.get(), next) << "the new tile is the last floor either way";
}

TEST_F(FloorTags, ALockerTileHidesThePlayerAndTheHallLetsThemOut) {
  Step(Tile(AIFloor::Room, roomA));
  Step(Tile(AIFloor::Locker, roomA));
  EXPECT_TRUE(player->isInLocker);
  EXPECT_EQ(footsteps->currentLocker.get(), locker);
  EXPECT_EQ(footsteps->currentRoom.get(), roomA);

  // Stepping back onto a room tile already ends the hiding and clears the locker. The hall tile
  // after it is what empties the room.
  Step(Tile(AIFloor::Room, roomA));
  EXPECT_FALSE(player->isInLocker);
  EXPECT_EQ(footsteps->currentLocker.get(), nullptr);

  Step(Tile(AIFloor::Hall, nullptr, 5));
  EXPECT_FALSE(roomA->playerInRoom);
  EXPECT_EQ(footsteps->currentRoom.get(), nullptr);
  EXPECT_EQ(manager->currentSetIndex, 5);
}

TEST_F(FloorTags, FromHallToCorridorTheRoomStaysClearedAndNothingBreaks) {
  // Neither of the first two tiles has a room to leave, so currentRoom is null while they are
  // handled.
  Step(Tile(AIFloor::Hall));
  Step(Tile(AIFloor::Normal));
  Step(Tile(AIFloor::Room, roomB));
  EXPECT_EQ(footsteps->currentRoom.get(), roomB);
  Step(Tile(AIFloor::Normal));
  EXPECT_FALSE(roomB->playerInRoom);
  EXPECT_EQ(footsteps->currentRoom.get(), nullptr);
}

TEST_F(FloorTags, WallsAreIgnoredAndAnUntaggedFloorIsReportedOnce) {
  Step(Tile(AIFloor::Room, roomA));
  // The wall has no floor tag, so it must not count as leaving the room.
  GameObject* wall = engine.CreateGameObject("Wall");
  Step(wall);
  EXPECT_EQ(footsteps->currentRoom.get(), roomA);

  LogCapture log;
  GameObject* bare = engine.CreateGameObject("BareFloor");
  bare->setTag(CustomTag::kFloorTag);
  Step(bare);
  // The second step on the same object must not log again, or standing there would flood the log.
  Step(bare);
  EXPECT_EQ(log.Count("BareFloor is tagged \"Floor\" but has no CustomTag"), 1);
  EXPECT_EQ(footsteps->currentRoom.get(), roomA);
  EXPECT_TRUE(roomA->playerInRoom);
}

}  // namespace
