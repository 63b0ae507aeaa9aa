// Her interruptions on the way: checking a door (the question from outside,
// opening it, a door found locked), putting out a room's light, smashing a
// glass pane, and what she goes back to afterwards; and peeking from a stalk
// point until she strikes, feints or creeps up.
#include <functional>
#include <string>
#include <vector>

#include "DoorFixture.h"
#include "engine/core/Random.h"
#include "yandere/markup/StalkPoint.h"
#include "yandere/markup/Waypoint.h"

using namespace yanderetest;
using engine::Vector3;

namespace {

// Small beside the gaps between the places the tests tell apart: in the test of what she returns
// to, the closest two goals are more than 4 from each other.
constexpr float kNear = 0.3f;

bool Near(const Vector3& a, const Vector3& b) { return engine::Vec3::Distance(a, b) < kNear; }

// Adds the helpers for switches to the door rig. Peek, further down, derives from it to reuse the
// same room, door and player.
class Interact : public DoorRig {
 protected:
  /// Calls the switch test `calls` times; how often it said yes.
  int SwitchYeses(int calls) {
    int yes = 0;
    // Asking draws from the random generator but does not send her to the switch;
    // RunSwitchOffLights does that. The same setup can therefore be asked thousands of times.
    for (int i = 0; i < calls; ++i) yes += controller->IsSwitchCanBeInteracted(*room) ? 1 : 0;
    return yes;
  }
  /// A second switch for the room with only `dynamic` to flip (none when false).
  AIInteractibleObject* BareSwitch(bool dynamic) {
    engine::GameObject* object = game->CreateGameObject("switch2");
    object->transform()->setPosition({-2.0f, 1.3f, 0.5f});
    // Put on the object before the marker. Nothing here fills in the marker's dynamicObj by hand,
    // though the test reads it afterwards.
    DynamicObject* moving = dynamic ? object->AddComponent<DynamicObject>() : nullptr;
    auto* marker = object->AddComponent<AIInteractibleObject>();
    engine::GameObject* spot = game->CreateGameObject("spot", object->transform());
    spot->transform()->setPosition({-2.0f, 0.0f, 0.0f});
    marker->pointsOfInteraction.emplace_back(spot);
    if (moving) moving->isOpened = true;
    // Replaces the rig's own switch, so from here on questions about the room are answered for
    // this one.
    room->lightSwitch = marker;
    return marker;
  }
  // The identity looks along +z. The switch is seen by looking roughly along -z, as the first row
  // of the condition table does, so this keeps it out of the player's view.
  void PlayerFacesAway() { player->transform()->setRotation(engine::Quat::identity); }
};

}  // namespace

// --- light switches -------------------------------------------------------------------

TEST_F(Interact, AUsableSwitchIsPutOutOnAboutOneCallInFour) {
  Ready(AIState::Searching);
  PlayerFacesAway();
  // A fixed seed makes the count the same on each run. One in four of 4000 is 1000, with a spread
  // of about 27, so the bounds of 100 either way are wide for that chance but would catch one in
  // three or one in five.
  engine::Random::InitState(1234);
  const int yes = SwitchYeses(4000);
  EXPECT_GT(yes, 900);
  EXPECT_LT(yes, 1100);
}

TEST_F(Interact, ASwitchIsLeftAloneWhenAnyConditionFails) {
  struct Case {
    const char* why;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"the player looks at it",
       [this] { player->transform()->setRotation(engine::Quat::LookRotation({0.2f, 0.0f, -1.0f})); }},
      {"not a classroom", [this] { room->roomType = RoomType::StaffRoom; }},
      {"she is ten away", [this] { her->transform()->setPosition({-8.0f, 0.0f, 0.5f}); }},
      {"its lights are off", [this] { switchComponent->on = false; }},
      {"the room has none", [this] { room->lightSwitch = nullptr; }},
      {"no spot to stand on", [this] { lightSwitch->pointsOfInteraction.clear(); }},
  };
  // The rig is set up afresh for each row, so one spoilt condition does not carry over to the
  // next. The row's change has to follow PlayerFacesAway, because the first row turns the player
  // back.
  for (const Case& c : cases) {
    Ready(AIState::Searching);
    PlayerFacesAway();
    c.spoil();
    engine::Random::InitState(99);
    // At one yes in four, 200 refusals by luck alone are practically impossible, so zero means
    // that the condition blocked her.
    EXPECT_EQ(SwitchYeses(200), 0) << c.why;
  }
}

TEST_F(Interact, ASwitchWithoutItsComponentIsFlippedThroughItsDynamicObject) {
  Ready(AIState::Searching);
  PlayerFacesAway();
  AIInteractibleObject* bare = BareSwitch(true);
  engine::Random::InitState(5);
  EXPECT_GT(SwitchYeses(100), 0) << "an opened dynamic object reads as switched on";
  controller->RunSwitchOffLights(*bare);
  // The flip happens in the step in which she is at the spot, so she is put there before the
  // single step.
  StandAtDestination();
  Steps(1);
  EXPECT_FALSE(bare->dynamicObj->isOpened);

  Ready(AIState::Searching);
  PlayerFacesAway();
  BareSwitch(false);
  // Opened before the first question, since the message is expected at the first of the hundred
  // calls and must be caught there.
  engine::LogCapture log;
  engine::Random::InitState(5);
  EXPECT_EQ(SwitchYeses(100), 0);
  EXPECT_EQ(log.Count("Kurune: the light switch switch2 has neither"), 1) << "said once, not at every call";
}

TEST_F(Interact, OnTheWayToASwitchAnyDoorAheadTurnsHerOnThePlayer) {
  Ready(AIState::Searching);
  // She has not been turned from the door, as the next test does, so it is still ahead of her and
  // the first step gives up the switch.
  controller->RunSwitchOffLights(*lightSwitch);
  ASSERT_EQ(ai->currentState, AIState::InteractingWithSwitch);
  EXPECT_EQ(ai->prevState, AIState::Searching);
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::FoundYou);
  EXPECT_EQ(controller->attackTarget.get(), player->gameObject());
  EXPECT_EQ(switchComponent->uses, 0);
}

TEST_F(Interact, AtTheSwitchSheFlipsItOnceWaitsAndWalksOnWithHerPatrol) {
  Ready(AIState::Searching);
  // Without this the door ahead would turn her on the player, as in the test above, and she would
  // not reach the switch.
  FaceAwayFromTheDoor();
  // Where her patrol was heading; the last checks expect her sent there again once the switch is
  // done.
  controller->wayPointChosenLocation = {-4.0f, 0.0f, 6.0f};
  controller->RunSwitchOffLights(*lightSwitch);
  EXPECT_TRUE(Near(Destination(), {2.0f, 0.0f, 0.0f}));
  StandAtDestination();
  Steps(1);
  EXPECT_EQ(switchComponent->uses, 1);
  EXPECT_FALSE(switchComponent->on);
  const int waited = StepsUntil([&] { return ai->currentState != AIState::InteractingWithSwitch; });
  EXPECT_NEAR(waited * kStep, 0.25f, 0.03f);
  EXPECT_EQ(ai->currentState, AIState::Searching);
  EXPECT_FALSE(controller->isInteracting);
  EXPECT_TRUE(Near(Destination(), controller->wayPointChosenLocation));
  // Counted again after the wait, to show that the steps spent standing at the switch did not flip
  // it back.
  EXPECT_EQ(switchComponent->uses, 1);
}

TEST_F(Interact, TheWaitAfterAUseStartsOnlyOnceHerArmsAreDoneWithTheAnimation) {
  Ready(AIState::Searching);
  FaceAwayFromTheDoor();
  controller->RunSwitchOffLights(*lightSwitch);
  StandAtDestination();
  Steps(1);
  // The animation is played by name only: while her upper body is in this state, the wait must not
  // start.
  controller->topStateInfo.name = "Interact";
  // Many more steps than a wait of 0.25 s needs, so a countdown running under the animation would
  // have ended it. The full 0.25 checked below shows that it has not begun.
  Steps(50);
  EXPECT_EQ(ai->currentState, AIState::InteractingWithSwitch);
  EXPECT_FLOAT_EQ(controller->patrol.doorOpenCoolDown, 0.25f);
  controller->topStateInfo.name = "UpperIdle";
  const int waited = StepsUntil([&] { return ai->currentState != AIState::InteractingWithSwitch; });
  EXPECT_NEAR(waited * kStep, 0.25f, 0.03f);
}

// --- doors ------------------------------------------------------------------------------

TEST_F(Interact, ACalmDoorCheckAsksOnceFromOutsideThenOpensTheDoorAndGoesBackToThePatrol) {
  // The visit takes two arrivals at the door: the first asks and goes into the dialogue, the
  // second, after the line, opens it. Only then does the wait of 0.35 s run and the patrol go on.
  Ready(AIState::Searching);
  controller->wayPointChosenLocation = {4.0f, 0.0f, -4.0f};
  // She has not perceived the player for ten seconds; that does not cut her line.
  controller->RunDoorCheckUp(*door);
  ASSERT_EQ(door->lastPointInteracted, 0) << "she is on the outside";
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::Dialogue);
  EXPECT_EQ(face->lines, std::vector<std::string>{"AreYouInTheRoom"});
  StepsUntil([&] { return ai->currentState != AIState::Dialogue; });
  ASSERT_EQ(ai->currentState, AIState::InteractingWithDoor) << "after the line she comes back to the door";
  Steps(1);
  EXPECT_TRUE(doorLeaf->isOpened);
  EXPECT_TRUE(controller->isInteracting);
  const int waited = StepsUntil([&] { return ai->currentState != AIState::InteractingWithDoor; });
  EXPECT_NEAR(waited * kStep, 0.35f, 0.03f);
  EXPECT_EQ(ai->currentState, AIState::Searching);
  // While this holds InteractingWithDoor it marks the question as asked. It has to be cleared when
  // the door is done, or the mark would outlast the visit.
  EXPECT_EQ(ai->stateBeforeDialogue, AIState::Idle);
  EXPECT_FALSE(controller->isInteracting);
  EXPECT_EQ(face->lines, (std::vector<std::string>{"AreYouInTheRoom", "There"}));
  EXPECT_TRUE(Near(Destination(), controller->wayPointChosenLocation));
}

TEST_F(Interact, SheOnlyAsksBeforeACalmFirstVisitFromTheOutside) {
  struct Case {
    const char* why;
    std::function<void()> setUp;
    bool asks;
  };
  // The first row meets all conditions for asking and each later one breaks a single one.
  const Case cases[] = {
      {"calm, outside, first visit", [] {}, true},
      {"upset", [this] { mood->angerLevel = 5; }, false},
      {"standing inside", [this] { her->transform()->setPosition({0.0f, 0.0f, 2.6f}); }, false},
      {"room visited", [this] { room->isVisitedRoom = true; }, false},
      {"in a chase", [this] { controller->inChase = true; }, false},
      {"the player knows", [this] { controller->playerKnows = true; }, false},
      {"on her way somewhere", [this] { EnterState(AIState::MoveToLocation); }, false},
  };
  for (const Case& c : cases) {
    Ready(AIState::Searching);
    // Has to come before RunDoorCheckUp, so that the check starts from her changed position, state
    // or mood.
    c.setUp();
    controller->RunDoorCheckUp(*door);
    Steps(1);
    EXPECT_EQ(ai->currentState == AIState::Dialogue, c.asks) << c.why;
    // One step is enough for either outcome: if she does not ask, she opens the door in that same
    // step.
    EXPECT_EQ(doorLeaf->isOpened, !c.asks) << c.why;
  }
}

TEST_F(Interact, AnUpsetDoorCheckKicksTheDoorOpenWithoutAWord) {
  Ready(AIState::Searching);
  mood->angerLevel = 5;
  controller->RunDoorCheckUp(*door);
  Steps(1);
  EXPECT_TRUE(doorLeaf->isOpened);
  EXPECT_TRUE(doorLeaf->isYandereSlam);
  EXPECT_TRUE(face->lines.empty());
  const int waited = StepsUntil([&] { return ai->currentState != AIState::InteractingWithDoor; });
  // Shorter than the 0.35 s she waits after opening a door calmly.
  EXPECT_NEAR(waited * kStep, 0.2f, 0.03f);
}

TEST_F(Interact, AfterADoorSheGoesBackToWhatSheWasDoing) {
  // Three places far from each other and from the origin, so the destination alone tells which
  // memory she went back to.
  const Vector3 lastSeen{3.0f, 0.0f, 3.0f}, waypoint{-3.0f, 0.0f, 3.0f}, goal{3.0f, 0.0f, -3.0f};
  struct Case {
    AIState before;
    AIState after;
    bool run;
    /// Where she heads; none for "where she stands".
    const Vector3* heading;
  };
  const Vector3 stays{0.0f, 0.0f, 0.0f};
  const Case cases[] = {
      {AIState::FindingSpot, AIState::FindingSpot, false, &stays},
      {AIState::Stalking, AIState::FindingSpot, false, &stays},
      {AIState::Moving, AIState::FindingSpot, false, &stays},
      {AIState::Attacking, AIState::Attacking, true, &lastSeen},
      {AIState::Investigating, AIState::Investigating, false, &lastSeen},
      {AIState::FoundYou, AIState::FoundYou, true, &lastSeen},
      {AIState::Searching, AIState::Searching, false, &waypoint},
      {AIState::MoveToLocation, AIState::MoveToLocation, false, &goal},
      {AIState::LookAround, AIState::LookAround, false, &stays},
  };
  for (const Case& c : cases) {
    // Starts in the last moment of a door visit, with the question asked, the use begun and the
    // wait nearly over. The fields set below make up that moment, and a single step then ends it.
    Ready(AIState::InteractingWithDoor);
    auto* spot = game->CreateGameObject("stalk")->AddComponent<StalkPoint>();
    // The stalk point and the attack flag are both set beforehand so that the checks can see
    // whether they are dropped. That is expected for the rows that end in looking for a new spot
    // and not for the others.
    ai->chosenStalkPoint = spot;
    controller->isAttacking = true;
    controller->isRun = c.run;
    controller->lastTimeDetected = 0.0f;
    controller->lastPlayerPos = lastSeen;
    controller->wayPointChosenLocation = waypoint;
    controller->harass.finalMoveLocation = goal;
    // This decides where she goes. Stalking and moving to a spot do not resume; they start over
    // with FindingSpot.
    ai->prevState = c.before;
    ai->stateBeforeDialogue = AIState::InteractingWithDoor;  // she has asked already
    controller->playerInteractedDoor = door;
    controller->isInteracting = true;
    // Less than a step, so the wait runs out in the one step that follows.
    controller->patrol.doorOpenCoolDown = 0.01f;
    Steps(1);
    const std::string name(AIStateName(c.before));
    EXPECT_EQ(ai->currentState, c.after) << name;
    EXPECT_TRUE(Near(Destination(), *c.heading)) << name;
    const bool freshCover = c.after == AIState::FindingSpot;
    EXPECT_EQ(!ai->chosenStalkPoint, freshCover) << name;
    EXPECT_EQ(!controller->isAttacking, freshCover) << name;
    // Compared by address: the table points at the local vectors, so this picks the rows that head
    // for the place the player was last seen. There her speed depends on whether she was running.
    if (c.heading == &lastSeen) {
      EXPECT_FLOAT_EQ(agent->speed, c.run ? controller->settings.runSpeed : controller->settings.chaseSpeed) << name;
    }
  }
}

TEST_F(Interact, ADoorFoundLockedMarksItsRoomAndSendsHerToTheNextWaypoint) {
  Ready(AIState::Searching);
  // A visited room spares the question, so she goes straight to trying the door.
  room->isVisitedRoom = true;
  controller->RunDoorCheckUp(*door);
  // The player locks it as she comes.
  doorLeaf->useType = Type_Use::Locked;
  // Locked after RunDoorCheckUp has accepted the door, so that she finds out on trying it and not
  // before setting out.
  doorLeaf->isLocked = true;
  engine::LogCapture log;
  StepsUntil([&] { return ai->currentState != AIState::InteractingWithDoor; });
  EXPECT_EQ(ai->currentState, AIState::Searching);
  EXPECT_FALSE(doorLeaf->isOpened);
  EXPECT_TRUE(room->isLockedRoom);
  EXPECT_TRUE(log.Contains("Room 1 was locked"));
  EXPECT_TRUE(ai->isSearchingForWayPoints) << "with no waypoint chosen she looks for one";

  Ready(AIState::Searching);
  room->isVisitedRoom = true;
  auto* next = game->CreateGameObject("Waypoint next")->AddComponent<Waypoint>();
  next->transform()->setPosition({-5.0f, 0.0f, 8.0f});
  // With a waypoint already chosen she does not search. It becomes the previous one, the choice is
  // cleared and she is sent to it.
  ai->chosenPoint = next;
  controller->RunDoorCheckUp(*door);
  doorLeaf->useType = Type_Use::Locked;
  doorLeaf->isLocked = true;
  StepsUntil([&] { return ai->currentState != AIState::InteractingWithDoor; });
  EXPECT_TRUE(room->isLockedRoom);
  EXPECT_EQ(controller->patrol.prevWaypoint.get(), next);
  EXPECT_FALSE(ai->chosenPoint);
  EXPECT_FALSE(ai->isSearchingForWayPoints);
  EXPECT_TRUE(Near(Destination(), {-5.0f, 0.0f, 8.0f}));
}

// --- glass -------------------------------------------------------------------------------

TEST_F(Interact, SheGivesUpOnAGlassDoorSheDoesNotReachInFourSeconds) {
  Ready(AIState::Searching);
  // Well back from the door, and she is not put on the spot, so the time limit is what ends the
  // attempt.
  her->transform()->setPosition({0.0f, 0.0f, -8.0f});
  controller->RunBreakGlass(*door);
  ASSERT_EQ(ai->currentState, AIState::BreakGlass);
  const int taken = StepsUntil([&] { return ai->currentState != AIState::BreakGlass; });
  EXPECT_NEAR(taken * kStep, 4.0f, 0.05f);
  EXPECT_EQ(ai->currentState, AIState::Searching);
  EXPECT_FALSE(pane->isBroken());
  // Giving up must leave no trace: neither the pane nor her record of a first broken glass may
  // change.
  EXPECT_FALSE(mood->brokeFirstGlass);
}

TEST_F(Interact, AtTheGlassDoorSheSmashesThePaneAndGoesBackToWhatSheDid) {
  Ready(AIState::Searching);
  controller->wayPointChosenLocation = {4.0f, 0.0f, -4.0f};
  controller->RunBreakGlass(*door);
  StandAtDestination();
  Steps(1);
  // The arriving step only starts the blow; the pane, the flag and her return are checked after
  // the state has ended.
  EXPECT_TRUE(controller->isInteracting);
  EXPECT_FALSE(pane->isBroken()) << "the pane breaks once the blow is over";
  StepsUntil([&] { return ai->currentState != AIState::BreakGlass; });
  EXPECT_EQ(ai->currentState, AIState::Searching);
  EXPECT_TRUE(pane->isBroken());
  EXPECT_TRUE(mood->brokeFirstGlass);
  EXPECT_FALSE(controller->isInteracting);
  EXPECT_TRUE(Near(Destination(), controller->wayPointChosenLocation));
}

TEST_F(Interact, OnlyTheViolentTemperBreaksIntoTheRoomSheSharesWithThePlayer) {
  Ready(AIState::Searching);
  controller->lastFloorTag = roomFloor;
  steps->currentRoom = room;
  auto* plain = game->CreateGameObject("door 2")->AddComponent<AIInteractibleObject>();
  // Put in front of the glass door, so she has to pass over a door without a pane instead of
  // taking the first in the list.
  room->door.insert(room->door.begin(), engine::Ref<AIInteractibleObject>(plain));
  mood->kuruneState = KuruneState::Yandere;
  EXPECT_FALSE(controller->TryBreakGlass());
  mood->kuruneState = KuruneState::Yangire;
  // Conditions are put right one at a time: the temper now fits but the player is away, and with
  // the player back the same call succeeds.
  steps->currentRoom = nullptr;
  EXPECT_FALSE(controller->TryBreakGlass()) << "the player is elsewhere";
  steps->currentRoom = room;
  ASSERT_TRUE(controller->TryBreakGlass());
  EXPECT_EQ(ai->currentState, AIState::BreakGlass);
  EXPECT_EQ(controller->playerInteractedDoor.get(), door) << "the first door with a pane";
  pane->breakWindow();
  // The successful call left her in BreakGlass. She is put back to searching so that the refusal
  // below comes from the broken pane.
  EnterState(AIState::Searching);
  EXPECT_FALSE(controller->TryBreakGlass()) << "no pane left to break";
}

// --- peeking ------------------------------------------------------------------------------

namespace {

/// She peeks from a stalk point at her feet: its head position sees the
/// player, its hidden eyes stand behind a wall.
class Peek : public Interact {
 protected:
  // The wall at z -2 lies between the hidden eyes at z -3 and the player, while the head at z 0.3
  // is in front of it. She therefore sees the player only by leaning out.
  void ReadyToPeek(KuruneState temper, float playerDistance) {
    Ready(AIState::Stalking, playerDistance);
    room->transform()->setPosition({30.0f, 0.0f, 0.0f});  // the door out of the way
    engine::GameObject* wall = game->CreateGameObject("wall");
    wall->transform()->setPosition({0.0f, 1.0f, -2.0f});
    wall->AddComponent<engine::BoxCollider>()->size = {4.0f, 4.0f, 0.2f};
    spot = game->CreateGameObject("Stalk Right")->AddComponent<StalkPoint>();
    engine::GameObject* head = game->CreateGameObject("mid", spot->transform());
    head->transform()->setPosition({0.0f, 1.6f, 0.3f});
    spot->midPoint = head->transform();
    spot->stalkMid = {0.0f, 1.6f, -3.0f};
    ai->chosenStalkPoint = spot;
    mood->kuruneState = temper;
    // Checked here so that a badly placed wall or point fails in the setup, and not later as a
    // wrong choice of hers.
    ASSERT_TRUE(ai->CheckIfChosenPointIsStillValid());
  }
  StalkPoint* spot = nullptr;
};

}  // namespace

TEST_F(Peek, AViolentFeintTossLetsTheMomentPassAndTheNextStepWaitsAgain) {
  int passed = 0, struck = 0;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    ReadyToPeek(KuruneState::Yangire, 10.0f);
    // Less than a step, so the first step ends the wait and brings the toss.
    controller->patrol.attackTimer = 0.01f;
    // Seeded after the setup, so that random numbers drawn while building cannot shift the toss.
    engine::Random::InitState(seed);
    Steps(1);
    EXPECT_EQ(sounds->Count("Detected"), 1) << "the player looked at her";
    if (ai->currentState == AIState::Attacking) {
      ++struck;
      EXPECT_EQ(controller->attackTarget.get(), player->gameObject());
      // What follows is about the moment she lets pass; a strike has been checked in full by now.
      continue;
    }
    ++passed;
    ASSERT_EQ(ai->currentState, AIState::Stalking) << "seed " << seed;
    EXPECT_FALSE(controller->attackTarget) << "no attack of any kind";
    EXPECT_TRUE(ai->chosenStalkPoint);
    EXPECT_FLOAT_EQ(controller->patrol.attackTimer, 0.0f);
    Steps(1);
    EXPECT_EQ(ai->currentState, AIState::Stalking);
    // The new wait is between 2 and 5 s, and the step that sets it may already count itself off,
    // hence the step taken from both bounds.
    EXPECT_GE(controller->patrol.attackTimer, 2.0f - kStep);
    EXPECT_LE(controller->patrol.attackTimer, 5.0f - kStep);
  }
  // Both outcomes have to turn up among the thirty seeds, with room to spare. The seeds are fixed,
  // so the counts repeat from run to run.
  EXPECT_GT(passed, 5);
  EXPECT_GT(struck, 5);
}

TEST_F(Peek, ACalmFeintTossRunsAtThePlayerWithoutMeaningIt) {
  int feints = 0, struck = 0;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    ReadyToPeek(KuruneState::Yandere, 10.0f);
    controller->patrol.attackTimer = 0.01f;
    engine::Random::InitState(seed);
    Steps(1);
    // The calm temper has no third outcome: unlike the violent one she does not stay at her point,
    // and a feint has the player as its target just as a strike has.
    ASSERT_TRUE(ai->currentState == AIState::FakeAttack || ai->currentState == AIState::Attacking) << "seed " << seed;
    (ai->currentState == AIState::FakeAttack ? feints : struck)++;
    EXPECT_EQ(controller->attackTarget.get(), player->gameObject());
    EXPECT_FALSE(ai->chosenStalkPoint);
  }
  EXPECT_GT(feints, 5);
  EXPECT_GT(struck, 5);
}

TEST_F(Peek, APlayerBeyondStrikingReachIsOnlyWatched) {
  ReadyToPeek(KuruneState::Yandere, 14.0f);
  // The wait ends in this step as in the tests above, where a player at 10 is struck or feinted
  // at. Here the distance of 14 is what holds her back.
  controller->patrol.attackTimer = 0.01f;
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::Stalking);
  EXPECT_FALSE(controller->attackTarget);
}

TEST_F(Peek, WhileWaitingAClosePlayerLookingIsChasedAndOneLookingAwayIsCreptUpOn) {
  ReadyToPeek(KuruneState::Yandere, 6.0f);
  // Long enough not to run out in one step, so her choice comes from how close the player is and
  // not from the toss.
  controller->patrol.attackTimer = 3.0f;
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::FoundYou);
  EXPECT_EQ(controller->attackTarget.get(), player->gameObject());

  ReadyToPeek(KuruneState::Yandere, 6.0f);
  player->backSpot = game->CreateGameObject("backSpot");
  PlayerFacesAway();
  controller->patrol.attackTimer = 3.0f;
  // Set beforehand so that the check below can show it being cleared: creeping up starts with the
  // player unaware.
  controller->playerKnows = true;
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::ScarePlayer);
  EXPECT_FLOAT_EQ(controller->patrol.scareTimer, 20.0f);
  EXPECT_FALSE(controller->playerKnows);
  EXPECT_FALSE(ai->chosenStalkPoint);
}

TEST_F(Peek, TheViolentTemperSmashesTheGlassDoorSheLeansOutFrom) {
  ReadyToPeek(KuruneState::Yangire, 10.0f);
  spot->glassDoor = door;
  // The wait has 3 s to go, so breaking the glass does not depend on the toss.
  controller->patrol.attackTimer = 3.0f;
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::BreakGlass);
  EXPECT_EQ(ai->prevState, AIState::Stalking);
  EXPECT_FALSE(ai->chosenStalkPoint);
}

TEST_F(Peek, AKidnappablePlayerIsCarriedOff) {
  ReadyToPeek(KuruneState::Yandere, 10.0f);
  // The one condition changed here; the player is 10 away, farther than in the test of close
  // players.
  player->canBeKidnapped = true;
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::KidnapSenpai);
}
