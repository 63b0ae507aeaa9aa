// Her harassment at a classroom's door and her ambush beside it, on the attack
// rig: the room's main door is a real door with its clips (the opening clip's
// slam event included) and a use node on each side, on a baked floor. Her
// steps are run by hand, so she never walks: a spot she is sent to counts as
// reached once she is put on it.
#include <functional>
#include <memory>
#include <string>

#include "AttackFixture.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "interaction/DynamicNode.h"
#include "interaction/DynamicObject.h"
#include "kit/BreakableWindow.h"
#include "player/footsteps/Footsteps.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"
#include "yandere/markup/CustomTag.h"

using namespace yanderetest;
using engine::Vector3;

namespace {

/// The door of the room, behind her; the room lies on the player's side (+z).
constexpr float kDoorZ = -2.0f;

// Builds on the attack rig: Ready lays out a fresh room and resets the pointers below, so a test
// that loops over cases calls it again for each case and must not keep a pointer from the case
// before. The tests then change one condition, run a step or two by hand and look at the state she
// is in.
class Harassment : public Attack {
 protected:
  /// She stands at the origin inside the room with the player `distance` ahead, facing her.
  void Ready(float distance, KuruneState temper = KuruneState::Yandere) {
    // The base goes first, because everything below works on the game, mood, controller and steps
    // it prepares.
    Attack::Ready(distance);
    {
      engine::Engine::BuildScope scope(*game);
      sounds = game->CreateGameObject("SoundManager")->AddComponent<SoundRecorder>();
      BuildRoom();
    }
    // A floor to be sent across, so a spot she is sent to is one she has not reached yet.
    engine::NavMeshBuildInput ground;
    // Two triangles sharing the diagonal from corner 0 to corner 2, both wound so that they face
    // up. The floor reaches from z -10 to 20, which covers the outside spots near z -3 as well as
    // the player at 9.
    ground.AddTriangles({{-10.0f, 0.0f, -10.0f}, {-10.0f, 0.0f, 20.0f}, {10.0f, 0.0f, 20.0f}, {10.0f, 0.0f, -10.0f}},
                        {0, 1, 2, 0, 2, 3}, engine::NavArea::Walkable);
    // A fatal assertion needs a function that returns nothing, so Ready has to stay void.
    ASSERT_TRUE(game->System<engine::NavigationSystem>().Bake(ground).ok);
    mood->kuruneState = temper;
    // With both cooldowns at zero, time closes no gate to the harassment or the ambush; a test
    // that wants one closed writes its own value after Ready.
    mood->HarrassPlayerSecondCooldown = 0.0f;
    mood->AmbushPlayerCooldown = 0.0f;
    // She and the player are both placed in the room by hand. Tests clear the controller's tag to
    // put her in another room, and the player's currentRoom to put the player in none.
    controller->lastFloorTag = floor;
    steps->currentRoom = room;
    steps->lastFloorTag = floor;
  }
  // Reads the destination at the moment of the call, so it must come after the call that sends her
  // somewhere.
  void StandAtDestination() { her->transform()->setPosition(Destination()); }
  /// Where she is sent, on the floor (the mesh lies a little above it).
  Vector3 Destination() const {
    Vector3 to = agent->destination();
    // The spots and the player stand at height 0, and the tests compare positions with EXPECT_EQ,
    // so the height of the mesh has to be taken out first.
    to.y = 0.0f;
    return to;
  }
  // Looks along +z. The door lies at z -2 and the player stands on its +z side, so this turns the
  // player's back to the door.
  void TurnPlayerAway() { player->transform()->setRotation(engine::Quat::LookRotation(engine::Vec3::forward)); }
  /// Runs her steps for `seconds` of the engine's clock, or until she leaves `state`.
  void RunWhileIn(AIState state, float seconds) {
    // The state is checked before each step, so nothing runs if she is not in it at the start.
    // Both ways out of the loop look alike to the caller, who has to check currentState
    // afterwards.
    for (float t = 0.0f; t < seconds && ai->currentState == state; t += kStep) Steps(1);
  }
  /// Frames of the whole engine (her steps, the door's clips and their events) for `seconds`.
  void Frames(float seconds) {
    for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) game->Frame();
  }
  /// She waits, arrived, outside the shut door; the player stands `fromDoor` inside it, facing her.
  void WaitingOutside(float fromDoor) {
    // Ready leaves the door open and the player 9 ahead, so the door is shut and the player moved
    // afterwards. The room and the door are handed over by hand, because the harassment that would
    // lead here is skipped.
    Ready(9.0f);
    leaf->isOpened = false;
    controller->harass.harrassRoom = room;
    controller->playerInteractedDoor = door;
    controller->NowWaitOutSideRoom();
    StandAtDestination();
    // Measured from the door, not from her: 1.5 puts the player at z -0.5, and 3 at z 1.
    PlacePlayer({0.0f, 0.0f, kDoorZ + fromDoor});
  }
  /// She lies in wait, arrived, beside the open door.
  void LyingInWait() {
    // Expects Ready to have run, and leaves the door open as the room was built. Tests read her
    // position afterwards instead of assuming it, since there is a spot on either side of the
    // door.
    controller->harass.harrassRoom = room;
    controller->WaitForAmbush();
    StandAtDestination();
  }

  // Null until the first Ready. The objects are created through the game and nothing here deletes
  // them.
  SoundRecorder* sounds = nullptr;
  AIRoom* room = nullptr;
  CustomTag* floor = nullptr;
  AIInteractibleObject* door = nullptr;
  DynamicObject* leaf = nullptr;
  kit::BreakableWindow* pane = nullptr;

 private:
  // The position is in world space although the point has a parent: the outside spot under the
  // door is at z -2.9, that is 0.9 from the door, and not at -4.9.
  engine::Transform* Point(const char* name, engine::Transform* parent, const Vector3& at) {
    engine::GameObject* point = game->CreateGameObject(name, parent);
    point->transform()->setPosition(at);
    return point->transform();
  }

  // Along z the parts stand at -3.2 (the wait outside), -2.9 (the outside spot), -2 (the door),
  // -1.2 (the two waits beside it, 1.1 to either side) and -1.1 (the inside spot). The thresholds
  // in the tests are measured against these places.
  void BuildRoom() {
    engine::GameObject* roomObject = game->CreateGameObject("A1");
    room = roomObject->AddComponent<AIRoom>();
    room->roomName = "A1";
    room->roomType = RoomType::ClassRoom;
    floor = roomObject->AddComponent<CustomTag>();
    floor->aiFloorType = AIFloor::Room;
    floor->room = room;

    engine::GameObject* doorObject = game->CreateGameObject("door A1 0", roomObject->transform());
    doorObject->transform()->setPosition({0.0f, 0.0f, kDoorZ});
    auto opening = std::make_shared<engine::AnimationClip>("DoorOpen", 0.8f);
    // Both events come early in a clip of 0.8 s, so a test that runs 0.35 s of frames passes them
    // without playing the clip to its end.
    opening->AddEvent(0.05f, "SlamOpenDoorEvent");
    opening->AddEvent(0.1f, "DoorOpenEvent");
    auto closing = std::make_shared<engine::AnimationClip>("DoorClose", 0.8f);
    auto* clips = doorObject->AddComponent<engine::Animation>();
    clips->AddClip(opening);
    clips->AddClip(closing);
    leaf = doorObject->AddComponent<DynamicObject>();
    // Both opening names share one clip, and both closing names another, so whichever of a pair is
    // picked makes no difference here.
    leaf->useAnim = leaf->useAnim2 = "DoorOpen";
    leaf->backUseAnim = leaf->backUseAnim2 = "DoorClose";
    leaf->m_Animation = clips;
    // Open is the starting state; a test that needs the door shut writes this field after Ready.
    leaf->isOpened = true;
    door = doorObject->AddComponent<AIInteractibleObject>();
    door->room = room;
    door->dynamicObj = leaf;
    // Spot 0 outside, its forward pointing away from the door; spot 1 inside.
    engine::Transform* outside = Point("Spot Outside", doorObject->transform(), {0.0f, 0.0f, kDoorZ - 0.9f});
    // She is expected to face the reverse of this direction on her way, so the tests look for +z.
    // Turning this spot would turn the expected facing with it.
    outside->setRotation(engine::Quat::LookRotation(-engine::Vec3::forward));
    door->pointsOfInteraction.emplace_back(outside->gameObject());
    door->pointsOfInteraction.emplace_back(Point("Spot Inside", doorObject->transform(), {0.0f, 0.0f, kDoorZ + 0.9f})->gameObject());
    // The outside node is added first, which gives the nodes the same numbering as the spots: 0
    // outside, 1 inside. The tests rely on it when they name node 1 or check lastPointInteracted.
    for (const bool inside : {false, true}) {
      auto* node = game->CreateGameObject(inside ? "Node Inside" : "Node Outside", doorObject->transform())
                       ->AddComponent<DynamicNode>();
      node->door = leaf;
      node->isSide = inside;
      door->childrenNodes.emplace_back(node);
    }
    pane = game->CreateGameObject("Glass", doorObject->transform())->AddComponent<kit::BreakableWindow>();
    door->glassWindow = pane;
    room->door.emplace_back(door);

    // The order counts: entry 0 is where she waits outside, entries 1 and 2 are the places for the
    // ambush. Cutting the list down to one entry therefore leaves her nowhere to lie in wait.
    room->pointsForWaitingPlayer.emplace_back(Point("WaitOutside", roomObject->transform(), {0.0f, 0.0f, kDoorZ - 1.2f}));
    room->pointsForWaitingPlayer.emplace_back(Point("WaitBesideLeft", roomObject->transform(), {-1.1f, 0.0f, kDoorZ + 0.8f}));
    room->pointsForWaitingPlayer.emplace_back(Point("WaitBesideRight", roomObject->transform(), {1.1f, 0.0f, kDoorZ + 0.8f}));
    auto* lightSwitch = game->CreateGameObject("switch", roomObject->transform())->AddComponent<AIInteractibleObject>();
    lightSwitch->room = room;
    room->lightSwitch = lightSwitch;
  }
};

// --- the harassment ---------------------------------------------------------------------

TEST_F(Harassment, AnUnawarePlayerFarFromTheOpenDoorIsHarassedAndAnyGateClosedLeavesHerOtherChoices) {
  struct Case {
    const char* what;
    KuruneState temper;
    float secondCooldown;
    bool doorOpen;
    float playerAt;
    bool sameRoom;
    bool harassed;
  };
  // The rows after the first change one condition each. playerAt is counted from her at the
  // origin, so 9 means 11 from the door and passes, while 8 means exactly 10 and does not: the
  // distance has to be more than ten.
  const Case cases[] = {
      {"calm, the door open and 11 away", KuruneState::Yandere, 0.0f, true, 9.0f, true, true},
      {"violent", KuruneState::Yangire, 0.0f, true, 9.0f, true, false},
      {"harassed not long ago", KuruneState::Yandere, 5.0f, true, 9.0f, true, false},
      {"the door shut", KuruneState::Yandere, 0.0f, false, 9.0f, true, false},
      {"the player 10 from the door", KuruneState::Yandere, 0.0f, true, 8.0f, true, false},
      {"she stands in another room", KuruneState::Yandere, 0.0f, true, 9.0f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ready(c.playerAt, c.temper);
    mood->HarrassPlayerSecondCooldown = c.secondCooldown;
    leaf->isOpened = c.doorOpen;
    if (!c.sameRoom) controller->lastFloorTag = nullptr;
    // Ready leaves the player facing her and the door, which would make the player aware, so this
    // is needed in all rows for the other conditions to decide.
    TurnPlayerAway();
    EnterState(AIState::FoundYou);
    Steps(1);
    // Rows that expect no harassment accept whatever else she chooses; the state's name is printed
    // to show what that was.
    EXPECT_EQ(ai->currentState == AIState::Harrass, c.harassed) << AIStateName(ai->currentState);
    if (c.harassed) {
      EXPECT_EQ(ai->harrassMethodChosen, HarrassMethod::HideAndSeek) << "the first gate never opens";
      EXPECT_EQ(Destination(), door->pointsOfInteraction[0]->transform()->position());
      EXPECT_EQ(controller->harass.harrassRoom.get(), room);
    }
  }
}

TEST_F(Harassment, AtTheDoorEachMethodUsesItsNodeSetsItsCooldownAndGoesOnAtOnce) {
  struct Case {
    HarrassMethod method;
    float HarrassPlayerCooldown, HarrassPlayerSecondCooldown;
    int lastPointInteracted;
    AIState next;
  };
  // Hide-and-seek uses node 0 and sets the second cooldown to 100; the slam uses node 1 and sets
  // the first to 200. The zeros check that a method leaves the other one's cooldown alone.
  const Case cases[] = {
      {HarrassMethod::HideAndSeek, 0.0f, 100.0f, 0, AIState::RoomChase},
      {HarrassMethod::SlamPlayerWithDoor, 200.0f, 0.0f, 1, AIState::WaitForPlayer},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.method));
    Ready(9.0f);
    ASSERT_TRUE(controller->HarrassPlayer(*room));
    // Written after HarrassPlayer, which makes its own choice and would overwrite it. As the test
    // above shows that choice to be hide-and-seek, the slam has to be set by hand.
    ai->harrassMethodChosen = c.method;
    mood->HarrassPlayerCooldown = 0.0f;
    StandAtDestination();
    Steps(1);
    EXPECT_EQ(ai->currentState, c.next) << "in the same step, without waiting out the use";
    EXPECT_FALSE(leaf->isOpened) << "the open door swings shut";
    EXPECT_FLOAT_EQ(mood->HarrassPlayerCooldown, c.HarrassPlayerCooldown);
    EXPECT_FLOAT_EQ(mood->HarrassPlayerSecondCooldown, c.HarrassPlayerSecondCooldown);
    EXPECT_EQ(door->lastPointInteracted, c.lastPointInteracted);
    EXPECT_FALSE(controller->isInteracting);
    if (c.next == AIState::WaitForPlayer)
      EXPECT_EQ(Destination(), room->pointsForWaitingPlayer[0]->position());
    else
      EXPECT_EQ(controller->attackTarget.get(), player->gameObject());
  }
}

TEST_F(Harassment, ADoorMoreThanASecondAwayTurnsTheHarassmentIntoAnAttack) {
  Ready(9.0f);
  ASSERT_TRUE(controller->HarrassPlayer(*room));
  // She is not put on her spot, so the whole time counts as being on the way. The limit is closed
  // in from both sides: still harassing after 1 s, attacking by 1.1 s.
  RunWhileIn(AIState::Harrass, 1.0f);
  EXPECT_EQ(ai->currentState, AIState::Harrass) << "a second on the way is still allowed";
  RunWhileIn(AIState::Harrass, 0.1f);
  EXPECT_EQ(ai->currentState, AIState::Attacking);
  EXPECT_EQ(controller->attackTarget.get(), player->gameObject());
  EXPECT_EQ(Destination(), player->transform()->position());
}

TEST_F(Harassment, WaitingForTheDoorToBeUsedCountsOnlyWhileNoUseAnimationPlays) {
  Ready(9.0f);
  controller->playerInteractedDoor = door;
  // This first call uses the node and starts the wait, so it has to return false; isInteracting
  // stays set until the wait is over.
  EXPECT_FALSE(controller->WaitForDoorInteract(1));
  EXPECT_FALSE(leaf->isOpened) << "node 1 shut the open door";
  EXPECT_TRUE(controller->isInteracting);
  // Starts at 1 because the call that finally returns true is not counted in the loop: twelve
  // refusals and that one make 13. The limit of 100 turns a wait without end into a failed check
  // instead of a hang.
  int taken = 1;
  while (!controller->WaitForDoorInteract(1) && taken < 100) ++taken;
  EXPECT_EQ(taken, 13) << "0.25 s of steps after the use";
  EXPECT_FALSE(controller->isInteracting);
}

// --- waiting outside, the kick and the slam -----------------------------------------------

TEST_F(Harassment, OutsideTheShutDoorSheKicksItIntoTheFaceOfAPlayerWhoComesToItLooking) {
  struct Case {
    const char* what;
    bool doorOpen;
    float fromDoor;
    bool looks;
    AIState next;
  };
  // The first three rows keep the door shut, and there both the distance and the look are needed
  // for the kick. In the last the door is open, and she attacks although the player is 5 away and
  // looking elsewhere.
  const Case cases[] = {
      {"at the door, looking at her", false, 1.5f, true, AIState::SlamTheDoor},
      {"at the door, looking away", false, 1.5f, false, AIState::WaitForPlayer},
      {"3 from the door", false, 3.0f, true, AIState::WaitForPlayer},
      {"the door opened", true, 5.0f, false, AIState::Attacking},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WaitingOutside(c.fromDoor);
    // Has to follow WaitingOutside, which shuts the door.
    leaf->isOpened = c.doorOpen;
    if (!c.looks) TurnPlayerAway();
    Steps(1);
    EXPECT_EQ(ai->currentState, c.next);
    if (c.next == AIState::SlamTheDoor) {
      EXPECT_TRUE(leaf->isOpened);
      EXPECT_TRUE(leaf->isYandereSlam);
      EXPECT_EQ(face->Count("Laugh"), 1);
    }
  }
}

TEST_F(Harassment, TheKickedDoorKnocksThePlayerDownAndSheLaughsBeforeTheAttack) {
  WaitingOutside(1.5f);
  Steps(1);
  ASSERT_EQ(ai->currentState, AIState::SlamTheDoor);
  // Whole frames are needed because the fall comes from an event in the door's clip, which her
  // steps alone do not play. 0.35 s covers the event at 0.05 s and the quarter second she waits
  // after the kick.
  Frames(0.35f);
  EXPECT_TRUE(player->fellDown) << "the opening clip's slam event reached her";
  EXPECT_TRUE(pane->isBroken());
  EXPECT_EQ(sounds->Count("DoorSlam"), 1);
  EXPECT_EQ(ai->currentState, AIState::Dialogue) << "a quarter of a second after the kick";
  EXPECT_EQ(ai->stateBeforeDialogue, AIState::Attacking);
  // One laugh came with the kick and the second comes with the dialogue.
  EXPECT_EQ(face->Count("Laugh"), 2);
  EXPECT_FLOAT_EQ(controller->timeBeforeNextAttack, 0.0f);
}

TEST_F(Harassment, ADoorSheSlamsOpenKnocksDownOnlyAPlayerWithinFourOfIt) {
  struct Case {
    float fromDoor;
    bool falls;
  };
  for (const Case& c : {Case{3.9f, true}, Case{4.5f, false}}) {
    SCOPED_TRACE(c.fromDoor);
    Ready(9.0f);
    // SlamOnPlayerFace is called directly, without a kick or a clip, so it has to be told which
    // door to measure from. The two distances lie on either side of four and put the player at z
    // 1.9 and 2.5.
    controller->playerInteractedDoor = door;
    PlacePlayer({0.0f, 0.0f, kDoorZ + c.fromDoor});
    controller->SlamOnPlayerFace();
    EXPECT_EQ(player->fellDown, c.falls);
    EXPECT_EQ(pane->isBroken(), c.falls);
    EXPECT_EQ(sounds->Count("DoorSlam"), c.falls ? 1 : 0);
  }
}

TEST_F(Harassment, OnTheWayOutSheFacesAlongTheDoorAndAPlayerWhoSeesHerWithinTenBringsHer) {
  Ready(9.0f);
  leaf->isOpened = false;
  controller->harass.harrassRoom = room;
  controller->NowWaitOutSideRoom();
  // Turned a quarter away first, so that facing along the door afterwards can only come from the
  // step. She is not put on her spot, which keeps her on the way.
  her->transform()->setRotation(engine::Quat::LookRotation(engine::Vec3::right));
  TurnPlayerAway();
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::WaitForPlayer);
  EXPECT_NEAR(glm::dot(her->transform()->forward(), engine::Vec3::forward), 1.0f, 1e-4f)
      << "the reverse of the outside spot's world forward: towards the door";
  // She still stands at the origin, so the player at 9 is within the ten; the look is all that
  // changes between the two steps.
  player->transform()->setRotation(engine::Quat::LookRotation(-engine::Vec3::forward));
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::Attacking);
}

// --- the shared 60-second limit ---------------------------------------------------------------

TEST_F(Harassment, HerWaitsShareOneMinuteCountedOnlyOnArrival) {
  Ready(9.0f);
  TurnPlayerAway();
  LyingInWait();
  // The player is far off, looking away and in the room with the door open, so nothing but the
  // clock could end the ambush.
  RunWhileIn(AIState::Ambushing, 30.0f);
  ASSERT_EQ(ai->currentState, AIState::Ambushing);
  // A new wait goes on with the same clock; the steps on the way do not count.
  leaf->isOpened = false;
  controller->NowWaitOutSideRoom();
  // From her place beside the door this is about 10.3 away (1.1 across, 10.2 along), past the ten
  // within which a player who sees her would bring her.
  PlacePlayer({0.0f, 0.0f, 9.0f});
  RunWhileIn(AIState::WaitForPlayer, 1.0f);
  // The second spent on the way has added nothing to the 30 from the ambush; the tolerance allows
  // for the length of a step.
  EXPECT_NEAR(mood->waitingExpireTimer, 30.0f, 0.05f);
  StandAtDestination();
  // 30 s carried over and 29.9 more stay just short of the minute, and the next 0.2 s cross it.
  RunWhileIn(AIState::WaitForPlayer, 29.9f);
  EXPECT_EQ(ai->currentState, AIState::WaitForPlayer);
  RunWhileIn(AIState::WaitForPlayer, 0.2f);
  EXPECT_EQ(ai->currentState, AIState::Investigating) << "sent to look where the player is";
  EXPECT_FLOAT_EQ(mood->waitingExpireTimer, 0.0f);
  EXPECT_EQ(Destination(), player->transform()->position());
}

TEST_F(Harassment, OutsideTheRoomSheLockedEveryStepCountsTowardsTheMinute) {
  Ready(9.0f);
  TurnPlayerAway();
  EnterState(AIState::WaitOutSide);
  // Close enough to 60 for a single step to cross it, though she has been sent nowhere and has
  // arrived nowhere.
  mood->waitingExpireTimer = 59.99f;
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::Investigating);
  EXPECT_EQ(keys->keysTakenBack, 1) << "her alert opens the room again";
}

// --- the ambush ----------------------------------------------------------------------------

TEST_F(Harassment, SheLiesInWaitOnlyForAPlayerInHerRoomAwayFromTheOpenDoorNotWatchingIt) {
  struct Case {
    const char* what;
    std::function<void()> change;
    bool can;
  };
  // The changes are stored as functions because the objects they touch are built anew by each
  // Ready; run later, they find the current ones through the fixture's fields.
  const Case cases[] = {
      {"all hold", [] {}, true},
      {"the player in no room", [this] { steps->currentRoom = nullptr; }, false},
      {"she stands in another room", [this] { controller->lastFloorTag = nullptr; }, false},
      {"an ambush not long ago", [this] { mood->AmbushPlayerCooldown = 3.0f; }, false},
      {"the player drugged", [this] { player->isDrugged = true; }, false},
      {"only the outside spot", [this] { room->pointsForWaitingPlayer.resize(1); }, false},
      {"the door shut", [this] { leaf->isOpened = false; }, false},
      {"the player 2 from the door", [this] { PlacePlayer({0.0f, 0.0f, kDoorZ + 1.9f}); }, false},
      {"the player watching the door",
       [this] { player->transform()->setRotation(engine::Quat::LookRotation(-engine::Vec3::forward)); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ready(4.0f, KuruneState::Yangire);
    // Comes before the row's change, since the last row turns the player back to the door and
    // would otherwise be undone.
    TurnPlayerAway();
    c.change();
    EXPECT_EQ(controller->CheckIfCanAmbush(), c.can);
  }
}

TEST_F(Harassment, LyingInWaitSheAnswersThePlayerByTemperDistanceLookLineRoomAndDoor) {
  enum class Did { Nothing, Slice, Feint };
  struct Case {
    const char* what;
    KuruneState temper;
    bool nonLethal;
    float distance;
    bool looks;
    bool wall;
    bool inRoom;
    bool doorOpen;
    AIState next;
    Did did;
  };
  const auto Yangire = KuruneState::Yangire, Yandere = KuruneState::Yandere;
  const Case cases[] = {
      {"violent, close and seen: the slice", Yangire, false, 2.5f, true, false, true, true, AIState::Ambushing, Did::Slice},
      {"violent and merciful: the feint", Yangire, true, 2.5f, true, false, true, true, AIState::Ambushing, Did::Feint},
      {"calm, close and seen: nothing", Yandere, false, 2.5f, true, false, true, true, AIState::Ambushing, Did::Nothing},
      {"close, the player's back to her", Yangire, false, 2.5f, false, false, true, true, AIState::ScarePlayer, Did::Nothing},
      {"seen from afar", Yangire, false, 6.0f, true, false, true, true, AIState::Attacking, Did::Nothing},
      {"close behind a wall, the door open: she waits", Yangire, false, 2.5f, true, true, true, true, AIState::Ambushing,
       Did::Nothing},
      {"the player left the room", Yangire, false, 6.0f, false, false, false, true, AIState::Attacking, Did::Nothing},
      {"the door shut", Yangire, false, 6.0f, false, false, true, false, AIState::Attacking, Did::Nothing},
      {"far, unseen, the door open: she waits", Yangire, false, 6.0f, false, false, true, true, AIState::Ambushing,
       Did::Nothing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ready(9.0f, c.temper);
    mood->nonLethal = c.nonLethal;
    LyingInWait();
    // Read back after she was placed, so that the player's distance holds whichever side of the
    // door she was sent to.
    const Vector3 spot = her->transform()->position();
    PlacePlayer(spot + Vector3(0.0f, 0.0f, c.distance));
    if (!c.looks) TurnPlayerAway();
    if (c.wall) {
      engine::Engine::BuildScope scope(*game);
      auto* wall = game->CreateGameObject("wall")->AddComponent<engine::BoxCollider>();
      // Stands 1.2 in front of her and reaches from the floor to a height of 3, so it cuts the
      // line to a player 2.5 away.
      wall->transform()->setPosition(spot + Vector3(0.0f, 1.5f, 1.2f));
      wall->size = {4.0f, 3.0f, 0.2f};
    }
    if (!c.inRoom) steps->currentRoom = nullptr;
    leaf->isOpened = c.doorOpen;
    Steps(1);
    EXPECT_EQ(ai->currentState, c.next) << AIStateName(ai->currentState);
    // Compared as true or false, so this also checks that health stays whole in the other rows. A
    // feint sets isAttacking as a slice does, and the health is what tells them apart.
    EXPECT_EQ(health->Health < 100.0f, c.did == Did::Slice);
    EXPECT_EQ(controller->isAttacking, c.did != Did::Nothing);
    if (c.did == Did::Slice) {
      EXPECT_FLOAT_EQ(controller->timeBeforeNextAttack, 4.0f);
    }
    if (c.next == AIState::ScarePlayer) {
      EXPECT_FLOAT_EQ(controller->patrol.scareTimer, 20.0f);
    }
  }
}

TEST_F(Harassment, OnTheWayToLieInWaitSheFacesAlongTheRoomsDoor) {
  Ready(9.0f, KuruneState::Yangire);
  controller->harass.harrassRoom = room;
  controller->WaitForAmbush();
  // As she has not been put on her spot she is still on the way; the quarter turn makes sure the
  // facing comes from the step.
  her->transform()->setRotation(engine::Quat::LookRotation(engine::Vec3::right));
  Steps(1);
  ASSERT_EQ(ai->currentState, AIState::Ambushing);
  EXPECT_NEAR(glm::dot(her->transform()->forward(), engine::Vec3::forward), 1.0f, 1e-4f);
}

}  // namespace
