// Her hunt at the lockers, at a room's windows and into the security camera.
#include <algorithm>

#include "LockerFixture.h"
#include "engine/core/Random.h"

using engine::Vector3;
using namespace yanderetest;

namespace {

// Adds to the locker rig exact-name queries on what she has said and played, and two starting
// positions. The helpers place her directly, so each scenario tests the decision made at a spot
// and not the walk there.
class Lockers : public LockerRig {
 protected:
  // True for one utterance or many. Where the number or order of lines matters, the cases compare
  // the whole of face->lines instead.
  bool Said(const char* line) const { return std::count(face->lines.begin(), face->lines.end(), line) > 0; }
  bool Played(const char* sound) const {
    return std::count(sounds->sounds.begin(), sounds->sounds.end(), sound) > 0;
  }
  /// She stands beside the player's locker, as her locker hunt leaves her.
  void StandBesideLocker(AIInteractibleObject* locker) {
    // Spot 1 of a locker is beside it and spot 0 is its front. A later HeadsFor spot 0 therefore
    // shows that she really set off from here.
    PutHerAt(SpotOf(locker, 1));
    // The wait is filled by hand so that step counts start from a known three seconds.
    controller->patrol.waitForLookAroundLocker = 3.0f;
  }
  /// She has come to the window of the player's room.
  void AtTheWindow() {
    // She is moved first because LookThroughWindow enters the window state at once. What she sees
    // is decided in the first step after this, so the player's posture, the door and the cooldowns
    // must be set before that step.
    her->transform()->setPosition(window->transform()->position());
    controller->LookThroughWindow(*room);
  }
};

}  // namespace

// --- standing by the locker -------------------------------------------------------------

TEST_F(Lockers, AfterThreeSecondsByTheLockerTheHideCountAgainstTheAllowanceDecides) {
  // A count above the allowance has the locker opened and leaves the count alone. A count at the
  // allowance makes her peer in and adds this hide. On Normal, with an allowance of 1, 2 opens and
  // stays 2, while 1 peers and becomes 2. On Hard, with an allowance of 0, 1 opens and 0 peers.
  struct Case {
    const char* what;
    DifficultyChosen difficulty;  // Normal tolerates one hide in a room, the others none
    int hidden;
    AIState expected;
    int hiddenAfter;
  };
  const Case cases[] = {
      {"Normal, hidden here twice: opened at once", DifficultyChosen::Normal, 2, AIState::LockerCheckUp, 2},
      {"Normal, hidden here once: she peers in", DifficultyChosen::Normal, 1, AIState::LookInsideLocker, 2},
      {"Hard, hidden here once: opened at once", DifficultyChosen::Hard, 1, AIState::LockerCheckUp, 1},
      {"Hard, never hidden here: she peers in", DifficultyChosen::Hard, 0, AIState::LookInsideLocker, 1},
  };
  for (const Case& c : cases) {
    Ready(AIState::AroundLocker, KuruneState::Yandere, c.difficulty);
    HidePlayerIn(lockerA);
    room->numberOfTimeHiddenHere = c.hidden;
    StandBesideLocker(lockerA);
    // The two runs bracket the wait: after 145 steps she must still be standing there, and by step
    // 155 at the latest she must have decided.
    Steps(145);
    EXPECT_EQ(ai->currentState, AIState::AroundLocker) << c.what << ": three seconds are not yet up";
    StepsWhileIn(AIState::AroundLocker, 10);
    EXPECT_EQ(ai->currentState, c.expected) << c.what;
    EXPECT_EQ(room->numberOfTimeHiddenHere, c.hiddenAfter) << c.what;
    EXPECT_TRUE(HeadsFor(SpotOf(lockerA, 0))) << c.what << ": to its front";
    if (c.expected == AIState::LockerCheckUp) {
      // Despite its name, playerInteractedDoor also holds a locker: it is the target of the
      // check-up. prevState is the state the check-up returns to.
      EXPECT_EQ(controller->playerInteractedDoor.get(), lockerA) << c.what;
      EXPECT_EQ(ai->prevState, AIState::AroundLocker) << c.what;
    } else {
      // Peering runs on its own timer, which must be full when she starts and not carry over what
      // is left of the wait beside the locker.
      EXPECT_FLOAT_EQ(controller->patrol.waitForLookingInsideLocker, 3.0f) << c.what;
    }
  }
}

// An even choice over 200 trials gives about 100 of each outcome, so requiring more than 70 of
// both leaves wide room for chance while still catching a choice that is clearly lopsided.
TEST_F(Lockers, TwoBelowTheAllowanceSheLeavesTheLockerAboutHalfTheTime) {
  Ready(AIState::AroundLocker, KuruneState::Yandere, DifficultyChosen::Normal);
  HidePlayerIn(lockerA);
  // Seeded once, before the loop, so the run is repeatable. Seeding inside the loop would give
  // every trial the same draw and therefore the same outcome.
  engine::Random::InitState(11);
  int left = 0, peered = 0;
  for (int trial = 0; trial < 200; ++trial) {
    // Normal tolerates one hide; a count two below that is reached only once
    // the room's memory is below zero, so it is set there.
    room->numberOfTimeHiddenHere = -1;
    // The trial before left her in another state and perhaps on the move, so state, timer and
    // position are all set again. With the timer at zero, a single step is enough to decide.
    EnterState(AIState::AroundLocker);
    controller->patrol.waitForLookAroundLocker = 0.0f;
    PutHerAt(SpotOf(lockerA, 1));
    Steps(1);
    EXPECT_EQ(room->numberOfTimeHiddenHere, 0) << "she remembers the hide either way";
    if (ai->currentState == AIState::Searching) ++left;
    if (ai->currentState == AIState::LookInsideLocker) ++peered;
  }
  // The sum rules out a third outcome, such as opening the locker at once.
  EXPECT_EQ(left + peered, 200);
  EXPECT_GT(left, 70);
  EXPECT_GT(peered, 70);
}

// Nobody is put in the locker here. The wait still runs its course, but with no hider found the
// room's count stays at 0: only a real hide is remembered.
TEST_F(Lockers, WhenThePlayerSlippedOutOfTheLockerUnseenSheGoesBackToHerPatrol) {
  Ready(AIState::AroundLocker);
  StandBesideLocker(lockerA);
  StepsWhileIn(AIState::AroundLocker, 200);
  EXPECT_EQ(ai->currentState, AIState::Searching);
  EXPECT_EQ(room->numberOfTimeHiddenHere, 0);
}

// --- opening a locker ----------------------------------------------------------------------

TEST_F(Lockers, OpeningTheLockerThePlayerHidesInFindsThemAndTheChaseFollowsTheLine) {
  Ready(AIState::Searching);
  HidePlayerIn(lockerA);
  // At the front spot there is no walk left, so the very next step opens the door.
  her->transform()->setPosition(SpotOf(lockerA, 0));
  controller->RunLockUpCheckUp(*lockerA);
  EXPECT_EQ(ai->currentState, AIState::LockerCheckUp);
  // The check-up keeps the state it interrupted, to have somewhere to return to if the locker
  // proves to be the wrong one.
  EXPECT_EQ(ai->prevState, AIState::Searching);
  Steps(1);
  EXPECT_TRUE(lockerA->dynamicObj->isOpened);
  EXPECT_TRUE(controller->isInteracting);
  const int waited = StepsWhileIn(AIState::LockerCheckUp, 200);
  EXPECT_NEAR(static_cast<float>(waited) * kStep, 1.0f, 0.05f) << "the door swings open for a second first";
  EXPECT_EQ(ai->currentState, AIState::Dialogue);
  // During a line this field holds the state that comes after it, which need not be the one before
  // it: here she came from LockerCheckUp and goes on to FoundYou.
  EXPECT_EQ(ai->stateBeforeDialogue, AIState::FoundYou);
  EXPECT_EQ(face->lines, std::vector<std::string>{"FoundYou"});
  EXPECT_FALSE(controller->isInteracting);
  StepsWhileIn(AIState::Dialogue, 50);
  EXPECT_EQ(ai->currentState, AIState::FoundYou);
  EXPECT_EQ(controller->attackTarget.get(), player->gameObject());
}

// The wrong locker takes her through the check-up twice: the first pass opens it and speaks the
// line, and the second, after the dialogue, ends the interaction and restores Searching.
TEST_F(Lockers, AnotherLockerIsNotThePlayersSheSaysSoAndGoesBackToWhatSheWasDoing) {
  Ready(AIState::Searching);
  HidePlayerIn(lockerA);
  // Her memory of the player is ten seconds stale: that does not cut her line.
  controller->wayPointChosenLocation = {5.0f, 0.0f, 5.0f};
  her->transform()->setPosition(SpotOf(lockerB, 0));
  controller->RunLockUpCheckUp(*lockerB);
  StepsWhileIn(AIState::LockerCheckUp, 200);
  EXPECT_TRUE(lockerB->dynamicObj->isOpened);
  EXPECT_FALSE(lockerA->dynamicObj->isOpened);
  EXPECT_EQ(ai->currentState, AIState::Dialogue);
  // The line only interrupts the check-up, so that is where she resumes. Going straight to
  // Searching would skip the step that clears isInteracting.
  EXPECT_EQ(ai->stateBeforeDialogue, AIState::LockerCheckUp);
  EXPECT_EQ(face->lines, std::vector<std::string>{"NotHere"});
  StepsWhileIn(AIState::Dialogue, 50);
  EXPECT_EQ(ai->currentState, AIState::LockerCheckUp) << "back from the line";
  StepsWhileIn(AIState::LockerCheckUp, 200);
  EXPECT_EQ(ai->currentState, AIState::Searching);
  // Back at Idle, the field no longer names a state to resume.
  EXPECT_EQ(ai->stateBeforeDialogue, AIState::Idle);
  EXPECT_FALSE(controller->isInteracting);
  EXPECT_TRUE(HeadsFor(controller->wayPointChosenLocation)) << "on with her patrol";
  EXPECT_EQ(face->lines, std::vector<std::string>{"NotHere"}) << "no found-you for the wrong locker";
}

TEST_F(Lockers, OnTheWayToTheLockerSheOpensNoLockerAndAfterADoorSheSetsOffForItAgain) {
  Ready(AIState::Searching);
  HidePlayerIn(lockerA);
  controller->RunLockUpCheckUp(*lockerA);  // she is two spots away, so still on her way
  Steps(5);
  EXPECT_FALSE(lockerA->dynamicObj->isOpened);
  // A door on the way took over her interaction; back in the check-up she heads for the locker again.
  controller->playerInteractedDoor = mainDoor;
  // This is the state a door leaves behind: the door as her target, and the check-up itself as the
  // state she came from.
  ai->prevState = AIState::LockerCheckUp;
  // Sending her elsewhere first makes the last check meaningful, since otherwise her old
  // destination would still be the locker's front.
  controller->PatrolToDestination({5.0f, 0.0f, 5.0f});
  Steps(1);
  EXPECT_EQ(controller->playerInteractedDoor.get(), lockerA);
  // If prevState stayed at LockerCheckUp, the end of the check-up would lead back into the
  // check-up.
  EXPECT_EQ(ai->prevState, AIState::Searching) << "after the locker she goes back to her patrol, not to the locker";
  EXPECT_TRUE(HeadsFor(SpotOf(lockerA, 0)));
}

// --- peering into a locker ----------------------------------------------------------------

TEST_F(Lockers, PeeringIntoTheLockerEndsAfterThreeSecondsBackOnPatrol) {
  Ready(AIState::LookInsideLocker);
  HidePlayerIn(lockerA);
  player->state = Posture::Crouching;
  room->numberOfTimeHiddenHere = 2;  // hidden too often, but a crouching hider is not heard
  PutHerAt(SpotOf(lockerA, 0));
  controller->patrol.waitForLookingInsideLocker = 3.0f;
  Steps(1);
  EXPECT_TRUE(anim->GetBool(YandereController::Param::LookingLocker));
  // The added 1 is the step already taken above, which used up part of the same three seconds.
  const int peered = 1 + StepsWhileIn(AIState::LookInsideLocker, 400);
  EXPECT_NEAR(static_cast<float>(peered) * kStep, 3.0f, 0.05f);
  EXPECT_EQ(ai->currentState, AIState::Searching);
  EXPECT_FALSE(anim->GetBool(YandereController::Param::LookingLocker));
  // Leaving the locker starts a ten-second pause before it may be checked again, and the zero
  // waypoint timer lets her patrol move on without a further wait.
  EXPECT_FLOAT_EQ(controller->patrol.timeBeforeRecheckingTheLocker, 10.0f);
  EXPECT_FLOAT_EQ(controller->patrol.nextWaypointMoveTimer, 0.0f);
  EXPECT_FALSE(lockerA->dynamicObj->isOpened);
  EXPECT_EQ(face->lines, std::vector<std::string>{"DontHide"}) << "one call as she starts peering";
}

// Being heard needs both a standing hider and a count above the allowance. The crouching hider
// with the same count of 2 is left alone until the timer runs out.
TEST_F(Lockers, AStandingHiderInARoomHiddenInTooOftenIsHeardAndTheLockerOpened) {
  Ready(AIState::LookInsideLocker);
  HidePlayerIn(lockerA);
  room->numberOfTimeHiddenHere = 2;
  PutHerAt(SpotOf(lockerA, 0));
  controller->patrol.waitForLookingInsideLocker = 3.0f;
  engine::Random::InitState(3);
  const int heardAfter = StepsWhileIn(AIState::LookInsideLocker, 150);
  EXPECT_EQ(ai->currentState, AIState::LockerCheckUp);
  // At two chances in ten, the odds of 40 silent steps in a row are 0.8 to the 40th, about 1 in
  // 7,500. The fixed seed makes the result repeatable as well.
  EXPECT_LT(heardAfter, 40) << "two chances in ten each step";
  EXPECT_EQ(controller->playerInteractedDoor.get(), lockerA);
  EXPECT_TRUE(Said("FoundYou"));
}

// --- through the windows --------------------------------------------------------------------

TEST_F(Lockers, ThroughTheWindowsOnlyAStandingPlayerIsFoundAndTheCalmTemperBangsOnTheDoor) {
  // A null line means she must say nothing at all, not that the line goes unchecked. The crawling
  // row expects neither a bang nor a call.
  struct Case {
    const char* what;
    int posture;
    bool found;
    const char* line;
  };
  const Case cases[] = {
      {"standing", Posture::Standing, true, nullptr},
      {"crouching", Posture::Crouching, false, "DontHide"},
      {"crawling", Posture::Crawling, false, nullptr},
  };
  for (const Case& c : cases) {
    Ready(AIState::Searching, KuruneState::Yandere);
    player->state = c.posture;
    AtTheWindow();
    EXPECT_EQ(ai->currentState, AIState::LookThroughWindows) << c.what;
    Steps(1);
    // The cooldown starts with the look itself, whether or not she finds anyone.
    EXPECT_FLOAT_EQ(mood->CheckWindowsCoolDown, 120.0f) << c.what;
    EXPECT_EQ(controller->hasFoundThroughWindow, c.found) << c.what;
    EXPECT_EQ(anim->GetBool("DoorBanging"), c.found) << c.what;
    EXPECT_EQ(Played("DoorBanging"), c.found) << c.what;
    EXPECT_EQ(face->lines, c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{}) << c.what;
    // canDoorBang is a one-shot flag that a bang or a call uses up. A crawling player causes
    // neither, so only then is it still set.
    EXPECT_EQ(controller->patrol.canDoorBang, c.posture == Posture::Crawling)
        << c.what << ": one bang or call per look";
    // The look lasts between four and six seconds, and the bounds allow one step either way. The
    // limit of 400 steps has to outlast the longest look, or the state checks below would run too
    // early.
    const int looked = 1 + StepsWhileIn(AIState::LookThroughWindows, 400);
    EXPECT_GE(static_cast<float>(looked) * kStep, 4.0f - kStep) << c.what;
    EXPECT_LE(static_cast<float>(looked) * kStep, 6.0f + kStep) << c.what;
    EXPECT_TRUE(Played("StopMisc")) << c.what;
    // In the calm temper, finding the player does not cut the look short: she bangs at once but
    // gives chase only when the look ends.
    if (c.found) {
      EXPECT_EQ(ai->currentState, AIState::Attacking) << c.what;
      EXPECT_EQ(controller->attackTarget.get(), player->gameObject()) << c.what;
    } else {
      EXPECT_EQ(ai->currentState, AIState::Searching) << c.what;
      EXPECT_FLOAT_EQ(controller->patrol.waitForLookingWindows, 5.0f) << c.what;
    }
  }
}

// The door is what splits the outcomes. With it open, she ambushes if the cooldown is at 0 and
// otherwise keeps watching. With it closed, the room type decides: in a classroom she attacks, and
// at the staff room she waits outside.
TEST_F(Lockers, TheViolentTemperComesRoundToTheRoomOfAStandingPlayerSeenThroughTheWindow) {
  struct Case {
    const char* what;
    RoomType type;
    bool doorOpen;
    bool mayAmbush;
    AIState expected;
  };
  const Case cases[] = {
      {"closed door: she waits outside it", RoomType::StaffRoom, false, false, AIState::WaitForPlayer},
      {"closed classroom door: she comes in after the player", RoomType::ClassRoom, false, false, AIState::Attacking},
      {"open door: she lies in wait inside it", RoomType::ClassRoom, true, true, AIState::Ambushing},
      {"open door, ambush not yet allowed: she goes on watching", RoomType::ClassRoom, true, false,
       AIState::LookThroughWindows},
  };
  for (const Case& c : cases) {
    Ready(AIState::Searching, KuruneState::Yangire);
    room->roomType = c.type;
    mainDoor->dynamicObj->isOpened = c.doorOpen;
    mood->AmbushPlayerCooldown = c.mayAmbush ? 0.0f : 60.0f;
    AtTheWindow();
    // One step is enough because this temper acts as soon as she sees the player, without waiting
    // for the look to end.
    Steps(1);
    EXPECT_EQ(ai->currentState, c.expected) << c.what;
    EXPECT_TRUE(controller->hasFoundThroughWindow) << c.what;
    EXPECT_FALSE(Played("DoorBanging")) << c.what;
    // Each outcome has its own target to check. The row that goes on watching sets none, so it
    // falls to the default.
    switch (c.expected) {
      case AIState::WaitForPlayer:
        EXPECT_EQ(controller->harass.harrassRoom.get(), room) << c.what;
        EXPECT_EQ(controller->playerInteractedDoor.get(), mainDoor) << c.what;
        // Waiting point 0 lies outside the door, while 1 and 2 lie inside, on either side of it.
        // An ambush may pick either inner point, so both are accepted below.
        EXPECT_TRUE(HeadsFor(room->pointsForWaitingPlayer[0]->position())) << c.what;
        break;
      case AIState::Ambushing:
        EXPECT_EQ(controller->harass.harrassRoom.get(), room) << c.what;
        EXPECT_FLOAT_EQ(mood->AmbushPlayerCooldown, 30.0f) << c.what << ": Normal waits 30 s for the next";
        EXPECT_TRUE(HeadsFor(room->pointsForWaitingPlayer[1]->position()) ||
                    HeadsFor(room->pointsForWaitingPlayer[2]->position()))
            << c.what << ": beside the door, inside";
        break;
      case AIState::Attacking:
        EXPECT_EQ(controller->attackTarget.get(), player->gameObject()) << c.what;
        break;
      default:
        break;
    }
  }
}

TEST_F(Lockers, AnAmbushRoomWithOnlyTheOutsideWaitingPointIsSkippedWithAWarning) {
  Ready(AIState::Searching, KuruneState::Yangire);
  // Only point 0 is left, so an ambush has no inner point to use. She must warn and carry on with
  // the look, not index past the end of the list.
  room->pointsForWaitingPlayer.resize(1);
  mainDoor->dynamicObj->isOpened = true;
  mood->AmbushPlayerCooldown = 0.0f;
  // The capture has to exist before the step that logs the warning.
  engine::LogCapture log;
  AtTheWindow();
  Steps(1);
  EXPECT_TRUE(log.Contains("Kurune: harrassRoom has no pointsForWaitingPlayer[1]"));
  EXPECT_EQ(ai->currentState, AIState::LookThroughWindows) << "she goes on watching";
  StepsWhileIn(AIState::LookThroughWindows, 400);
  EXPECT_EQ(ai->currentState, AIState::Attacking) << "the player was seen, so she comes for them";
}

TEST_F(Lockers, APlayerInNoRoomEndsTheWindowLookInAChase) {
  Ready(AIState::Searching);
  AtTheWindow();
  // The room is cleared only after the look has begun, so the missing room is met in the middle of
  // the state and not at its start.
  steps->currentRoom = nullptr;
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::Attacking);
  EXPECT_EQ(controller->attackTarget.get(), player->gameObject());
  EXPECT_TRUE(Played("StopMisc"));
  // The flag stays false because she saw nobody through the glass: it is the missing room that
  // starts this chase.
  EXPECT_FALSE(controller->hasFoundThroughWindow);
}

TEST_F(Lockers, ARoomWithoutWindowPositionsIsNotLookedInto) {
  Ready(AIState::Searching);
  room->windowsPositions.clear();
  // Called directly, with no window position to stand at. The call must return before it changes
  // her state or arms canDoorBang.
  controller->LookThroughWindow(*room);
  EXPECT_EQ(ai->currentState, AIState::Searching);
  EXPECT_FALSE(controller->patrol.canDoorBang);
}

// --- into the camera -------------------------------------------------------------------------

TEST_F(Lockers, SheStaresIntoTheCameraTwoSecondsThenItZoomsOnHerAndTwoSecondsLaterSheComes) {
  Ready(AIState::Searching);
  auto* cctv = game->CreateGameObject("GAMEMANAGER")->AddComponent<CctvStandIn>();
  engine::GameObject* lens = game->CreateGameObject("camera 1");
  lens->transform()->setPosition({0.0f, 3.0f, 6.0f});
  auto* camera = lens->AddComponent<engine::Camera>();
  engine::GameObject* spot = game->CreateGameObject("camLookAtPosition 1");
  spot->transform()->setPosition({0.0f, 0.0f, 0.0f});
  // The channel number indexes both lists directly. With slot 0 left null, channel 1 works only if
  // the index is used unshifted and reads the same slot in each list.
  cctv->cameras = {nullptr, camera};
  cctv->lookAtPositions = {nullptr, spot->transform()};
  controller->LookAtCamera(1);
  EXPECT_EQ(ai->currentState, AIState::LookAtCamera);
  EXPECT_EQ(controller->patrol.currentCamToLookAt.get(), camera);
  EXPECT_FLOAT_EQ(mood->lookingAtCameraCoolDown, 200.0f) << "Normal looks again after 200 s";

  int stared = 0;
  // The zoom happens without a change of state, so the field of view is watched instead, leaving
  // 60 when the stare ends. The cap of 300 steps keeps a zoom that never comes from looping
  // forever.
  while (camera->fieldOfView == 60.0f && stared < 300) {
    Steps(1);
    ++stared;
  }
  EXPECT_NEAR(static_cast<float>(stared) * kStep, 2.0f, 0.05f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 20.0f);
  EXPECT_EQ(face->lines, std::vector<std::string>{"FoundYou"});
  const Vector3 toHead =
      engine::Vec3::Normalized(controller->settings.headPos->position() - lens->transform()->position());
  // Both vectors have length 1, so the dot product is the cosine of the angle between them: above
  // 0.99 means the lens points within about 8 degrees of her head.
  EXPECT_GT(glm::dot(lens->transform()->forward(), toHead), 0.99f) << "the camera turns to her face";

  // Counted from the zoom, so this is the second two-second wait on its own.
  const int after = StepsWhileIn(AIState::LookAtCamera, 300);
  EXPECT_NEAR(static_cast<float>(after) * kStep, 2.0f, 0.05f);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 60.0f);
  EXPECT_EQ(ai->currentState, AIState::Investigating) << "she runs to the player";
  EXPECT_TRUE(controller->isRun);
  EXPECT_EQ(face->lines, std::vector<std::string>{"FoundYou"}) << "the line plays once";
}

// Two separate refusals, each with its own warning: first no CCTV system exists at all, then one
// exists but its lists hold nothing for the channel. Neither may change her state or start the
// cooldown.
TEST_F(Lockers, WithoutACameraOnTheChannelSheDoesNotStareAndSaysWhy) {
  Ready(AIState::Searching);
  const float coolDown = mood->lookingAtCameraCoolDown;
  engine::LogCapture log;
  controller->LookAtCamera(0);
  EXPECT_TRUE(log.Contains("Kurune: no CCTV system for channel 0"));
  game->CreateGameObject("GAMEMANAGER")->AddComponent<CctvStandIn>();
  controller->LookAtCamera(2);
  EXPECT_TRUE(log.Contains("Kurune: the CCTV system has no camera or camLookAtPosition for channel 2"));
  EXPECT_EQ(ai->currentState, AIState::Searching);
  EXPECT_FLOAT_EQ(mood->lookingAtCameraCoolDown, coolDown) << "no look, no cooldown";
}
