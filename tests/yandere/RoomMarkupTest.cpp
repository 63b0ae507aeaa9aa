/*
 * Builds small scenes in a bare Engine and checks the markup that a level gives her: rooms and
 * their lockers, light sets, waypoints, stalk points, doors, the dead body and the spawner. Where
 * a component reads its links on creation, the scene is wired inside an Engine::BuildScope and
 * checked once that scope has closed, because AddComponent comes before the fields are filled in.
 * Behaviour that needs time is driven by Frame or RunSeconds, so the waits are in engine time.
 * Every scene has an Engine of its own, and objects made by one test are not there for the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "interaction/DynamicNode.h"
#include "interaction/DynamicObject.h"
#include "kit/BreakableWindow.h"
#include "level/ApplyForce.h"
#include "yandere/ai/AISpawner.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"
#include "yandere/markup/AIRoomManager.h"
#include "yandere/markup/DeadBody.h"
#include "yandere/markup/StalkPoint.h"
#include "yandere/markup/Waypoint.h"
#include "yandere/markup/WaypointGroup.h"

using namespace engine;

namespace {

// Leaves dynamicObj unset, so a test that asks whether the locker is open must add a DynamicObject
// itself. The locker also belongs to no room until the test puts it in that room's lockers.
AIInteractibleObject* Locker(Engine& engine, const Vector3& at) {
  GameObject* object = engine.CreateGameObject("locker");
  object->transform()->setPosition(at);
  auto* locker = object->AddComponent<AIInteractibleObject>();
  locker->isLocker = true;
  return locker;
}

// The room's name decides both its key and how far its lockers can be reached, so tests pick it
// for those effects. It is set after AddComponent, which works because the room reads it at each
// call.
AIRoom* Room(Engine& engine, const std::string& name) {
  auto* room = engine.CreateGameObject(name)->AddComponent<AIRoom>();
  room->roomName = name;
  return room;
}

TEST(AIRoomKeys, EveryListedRoomHasItsKeyAndAnyOtherNameHasKeyZero) {
  Engine engine;
  AIRoom* room = Room(engine, "probe");
  // The numbers skip 11 and 12, so the key can't be worked out from a row's place in the table.
  // The last four rows pin the fallback: the match is exact, so "a1" and "Library " with its
  // trailing space both give 0. A1 has key 0 too, which means 0 alone doesn't tell A1 from an
  // unlisted room.
  const std::vector<std::pair<std::string, int>> table = {
      {"A1", 0},        {"A2", 1},         {"A3", 2},       {"B1", 3},     {"B2", 4},      {"C1", 5},
      {"C2", 6},        {"C3", 7},         {"D1", 8},       {"D2", 9},     {"Exit", 10},   {"Infirmary", 13},
      {"Library", 14},  {"Meeting", 15},   {"D3", 16},      {"B3", 17},    {"Cafeteria", 18}, {"Cooking", 19},
      {"Storage", 20},  {"Main", 0},       {"a1", 0},       {"", 0},       {"Library ", 0},
  };
  for (const auto& [name, key] : table) {
    room->roomName = name;
    EXPECT_EQ(room->GetKeyID(), key) << '"' << name << '"';
  }
}

// The reach is 4 in Main and 2 in A1, and the comparison is strict. The last case, Main at 2.0,
// shows that the wider reach is really in use, since the same distance fails in A1.
TEST(AIRoomLockers, ALockerExactlyAtTheReachIsNotFoundButOneJustInsideIs) {
  struct Case {
    const char* room;
    float distance;
    bool found;
  };
  const Case cases[] = {{"A1", 2.0f, false}, {"A1", 1.99f, true}, {"Main", 4.0f, false},
                        {"Main", 3.99f, true}, {"Main", 2.0f, true}};
  for (const Case& c : cases) {
    Engine engine;
    AIRoom* room = Room(engine, c.room);
    AIInteractibleObject* locker = Locker(engine, {10, 0, 0});
    // The empty slot comes first on purpose: the search has to step over it and go on to the real
    // locker.
    room->lockers = {nullptr, locker};
    // The locker stands at x = 10, so the case A1 with 1.99 asks about x = 11.99 and finds it,
    // while 2.0 asks about x = 12 and gets null.
    AIInteractibleObject* found = room->GetLockerAtTheGivenPosition({10 + c.distance, 0, 0});
    EXPECT_EQ(found, c.found ? locker : nullptr) << c.room << " at " << c.distance;
  }
}

TEST(AIRoomLockers, TheFirstLockerInArrayOrderWinsWhenTwoAreInReach) {
  Engine engine;
  AIRoom* room = Room(engine, "A2");
  AIInteractibleObject* far = Locker(engine, {1.5f, 0, 0});
  AIInteractibleObject* near = Locker(engine, {0.2f, 0, 0});
  // The locker 1.5 away is listed before the one 0.2 away. Getting the farther one back shows that
  // the search stops at the first match and doesn't compare distances.
  room->lockers = {far, near};
  EXPECT_EQ(room->GetLockerAtTheGivenPosition(Vec3::zero), far);
}

TEST(AIRoomLockers, ARandomUnopenedLockerIsNeverAnOpenOneAndNoneWhenAllAreOpen) {
  Engine engine;
  AIRoom* room = Room(engine, "B1");
  std::vector<AIInteractibleObject*> lockers;
  for (int i = 0; i < 4; ++i) {
    AIInteractibleObject* locker = Locker(engine, {static_cast<float>(i), 0, 0});
    locker->dynamicObj = locker->gameObject()->AddComponent<DynamicObject>();
    // Only locker 2 stays closed, so there is exactly one right answer for the draws below.
    locker->dynamicObj->isOpened = i != 2;
    lockers.push_back(locker);
    room->lockers.emplace_back(locker);
  }
  room->lockers.emplace_back(nullptr);
  // The pick is random, so one draw proves little: a pick that ignored isOpened could still hit
  // locker 2 by luck, but hardly twenty times in a row.
  for (int draw = 0; draw < 20; ++draw) EXPECT_EQ(room->GetRandomUnOpenedLocker(), lockers[2]);
  lockers[2]->dynamicObj->isOpened = true;
  EXPECT_EQ(room->GetRandomUnOpenedLocker(), nullptr);
  EXPECT_EQ(room->lockers[0].get(), lockers[0]) << "the shuffle works on a copy";
}

// The checks fall at 199.5, 200.5, 399 and 400 s after both discoveries. The count goes 2, 1, 1,
// 0, so the two don't expire together: the second one's wait begins when the first is forgotten.
TEST(AIRoomMemory, TwoDiscoveriesAreForgottenOneAtATime200SecondsApart) {
  Engine engine;
  AIRoom* room = Room(engine, "C1");
  room->HiddenHere();
  room->HiddenHere();
  engine.RunSeconds(199.5f);
  EXPECT_EQ(room->numberOfTimeHiddenHere, 2);
  engine.RunSeconds(1.0f);
  EXPECT_EQ(room->numberOfTimeHiddenHere, 1);
  // The countdown has been refilled for the discovery that is left; the tolerance covers the half
  // second or so already spent from it.
  EXPECT_NEAR(room->timeBeforeRoomIsForgotton, AIRoom::kForgetSeconds, 1.0f);
  engine.RunSeconds(198.5f);
  EXPECT_EQ(room->numberOfTimeHiddenHere, 1);
  engine.RunSeconds(1.0f);
  EXPECT_EQ(room->numberOfTimeHiddenHere, 0);
  // Two more full periods with nothing left to forget: the count must stay at zero and not go
  // negative.
  engine.RunSeconds(400.0f);
  EXPECT_EQ(room->numberOfTimeHiddenHere, 0);
}

// Three rooms with one lamp each, under a manager that has already chosen its first set by the
// time a test body runs.
struct LightSets : ::testing::Test {
  Engine engine;
  std::vector<AIRoom*> rooms;
  AIRoomManager* manager = nullptr;

  LightSets() {
    // The manager is added before its rooms and sets exist. The scope holds back its start until
    // the constructor has filled both lists; without it, the manager would start with no sets.
    Engine::BuildScope scope(engine);
    manager = engine.CreateGameObject("AIRoomManager")->AddComponent<AIRoomManager>();
    for (int i = 0; i < 3; ++i) {
      AIRoom* room = Room(engine, "room" + std::to_string(i));
      room->lights.emplace_back(engine.CreateGameObject("lamp", room->transform())->AddComponent<Light>());
      rooms.push_back(room);
      manager->lightControlRooms.emplace_back(room);
    }
    // Thirteen sets, as the level must have: set i lights room i % 3; set 12 lights rooms 0 and 2.
    for (int set = 0; set < 12; ++set) manager->roomsSets.push_back({{set % 3}});
    manager->roomsSets.push_back({{0, 2}});
  }
  // Reads the lamp object's own active flag, which is what the manager's switching is judged by
  // here.
  bool Lit(int room) const { return rooms[static_cast<size_t>(room)]->lights[0]->gameObject()->activeSelf(); }
};

// No test code calls SwitchSets here, so the lamps show what the manager did on its own at the
// start: set 12 lights rooms 0 and 2 and puts room 1 out.
TEST_F(LightSets, TheManagerStartsOnSetTwelveAndPublishesItself) {
  EXPECT_EQ(AIRoomManager::instance.get(), manager);
  EXPECT_EQ(manager->currentSetIndex, 12);
  EXPECT_TRUE(Lit(0));
  EXPECT_FALSE(Lit(1));
  EXPECT_TRUE(Lit(2));
  EXPECT_FALSE(rooms[1]->AllowLights());
}

TEST_F(LightSets, ASetIsSwitchedOnlyWhenItDiffersFromTheCurrentOne) {
  manager->SwitchSets(1);
  EXPECT_FALSE(Lit(0));
  EXPECT_TRUE(Lit(1));
  // Someone else puts room 1's lamp out; switching to the same set again must not touch it.
  rooms[1]->lights[0]->gameObject()->SetActive(false);
  // The lamp put out by hand is the probe. If it stays dark, the call returned early because set 1
  // was already current.
  manager->SwitchSets(1);
  EXPECT_FALSE(Lit(1));
  // The comparison is by set index, not by the rooms in the set: 4 % 3 is 1, the same room as set
  // 1, yet the lights are applied again and the lamp comes back on.
  manager->SwitchSets(4);  // another set that lights the same room
  EXPECT_TRUE(Lit(1));
  EXPECT_EQ(manager->currentSetIndex, 4);
}

TEST_F(LightSets, AnUnknownSetOrRoomIndexIsReportedAndLeavesTheLightsAlone) {
  LogCapture log;
  // With thirteen sets the last index is 12, so 13 is the first one out of range. The current
  // index must not move either.
  manager->SwitchSets(13);
  EXPECT_TRUE(log.Contains("no light set 13"));
  EXPECT_EQ(manager->currentSetIndex, 12);
  EXPECT_TRUE(Lit(0));
  // Only indices 0 to 2 name a room. The bad 7 stands before the good 1, so room 1, dark under set
  // 12, lights up only if the bad entry is skipped and the rest of the set still applied.
  manager->roomsSets[3].roomsIndexs = {7, 1};
  manager->SwitchSets(3);
  EXPECT_TRUE(log.Contains("room index 7"));
  EXPECT_TRUE(Lit(1));
}

// The list is brought in line during a frame, by comparing its size with the number of children.
// Entries follow child order, which is the order of creation here.
TEST(WaypointGroupChildren, AnEmptyListBecomesTheChildrenAndALongerListIsRebuilt) {
  Engine engine;
  GameObject* group = engine.CreateGameObject("Waypoints");
  auto* waypoints = group->AddComponent<WaypointGroup>();
  std::vector<Transform*> children;
  for (const char* name : {"W0", "W1", "W2"}) children.push_back(engine.CreateGameObject(name, group->transform())->transform());
  engine.Frame();
  ASSERT_EQ(waypoints->Waypoints.size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(waypoints->Waypoints[i].get(), children[i]);
  engine.Frame();
  EXPECT_EQ(waypoints->Waypoints.size(), 3u) << "as many children as entries: left alone";

  waypoints->Waypoints.emplace_back(children[0]);  // four entries, three children
  engine.Frame();
  ASSERT_EQ(waypoints->Waypoints.size(), 3u);
  EXPECT_EQ(waypoints->Waypoints[2].get(), children[2]);

  // Now the list is the shorter one, three entries against four children. Appending every child
  // without clearing first would give seven.
  children.push_back(engine.CreateGameObject("W3", group->transform())->transform());
  engine.Frame();
  ASSERT_EQ(waypoints->Waypoints.size(), 4u) << "a waypoint added later is listed once, the others not twice";
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(waypoints->Waypoints[i].get(), children[i]);
}

// Each check changes one condition from the one before: the type, then the lock, then the room
// link itself.
TEST(WaypointAccess, OnlyARoomWaypointOfALockedRoomIsOutOfBounds) {
  Engine engine;
  AIRoom* room = Room(engine, "A3");
  auto* waypoint = engine.CreateGameObject("wp")->AddComponent<Waypoint>();
  waypoint->room = room;
  room->isLockedRoom = true;
  EXPECT_TRUE(waypoint->IsAccessible()) << "a normal waypoint";
  waypoint->type = WayPointType::Room;
  EXPECT_FALSE(waypoint->IsAccessible());
  room->isLockedRoom = false;
  EXPECT_TRUE(waypoint->IsAccessible());
  waypoint->room.reset();
  EXPECT_TRUE(waypoint->IsAccessible()) << "a room waypoint without a room";
}

// The move has to come before the eye is worked out: from (3, 4, 5) it is (3, 6, 5), whereas from
// the starting place it would be (0, 2, 0). A custom eye is taken as it stands, with nothing
// added, and the point's own place (9, 0, 9) plays no part.
TEST(StalkPointCreation, TheHiddenEyeIsTwoAboveTheSpotAfterItMovesToItsPrePosition) {
  Engine engine;
  StalkPoint* moved = nullptr;
  StalkPoint* custom = nullptr;
  {
    Engine::BuildScope scope(engine);
    GameObject* pre = engine.CreateGameObject("pre");
    pre->transform()->setPosition({3, 4, 5});
    moved = engine.CreateGameObject("StalkHallRight")->AddComponent<StalkPoint>();
    moved->prePosition = pre->transform();
    GameObject* eye = engine.CreateGameObject("eye");
    eye->transform()->setPosition({-1, 1.5f, 2});
    custom = engine.CreateGameObject("StalkDoor")->AddComponent<StalkPoint>();
    custom->transform()->setPosition({9, 0, 9});
    custom->customStalkMid = eye->transform();
  }
  EXPECT_EQ(moved->transform()->position(), Vector3(3, 4, 5));
  EXPECT_EQ(moved->stalkMid, Vector3(3, 6, 5));
  EXPECT_EQ(custom->stalkMid, Vector3(-1, 1.5f, 2));
  EXPECT_TRUE(moved->LeansRight());
  EXPECT_FALSE(custom->LeansRight());
}

TEST(DoorSpots, TheNearestSpotIsChosenAndRemembered) {
  Engine engine;
  auto* door = engine.CreateGameObject("door A1")->AddComponent<AIInteractibleObject>();
  EXPECT_EQ(door->GetNearestDoorPoint({5, 0, 5}), Vec3::zero) << "no spots";
  for (float z : {-0.8f, 0.8f}) {
    GameObject* spot = engine.CreateGameObject("spot");
    spot->transform()->setPosition({0, 0, z});
    door->pointsOfInteraction.emplace_back(spot);
  }
  // From z = 3 the spots are 3.8 and 2.2 away, so the second wins and its index, 1, is stored.
  // From z = -3 the distances swap and the stored index must follow.
  EXPECT_EQ(door->GetNearestDoorPoint({0, 0, 3}), Vector3(0, 0, 0.8f));
  EXPECT_EQ(door->lastPointInteracted, 1);
  EXPECT_EQ(door->GetNearestDoorPoint({0, 0, -3}), Vector3(0, 0, -0.8f));
  EXPECT_EQ(door->lastPointInteracted, 0);
}

// The lock is kept in two places, the room's flag and the door's own foundLocked, and both must be
// cleared together.
TEST(DoorSpots, UnlockingADoorOpensItsRoomToHerAgain) {
  Engine engine;
  AIRoom* room = Room(engine, "B2");
  room->isLockedRoom = true;
  auto* door = engine.CreateGameObject("door B2")->AddComponent<AIInteractibleObject>();
  door->room = room;
  door->foundLocked = true;
  door->UnlockRoom();
  EXPECT_FALSE(room->isLockedRoom);
  EXPECT_FALSE(door->foundLocked);
}

TEST(DoorGlass, ABrokenPaneIsClearedAwayASecondLaterAndADoorWithoutOneIgnoresIt) {
  Engine engine;
  auto* door = engine.CreateGameObject("door C2 0")->AddComponent<AIInteractibleObject>();
  door->BreakGlassWindow();  // no pane: nothing to break, nothing scheduled
  GameObject* pane = engine.CreateGameObject("Glass", door->transform());
  door->glassWindow = pane->AddComponent<kit::BreakableWindow>();
  door->BreakGlassWindow();
  EXPECT_TRUE(door->glassWindow->isBroken());
  // The two runs end at 0.9 and 1.1 s, on either side of the one-second delay. Afterwards the
  // door's link reads as empty because the pane object is destroyed, not merely hidden.
  engine.RunSeconds(0.9f);
  EXPECT_TRUE(door->glassWindow) << "the pieces stay a moment";
  engine.RunSeconds(0.2f);
  EXPECT_FALSE(door->glassWindow);
  EXPECT_EQ(engine.Find("Glass"), nullptr);
}

TEST(DoorNodes, ADoorMarkedThroughItsNodeUsesTheNodesDoor) {
  Engine engine;
  DynamicObject* leaf = engine.CreateGameObject("door leaf")->AddComponent<DynamicObject>();
  AIInteractibleObject* marker = nullptr;
  {
    Engine::BuildScope scope(engine);
    GameObject* side = engine.CreateGameObject("door D1 0");
    auto* node = side->AddComponent<DynamicNode>();
    node->door = leaf;
    marker = side->AddComponent<AIInteractibleObject>();
    // The marker's own dynamicObj is never set here. It is filled from the node's door on
    // creation, so this link must be in place before the scope closes.
    marker->dynamicNode = node;
  }
  EXPECT_EQ(marker->dynamicObj.get(), leaf);
}

TEST(DeadBodyPose, PutInALockerTheBodyTakesItsPoseAndItsLimbsFallFree) {
  Engine engine;
  GameObject* locker = engine.CreateGameObject("Locker Main 3");
  locker->transform()->setPosition({5, 0, 5});
  GameObject* body = engine.CreateGameObject("DeadBody");
  auto* dead = body->AddComponent<DeadBody>();
  // The pose is relative to the locker. With the locker at (5, 0, 5), the local values checked
  // below would come out different if the pose were applied in world space.
  dead->pos = {0, 0.2f, 0.1f};
  dead->rot = {0, 90, 0};
  dead->scale = {0.9f, 0.9f, 0.9f};
  GameObject* arm = engine.CreateGameObject("Arm", body->transform());
  arm->AddComponent<BoxCollider>();
  auto* limb = arm->AddComponent<Rigidbody>();
  // The limb starts held still and weightless, and the body inactive, so each of the last three
  // checks needs a real change made by PutInsideLocker. The limb is reached through bodyForce and
  // its bodyParts.
  limb->setIsKinematic(true);
  limb->setUseGravity(false);
  auto* force = body->AddComponent<ApplyForce>();
  force->bodyParts = {limb};
  dead->bodyForce = force;
  body->SetActive(false);

  dead->PutInsideLocker(*locker->transform());
  EXPECT_EQ(body->transform()->parent(), locker->transform());
  EXPECT_EQ(body->transform()->localPosition, Vector3(0, 0.2f, 0.1f));
  EXPECT_NEAR(body->transform()->localEulerAngles().y, 90.0f, 0.01f);
  EXPECT_EQ(body->transform()->localScale, Vector3(0.9f, 0.9f, 0.9f));
  EXPECT_TRUE(body->activeSelf());
  EXPECT_FALSE(limb->isKinematic());
  EXPECT_TRUE(limb->useGravity());
}

TEST(Spawner, SheStartsAtOneOfTheStartPositionsAndStaysPutWithoutAny) {
  Engine engine;
  GameObject* yandere = engine.CreateGameObject("Kurune");
  std::vector<Vector3> starts = {{10, 0, 0}, {0, 4, 10}};
  {
    Engine::BuildScope scope(engine);
    auto* spawner = engine.CreateGameObject("AISpawner")->AddComponent<AISpawner>();
    spawner->AIenemy = yandere;
    for (const Vector3& at : starts) {
      GameObject* spot = engine.CreateGameObject("start");
      spot->transform()->setPosition(at);
      spawner->randomPositions.emplace_back(spot->transform());
    }
  }
  const Vector3 placed = yandere->transform()->position();
  // The choice is random, so either start is right.
  EXPECT_TRUE(placed == starts[0] || placed == starts[1]);

  // Capturing begins after the first spawner has run, so the message must come from the second
  // one, which has no positions.
  LogCapture log;
  yandere->transform()->setPosition({1, 2, 3});
  {
    Engine::BuildScope scope(engine);
    engine.CreateGameObject("AISpawner")->AddComponent<AISpawner>()->AIenemy = yandere;
  }
  EXPECT_EQ(yandere->transform()->position(), Vector3(1, 2, 3));
  EXPECT_TRUE(log.Contains("no randomPositions"));
}

}  // namespace
