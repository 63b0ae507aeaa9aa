// Doors, lockers, switches, planks, levers and valves.
#include <gtest/gtest.h>

#include "InteractionRig.h"
#include "engine/nav/NavMeshObstacle.h"
#include "interaction/DynamicNode.h"
#include "interaction/DynamicObjectPlank.h"
#include "player/body/PlayerController.h"

namespace interactiontest {
namespace {

// IDs follow the order of adding, so A1 is 0, A2 is 1 and A3 is 2. These are the numbers the tests
// give to LockWithKey and AddItem.
std::shared_ptr<const InventoryScriptable> KeysOnly() {
  auto catalogue = std::make_shared<InventoryScriptable>();
  for (const char* room : {"A1", "A2", "A3"}) catalogue->Add(Entry(std::string(room) + " 钥匙"));
  return catalogue;
}

class DoorTest : public InteractionLevel {
 protected:
  void SetUp() override {
    InteractionLevel::SetUp();
    BuildInteraction(KeysOnly());
    game->Frame();
  }
  // The local turn about the vertical axis: near 0 when shut, 90 when opened with
  // UseObject(false), and 270, which is 90 the other way, when opened with UseObject(true).
  float LeafAngle(const DynamicObject& door) const { return door.transform()->localEulerAngles().y; }
  // The distance is a set value, not measured from positions, so a test can place her at any range
  // without moving objects. Her mood sits in a component of its own beside her.
  StandInYandere* AddYandere(float distance, bool enraged = false) {
    engine::GameObject* her = game->CreateGameObject("Kurune");
    auto* yandere = her->AddComponent<StandInYandere>();
    yandere->distance = distance;
    her->AddComponent<StandInMood>()->enraged = enraged;
    return yandere;
  }
};

TEST_F(DoorTest, UnlockingWithTheKeyItemRemovesItAndOpensTheDoorFromTheUsedSideATenthLater) {
  DynamicObject* door = MakeDoor("door_A2", {0.0f, 0.0f, 2.0f});
  LockWithKey(*door, 1);
  game->Frame();
  inventory->AddItem(1, 1);
  ASSERT_TRUE(inventory->CheckItemIDInventory(1));

  // The unlock has two stages. The key is taken and the sound played within this call, but the
  // door stays locked and shut until the tenth of a second is over.
  door->UseObject(true);
  EXPECT_EQ(TimesPlayed("unlock"), 1);
  EXPECT_EQ(TimesPlayed("lockedTry"), 0);
  EXPECT_FALSE(inventory->CheckItemIDInventory(1));
  EXPECT_EQ(hand->keysRemoved, 1);
  EXPECT_TRUE(door->isLocked);
  EXPECT_FALSE(door->isOpened);

  // Just over the tenth, so the lock is off and the door counts as open, though the leaf needs the
  // longer wait below to finish its swing.
  game->RunSeconds(0.12f);
  EXPECT_FALSE(door->isLocked);
  EXPECT_TRUE(door->isOpened);
  game->RunSeconds(0.6f);
  // From the other side the leaf swings the other way, by the real clip.
  EXPECT_NEAR(LeafAngle(*door), 270.0f, 0.5f);
  game->Frame();
  EXPECT_EQ(door->useType, Type_Use::Normal);
}

TEST_F(DoorTest, ALockedDoorWithoutItsKeyRattlesAndStaysShut) {
  DynamicObject* door = MakeDoor("door_A1", {0.0f, 0.0f, 2.0f});
  LockWithKey(*door, 0);
  game->Frame();
  door->UseObject(false);
  // Much longer than the unlock wait, so an unlock started by mistake would have finished by now.
  game->RunSeconds(1.0f);
  EXPECT_EQ(TimesPlayed("lockedTry"), 1);
  EXPECT_TRUE(door->FoundLocked);
  EXPECT_TRUE(door->isLocked);
  EXPECT_FALSE(door->isOpened);
}

TEST_F(DoorTest, AnUnlockWhileSheSleepsAfterAKidnapWakesHerOnlyAfterOne) {
  // At 50 units she is outside the 30 within which a worked door calls her, so getUps can be put
  // down to the unlock.
  StandInYandere* her = AddYandere(50.0f);
  her->gameObject()->SetActive(false);
  engine::GameObject* sleeping = game->CreateGameObject("SleepingKurune");
  m->objectsToApearLater = {sleeping};
  DynamicObject* first = MakeDoor("door_A1", {0.0f, 0.0f, 2.0f});
  DynamicObject* second = MakeDoor("door_A2", {3.0f, 0.0f, 2.0f});
  LockWithKey(*first, 0);
  LockWithKey(*second, 1);
  game->Frame();
  inventory->AddItem(0, 1);
  inventory->AddItem(1, 1);

  first->UseObject(true);
  game->RunSeconds(0.2f);
  EXPECT_EQ(her->getUps, 0) << "never kidnapped: she is simply off";
  // The only condition changed between the two unlocks. The second door has its own key because
  // the first one is used up.
  rig.body->numberOfTimesKidnapped = 1;
  second->UseObject(true);
  game->RunSeconds(0.2f);
  EXPECT_EQ(her->getUps, 1);
  EXPECT_FALSE(sleeping->activeSelf()) << "her sleeping figure gives way to her";
}

TEST_F(DoorTest, ASecondUseDuringTheUnlockWaitDoesNotUnlockTwice) {
  DynamicObject* door = MakeDoor("door_A1", {0.0f, 0.0f, 2.0f});
  LockWithKey(*door, 0);
  game->Frame();
  inventory->AddItem(0, 1);
  // The spare key is the witness: a second unlock during the wait would take it as well, and the
  // check below would find none left.
  inventory->AddItem(0, 1);  // a second key of the same room
  door->UseObject(false);
  door->UseObject(false);
  EXPECT_EQ(TimesPlayed("unlock"), 1);
  EXPECT_TRUE(inventory->CheckItemIDInventory(0));
  game->RunSeconds(0.8f);
  EXPECT_TRUE(door->isOpened);
  EXPECT_NEAR(LeafAngle(*door), 90.0f, 0.5f);
}

TEST_F(DoorTest, ADoubleDoorUnlocksBothWingsAndOpensTheOtherOneTheOtherWay) {
  DynamicObject* left = MakeDoor("door_left", {0.0f, 0.0f, 2.0f});
  DynamicObject* right = MakeDoor("door_right", {2.0f, 0.0f, 2.0f});
  LockWithKey(*left, 2);
  LockWithKey(*right, 2);
  // The wings point at each other, so either one can be used to work both.
  left->attachedDoor = right;
  right->attachedDoor = left;
  game->Frame();
  inventory->AddItem(2, 1);
  left->UseObject(false);
  // Checked before any time passes: the other wing loses its lock within the call, while the used
  // wing opens after the wait.
  EXPECT_FALSE(right->isLocked);
  game->RunSeconds(0.8f);
  EXPECT_TRUE(left->isOpened);
  EXPECT_TRUE(right->isOpened);
  EXPECT_NEAR(LeafAngle(*left), 90.0f, 0.5f);
  EXPECT_NEAR(LeafAngle(*right), 270.0f, 0.5f);

  // Closing is started from the wing that was not used for opening, which shows that the link
  // works in both directions.
  right->UseObject(false);
  game->RunSeconds(0.8f);
  EXPECT_FALSE(left->isOpened);
  EXPECT_FALSE(right->isOpened);
}

TEST_F(DoorTest, TheEnragedYandereCloseByHoldsTheDoorButACalmOneDoesNot) {
  DynamicObject* door = MakeDoor("door_A1", {0.0f, 0.0f, 2.0f});
  StandInYandere* her = AddYandere(2.5f, true);
  game->Frame();
  door->UseObject(false);
  game->RunSeconds(0.8f);
  EXPECT_FALSE(door->isOpened);
  EXPECT_NEAR(LeafAngle(*door), 0.0f, 0.5f);

  // Only her mood changes; the distance stays at 2.5. The same use now succeeds, so it was the
  // anger together with the nearness that held the door.
  her->GetComponent<StandInMood>()->enraged = false;
  door->UseObject(false);
  game->RunSeconds(0.8f);
  EXPECT_TRUE(door->isOpened);
  EXPECT_GE(her->GetComponent<StandInMood>()->doorEvents, 1);
}

TEST_F(DoorTest, AnOpenDoorCarvesTheWalkableMeshAndStopsWhenItIsClosedAgain) {
  DynamicObject* door = MakeDoor("door_A1", {0.0f, 0.0f, 2.0f});
  auto* obstacle = door->gameObject()->AddComponent<engine::NavMeshObstacle>();
  // Starts out true so that the check after the first use sees it switched off, not merely left
  // off.
  obstacle->carving = true;
  game->Frame();
  door->UseObject(false);
  EXPECT_FALSE(obstacle->carving);  // the leaf is moving
  game->RunSeconds(0.8f);
  EXPECT_TRUE(obstacle->carving);
  // The hole in the mesh is cut for a leaf at rest, so it is absent during the swing and comes
  // back once the door stands open.
  EXPECT_TRUE(obstacle->carveOnlyStationary);
  door->UseObject(false);
  game->RunSeconds(0.8f);
  EXPECT_FALSE(obstacle->carving);
  EXPECT_EQ(TimesPlayed("close"), 1);
}

TEST_F(DoorTest, ALockerCannotBeClosedWithHerWithinTwoUnitsButCanBeOpened) {
  DynamicObject* locker = MakeDoor("locker", {0.0f, 0.0f, 2.0f});
  // She is calm here, so this is not the hold of an enraged Yandere. At 1.5 units she is inside
  // the limit of 2; the first use still opens the locker, and the second, which would close it, is
  // refused.
  AddYandere(1.5f);
  game->Frame();
  locker->UseObject(false);
  game->RunSeconds(0.8f);
  ASSERT_TRUE(locker->isOpened);
  locker->UseObject(false);
  game->RunSeconds(0.8f);
  EXPECT_TRUE(locker->isOpened);
}

TEST_F(DoorTest, ThePowerSwitchRefusesUntilTheElectricPuzzleIsSolved) {
  DynamicObject* lever = MakeDoor("powerswitch", {0.0f, 0.0f, 2.0f});
  lever->dynamicType = Type_Dynamic::Lever;
  auto* puzzle = game->CreateGameObject("DoorsAndKeys")->AddComponent<StandInPowerPuzzle>();
  game->Frame();
  lever->UseObject(false);
  game->RunSeconds(0.8f);
  EXPECT_FALSE(lever->isOpened);
  // A refusal is told to the player by the hint text and leaves the lever where it was, so the
  // same lever can be used again once the puzzle is solved.
  EXPECT_EQ(m->HintText->text, DynamicObject::kPowerPuzzleHint);

  puzzle->solved = true;
  lever->UseObject(false);
  game->RunSeconds(0.8f);
  EXPECT_TRUE(lever->isOpened);
  EXPECT_TRUE(lever->isUp);
}

TEST_F(DoorTest, ADoorWorkedWithinThirtyUnitsCallsHerUnlessSheIsCountingInALockedRoom) {
  struct Case {
    float distance;
    int state;
    int alerts;
  };
  // 29 and 31 sit on either side of the limit of 30. The third case is well inside it, so only her
  // state can keep the alert away.
  const Case cases[] = {{29.0f, 0, 1}, {31.0f, 0, 0}, {10.0f, AIStateNumber::LockRoomAndCount, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    DynamicObject* door = MakeDoor("door_hall", {0.0f, 0.0f, 2.0f});
    StandInYandere* her = AddYandere(c.distance);
    her->state = c.state;
    game->Frame();
    door->UseObject(false);
    // No frame runs between the use and this check: the alert is raised within the call.
    EXPECT_EQ(her->alerts, c.alerts);
    // Both are removed and a frame is run so that the next case meets only its own door and its
    // own Yandere.
    game->Destroy(door->gameObject());
    game->Destroy(her->gameObject());
    game->Frame();
  }
}

TEST_F(DoorTest, KnockingOffTheLastPlankUnjamsTheDoorTheFrameAfter) {
  DynamicObject* door = MakeDoor("door_jammed", {0.0f, 0.0f, 2.0f});
  door->useType = Type_Use::Jammed;
  door->isLocked = true;
  door->useJammedPlanks = true;
  std::vector<DynamicObjectPlank*> planks;
  {
    engine::Engine::BuildScope scope(*game);
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* board = game->CreateGameObject("Plank");
      board->transform()->localPosition = {0.5f, 0.5f + static_cast<float>(i), 1.8f};
      board->AddComponent<engine::BoxCollider>()->size = {1.2f, 0.1f, 0.05f};
      auto* body = board->AddComponent<engine::Rigidbody>();
      planks.push_back(board->AddComponent<DynamicObjectPlank>());
      // The door keeps track of its planks by their rigid bodies, while the test holds the plank
      // components in order to use them.
      door->Planks.emplace_back(body);
    }
  }
  game->Frame();
  ASSERT_TRUE(door->isLocked);
  planks[0]->UseObject();
  game->Frame();
  // One of two planks is gone, and the door must hold until the last one is.
  EXPECT_TRUE(door->isLocked);
  planks[1]->UseObject();
  game->Frame();
  EXPECT_FALSE(door->isLocked);
  // Release takes two steps: the lock goes in the first frame after the last plank, and the use
  // type turns Normal in the next. The test waits for both before using the door.
  game->Frame();
  EXPECT_EQ(door->useType, Type_Use::Normal);
  door->UseObject(false);
  game->RunSeconds(0.8f);
  EXPECT_TRUE(door->isOpened);
}

TEST_F(DoorTest, ANodeOnTheFarSideOpensItsDoorTheOtherWay) {
  DynamicObject* door = MakeDoor("door_A1", {0.0f, 0.0f, 2.0f});
  auto* node = game->CreateGameObject("DoorBack")->AddComponent<DynamicNode>();
  node->door = door;
  node->isSide = true;
  game->Frame();
  // Sent by method name, so renaming UseObject on the node would break this without a compile
  // error. The node passes its side on, and the leaf ends at 270, as with UseObject(true).
  game->SendMessage(node->gameObject(), "UseObject");
  game->RunSeconds(0.8f);
  EXPECT_TRUE(node->IsDoorOpened());
  EXPECT_NEAR(LeafAngle(*door), 270.0f, 0.5f);
}

TEST_F(DoorTest, ANodeIgnoresUsesWhileThePlayerIsAttackedOrFallen) {
  DynamicObject* door = MakeDoor("door_A1", {0.0f, 0.0f, 2.0f});
  auto* node = game->CreateGameObject("DoorFront")->AddComponent<DynamicNode>();
  node->door = door;
  auto* body = rig.player->AddComponent<PlayerController>();
  game->Frame();
  // Each pass sets exactly one of the two flags, so each is shown to block the use alone. The last
  // pass leaves attacked false, and only fellDown has to be cleared afterwards.
  for (bool attacked : {true, false}) {
    body->attacked = attacked;
    body->fellDown = !attacked;
    node->UseObject();
    game->RunSeconds(0.8f);
    EXPECT_FALSE(door->isOpened);
  }
  body->fellDown = false;
  node->UseObject();
  game->RunSeconds(0.8f);
  EXPECT_TRUE(door->isOpened);
}

TEST_F(DoorTest, ARestoredLeverOrValveDoesNotFireAgainButALaterChangeDoes) {
  int upEvents = 0, downEvents = 0, valveEvents = 0;
  DynamicObject* lever = MakeDoor("switch_lights", {0.0f, 0.0f, 2.0f});
  lever->dynamicType = Type_Dynamic::Lever;
  lever->InteractEvent.AddListener([&] { ++upEvents; });
  lever->DisabledEvent.AddListener([&] { ++downEvents; });
  // What a saved game writes back for a lever that was up.
  lever->isUp = true;
  lever->isInvoked = true;
  lever->isOpened = true;
  lever->loadDisabled = true;
  DynamicObject* valve = MakeDoor("valve", {3.0f, 0.0f, 2.0f});
  valve->dynamicType = Type_Dynamic::Valve;
  valve->InteractEvent.AddListener([&] { ++valveEvents; });
  // A rotateValue of 1 is a fully turned valve. Loading must mark it as invoked without firing its
  // event, or each load would repeat what the valve does.
  valve->rotateValue = 1.0f;
  valve->loadDisabled = true;
  game->RunFrames(5);
  EXPECT_EQ(upEvents, 0);
  EXPECT_EQ(valveEvents, 0);
  EXPECT_TRUE(valve->valveInvoked);

  // The restored lever is up, so the first use lowers it and fires the disabled event; the second
  // raises it and fires the interact event. One count each shows that the load left no event
  // pending.
  lever->UseObject(false);
  game->RunSeconds(0.8f);
  EXPECT_EQ(downEvents, 1);
  EXPECT_FALSE(lever->isUp);
  lever->UseObject(false);
  game->RunSeconds(0.8f);
  EXPECT_EQ(upEvents, 1);
  EXPECT_TRUE(lever->isUp);
}

TEST_F(DoorTest, ADraggedDoorWithoutAHingeIsReportedByItsFrameAndKeepsItsLock) {
  engine::GameObject* frame = game->CreateGameObject("ClassroomFrame");
  DynamicObject* door = nullptr;
  {
    engine::Engine::BuildScope scope(*game);
    engine::GameObject* leaf = game->CreateGameObject("door_leaf", frame->transform());
    door = leaf->AddComponent<DynamicObject>();
    door->interactType = Type_Interact::Mouse;
    door->useType = Type_Use::Locked;
  }
  // The report comes without a frame being run, and it names the parent, since the leaf's own name
  // says little about which door is meant. isLocked stays false although the use type is Locked.
  EXPECT_TRUE(log.Contains("ClassroomFrame requires Hinge Joint Component!"));
  EXPECT_FALSE(door->isLocked);
  EXPECT_FALSE(door->Joint);
}

TEST_F(DoorTest, UnlockingWithoutAnInventoryIsReportedAndTheDoorStaysLocked) {
  DynamicObject* door = MakeDoor("door_A1", {0.0f, 0.0f, 2.0f});
  LockWithKey(*door, 0);
  game->Frame();
  // Cleared after the first frame, once the door has been set up, so the lack is met at the moment
  // of use. The wait then outlasts the unlock delay to show that nothing was left running.
  door->inventory.reset();
  door->UseObject(false);
  game->RunSeconds(0.5f);
  EXPECT_TRUE(log.Contains("Inventory script is not set!"));
  EXPECT_TRUE(door->isLocked);
}

}  // namespace
}  // namespace interactiontest
