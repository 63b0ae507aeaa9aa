/*
 * Checks her mood timers, gates and temper changes by writing the mood fields directly, running a
 * counted number of steps and reading the fields back. The tests start from a built and woken
 * scene, set up the situation, then call MoodSteps or ask a gate, so nothing moves between two
 * reads except what the test itself runs. The step counts work out at 0.02 seconds a step, so 50
 * steps make one second of cooldown. Some gates change state when they are asked, which makes the
 * number and order of the calls part of what is tested. Tests with several cases build the scene
 * anew for each one and set the fields again afterwards.
 */
#include <string>

#include "YandereFixture.h"
#include "yandere/markup/AIRoom.h"

using namespace yanderetest;

namespace {

class Mood : public Rig {
 protected:
  // The controller has to be active before any step is run, because the mood timers stand still
  // while it is switched off.
  void Ready(DifficultyChosen difficulty = DifficultyChosen::Hard, float distance = 10.0f) {
    Build(distance, difficulty);
    Wake();
    controller->isActive = true;
  }
};

}  // namespace

TEST_F(Mood, ACooldownEndsSlightlyBelowZeroThenRestsAtExactlyZero) {
  Ready();
  // At 0.02 a step the value goes 0.05, 0.03, 0.01, -0.01, so the third step overshoots, and only
  // the fourth puts it at exactly 0. The second harassment gate compares with exactly 0, so it
  // stays shut for that one step in between.
  mood->pushBackPlayerCooldown = 0.05f;
  mood->HarrassPlayerSecondCooldown = 0.05f;
  MoodSteps(3);
  EXPECT_LT(mood->pushBackPlayerCooldown, 0.0f);
  EXPECT_GT(mood->pushBackPlayerCooldown, -kStep);
  EXPECT_FALSE(mood->CanSecondHarrassPlayer()) << "slightly below 0 is not exactly 0";
  MoodSteps(1);
  EXPECT_EQ(mood->pushBackPlayerCooldown, 0.0f);
  EXPECT_TRUE(mood->CanSecondHarrassPlayer());
  EXPECT_FALSE(mood->CanHarrassPlayer()) << "the first harassment gate never opens";
}

TEST_F(Mood, NothingCountsWhileHerControllerIsSwitchedOff) {
  Ready();
  controller->isActive = false;
  mood->pushBackPlayerCooldown = 5.0f;
  // Ten running steps would have brought 5.0 down to about 4.8, far enough to show up in the exact
  // comparison.
  MoodSteps(10);
  EXPECT_EQ(mood->pushBackPlayerCooldown, 5.0f);
}

TEST_F(Mood, EachDifficultySetsItsRowBeforeTheFirstFrame) {
  // The rows below are filled by position, so a field added or moved here must be moved in every
  // row too. The sabotage column is checked against three flags: shutting down the power, stealing
  // keys and looking through cameras.
  struct Row {
    DifficultyChosen difficulty;
    float ambush, power, weakened, camera, desk, hideAndSeek, riding, damage;
    bool sabotage, ride, angry, bleed, nonLethal;
    float chase, run;
  };
  const Row rows[] = {
      {DifficultyChosen::Hard, 0, 30, 600, 25, 0, 0, 0, 10, true, true, true, true, false, 5, 2},
      {DifficultyChosen::Normal, 60, 100, 600, 100, 60, 60, 30, 10, true, true, true, false, false, 5, 9},
      {DifficultyChosen::Easy, 100, 30, 900, 100, 100, 90, 60, 5, false, true, true, false, false, 4, 8},
      {DifficultyChosen::Practice, 0, 30, 600, 25, 0, 0, 60, 10, true, false, false, true, true, 5, 2},
  };
  for (const Row& row : rows) {
    // No mood step runs between waking and the checks, so the cooldowns are read before they can
    // count down. The values are whole numbers, which floats hold exactly, so EXPECT_EQ is enough.
    Build(10.0f, row.difficulty);
    Wake();
    SCOPED_TRACE(static_cast<int>(row.difficulty));
    EXPECT_EQ(mood->AmbushPlayerCooldown, row.ambush);
    EXPECT_EQ(mood->PowerShutDownCoolDown, row.power);
    EXPECT_EQ(mood->timeUntilWeakened, row.weakened);
    EXPECT_EQ(mood->lookingAtCameraCoolDown, row.camera);
    EXPECT_EQ(mood->hideBehindDeskCoolDown, row.desk);
    EXPECT_EQ(mood->hideAndSeekCoolDown, row.hideAndSeek);
    EXPECT_EQ(mood->ridingCoolDown, row.riding);
    EXPECT_EQ(mood->damagePerSwing, row.damage);
    EXPECT_EQ(mood->canShutDownPower, row.sabotage);
    EXPECT_EQ(mood->canStealKey, row.sabotage);
    EXPECT_EQ(mood->canLookThroughCameras, row.sabotage);
    EXPECT_EQ(mood->canRidePlayer, row.ride);
    EXPECT_EQ(mood->canGetAngry, row.angry);
    EXPECT_EQ(mood->canMakeBleed, row.bleed);
    EXPECT_EQ(mood->nonLethal, row.nonLethal);
    EXPECT_EQ(controller->settings.chaseSpeed, row.chase);
    EXPECT_EQ(controller->settings.runSpeed, row.run);
    // Practice counts as hard mode too, so code that branches on IsHardMode treats it like Hard
    // even though its row is non-lethal.
    EXPECT_EQ(mood->IsHardMode(), row.difficulty == DifficultyChosen::Hard ||
                                      row.difficulty == DifficultyChosen::Practice);
    // Neither spell length depends on the difficulty. The violent one starts at a fixed 9, while
    // the calm one may be anything from 30 to 50 and is therefore checked as a range.
    EXPECT_EQ(mood->timeSinceTurnedYangire, 9.0f);
    EXPECT_GE(mood->timeSinceTurnedYandere, 30.0f);
    EXPECT_LE(mood->timeSinceTurnedYandere, 50.0f);
  }
}

TEST_F(Mood, OnPracticeSheNeverGetsAngryButStealsOnlyInHardModeAfterOddPushes) {
  Ready(DifficultyChosen::Practice);
  // Practice has canGetAngry off, so the call leaves both the level and the temporary anger at
  // zero. With it on, one call gives level 1 and 20 of temporary anger.
  mood->IncreaseAngerNumber();
  EXPECT_EQ(mood->angerLevel, 0);
  EXPECT_EQ(mood->tempAnger, 0.0f);
  mood->numberOfTimePushedDown = 1;
  EXPECT_TRUE(mood->CanStealKey(false));
  Ready(DifficultyChosen::Normal);
  // On Normal a push count of 1 refuses the theft and 2 allows it, while Practice, being a hard
  // mode, has just allowed it at 1. Rooms that have keys open the gate on Normal even at the count
  // of 1.
  mood->numberOfTimePushedDown = 1;
  EXPECT_FALSE(mood->CanStealKey(false));
  mood->numberOfTimePushedDown = 2;
  EXPECT_TRUE(mood->CanStealKey(false));
  mood->numberOfTimePushedDown = 1;
  keys->roomsHaveKeys = true;
  EXPECT_TRUE(mood->CanStealKey(false));
}

TEST_F(Mood, StealModeIsSpentByTheStealItAllows) {
  Ready(DifficultyChosen::Normal);
  // One push alone refuses a theft on Normal, so the first yes below can only come from steal
  // mode. That yes also clears the flag, so asking CanStealKey is not a plain read: the same
  // question asked again gets a no.
  mood->numberOfTimePushedDown = 1;
  mood->activateStealMode = true;
  EXPECT_TRUE(mood->CanStealKey(false));
  EXPECT_FALSE(mood->activateStealMode);
  EXPECT_FALSE(mood->CanStealKey(false));
  EXPECT_TRUE(mood->CanStealKey(true));
  mood->canStealKey = false;
  EXPECT_FALSE(mood->CanStealKey(true)) << "forcing never overrides the difficulty";
}

TEST_F(Mood, APushIsStoppedByAWallInFrontOfHerNotByThePlayerSheIsPushing) {
  Ready(DifficultyChosen::Normal, 1.5f);  // the player's back an arm's length ahead of her
  engine::GameObject* tester = game->CreateGameObject("PushWallTester", her->transform());
  // As her child the tester sits one unit ahead of her and one up, and it would move and turn with
  // her.
  tester->transform()->localPosition = {0.0f, 1.0f, 1.0f};
  controller->settings.PushWallTester = tester->transform();
  mood->kuruneState = KuruneState::Yandere;
  player->hasKeyInHand = true;
  // A true result means that nothing blocks the push, and the player in front of her does not
  // count as a block.
  EXPECT_TRUE(controller->CheckObjectInPathForPushTester()) << "the player stands in the tester, as at every push";
  EXPECT_TRUE(mood->CanPushFromBehind());
  // The successful check itself starts the 20 second cooldown, so a caller should ask only when it
  // means to push.
  EXPECT_EQ(mood->pushBackPlayerCooldown, 20.0f);
  engine::GameObject* wall = game->CreateGameObject("wall");
  wall->transform()->setPosition({0.0f, 1.0f, 1.2f});
  wall->AddComponent<engine::BoxCollider>()->size = {4.0f, 3.0f, 0.2f};
  // Clears the cooldown left by the first push, so that the refusal below comes from the wall and
  // not from the timer. A refused push leaves it at 0.
  mood->pushBackPlayerCooldown = 0.0f;
  EXPECT_FALSE(controller->CheckObjectInPathForPushTester());
  EXPECT_FALSE(mood->CanPushFromBehind());
  EXPECT_EQ(mood->pushBackPlayerCooldown, 0.0f);
}

TEST_F(Mood, ACalmSpellIsSpentOnlyWhileSheSearches) {
  Ready();
  mood->kuruneState = KuruneState::Yandere;
  mood->timeSinceTurnedYandere = 1.0f;
  EnterState(AIState::FoundYou);
  // A hundred steps are two seconds, twice what is left of the spell, yet nothing is spent because
  // FoundYou is not a searching state.
  MoodSteps(100);
  EXPECT_EQ(mood->timeSinceTurnedYandere, 1.0f);
  EXPECT_EQ(mood->kuruneState, KuruneState::Yandere);
  EnterState(AIState::Investigating);
  // 49 steps use 0.98 of the one second left, so she is still calm. The next two carry the timer
  // past zero even with float rounding.
  MoodSteps(49);
  EXPECT_EQ(mood->kuruneState, KuruneState::Yandere);
  MoodSteps(2);
  EXPECT_EQ(mood->kuruneState, KuruneState::Yangire);
  EXPECT_EQ(ai->currentState, AIState::SwitchKuruneState);
  EXPECT_EQ(mood->numberOfTimeSwitchedToYangire, 1);
  // The switch gives the violent spell a new length between 30 and 50, in place of the 9 it starts
  // the game with.
  EXPECT_GE(mood->timeSinceTurnedYangire, 30.0f);
  EXPECT_LE(mood->timeSinceTurnedYangire, 50.0f);
}

TEST_F(Mood, AViolentSpellIsSpentOnlyWhileSheConfrontsAFreePlayer) {
  Ready();
  mood->kuruneState = KuruneState::Yangire;
  mood->timeSinceTurnedYangire = 1.0f;
  EnterState(AIState::Searching);
  MoodSteps(100);
  EXPECT_EQ(mood->timeSinceTurnedYangire, 1.0f) << "never calm yet, so searching does not lengthen it either";
  EnterState(AIState::Attacking);
  // The state alone would let the spell run, but the attacked flag holds it. Once the flag is
  // cleared, 51 steps (1.02 seconds) use up the single second.
  player->attacked = true;
  MoodSteps(100);
  EXPECT_EQ(mood->kuruneState, KuruneState::Yangire) << "not while the player is held in an attack";
  player->attacked = false;
  MoodSteps(51);
  EXPECT_EQ(mood->kuruneState, KuruneState::Yandere);
  EXPECT_EQ(mood->numberOfTimeSwitchedToYandere, 1);
}

TEST_F(Mood, AngerCutsACalmSpellShortAtTheNextStepAndLengthensAViolentOne) {
  Ready();
  mood->kuruneState = KuruneState::Yandere;
  EnterState(AIState::FoundYou);
  mood->IncreaseAngerNumber();
  EXPECT_EQ(mood->angerLevel, 1);
  EXPECT_EQ(mood->tempAnger, 20.0f);
  // The calm spell began with at least 30 seconds, so a single 0.02 second step cannot have run it
  // out: the anger ends it.
  MoodSteps(1);
  EXPECT_EQ(mood->kuruneState, KuruneState::Yangire);
  // Kept in a variable because the new spell has no fixed length. The second burst of anger has to
  // add 20 to whatever it is.
  const float violent = mood->timeSinceTurnedYangire;
  mood->IncreaseAngerNumber();
  EXPECT_FLOAT_EQ(mood->timeSinceTurnedYangire, violent + 20.0f);
}

TEST_F(Mood, RunningForAHundredAndFiftySecondsWithMoreThanThreeKeysArmsStealMode) {
  struct Case {
    DifficultyChosen difficulty;
    int keysUsed;
    bool armed;
  };
  for (const Case c : {Case{DifficultyChosen::Hard, 4, true}, Case{DifficultyChosen::Hard, 3, false},
                       Case{DifficultyChosen::Easy, 4, false}}) {
    Ready(c.difficulty);
    keys->unlocked = c.keysUsed;
    player->velMagnitude = 7.0f;
    // 7400 steps make 148 seconds of running, just short of 150. The ten slower seconds that
    // follow do not reset the total, so 120 more running steps bring it to 150.4 and arm the mode.
    MoodSteps(7400);
    EXPECT_FALSE(mood->activateStealMode);
    player->velMagnitude = 5.0f;
    MoodSteps(500);
    player->velMagnitude = 7.0f;
    MoodSteps(120);
    EXPECT_EQ(mood->activateStealMode, c.armed) << static_cast<int>(c.difficulty) << " keys " << c.keysUsed;
  }
}

TEST_F(Mood, ThePowerCutCooldownRunsOnlyWhileSheAsks) {
  Ready();
  AIRoom* room = game->CreateGameObject("A1")->AddComponent<AIRoom>();
  room->roomType = RoomType::ClassRoom;
  // 2000 steps are 40 seconds, longer than the whole 30 second cooldown, and still leave it
  // untouched.
  MoodSteps(2000);
  EXPECT_EQ(mood->PowerShutDownCoolDown, 30.0f);
  EXPECT_FALSE(mood->CanGoToPowerRoom()) << "the player is in no room";
  EXPECT_EQ(mood->PowerShutDownCoolDown, 30.0f);
  steps->currentRoom = room;
  // With the player in a classroom each question takes one step off the cooldown, so 30 / 0.02
  // gives about 1500 refusals, one more or less for rounding. The cap of 2000 ends the loop if the
  // gate stays shut.
  int asked = 0;
  while (!mood->CanGoToPowerRoom() && asked < 2000) ++asked;
  EXPECT_GE(asked, 1499);
  EXPECT_LE(asked, 1501);
  room->roomType = RoomType::StaffRoom;
  EXPECT_FALSE(mood->CanGoToPowerRoom());
}

TEST_F(Mood, TheAttackKindFollowsHerTemperDistanceAndAnger) {
  struct Case {
    const char* what;
    DifficultyChosen difficulty;
    KuruneState temper;
    float distance;
    int keysUsed;
    float tempAnger;
    bool ambushing;
    AttackState expected;
  };
  // Calm, she surprises at 3 and slices at 4. Violent on Normal, she stabs once two keys are used
  // or anger is fresh, and ambushing turns the two-key case back into a slice. On Hard she stabs
  // even while ambushing.
  const Case cases[] = {
      {"calm and close", DifficultyChosen::Normal, KuruneState::Yandere, 3.0f, 0, 0, false, AttackState::Surprise},
      {"calm at 4 is not close", DifficultyChosen::Normal, KuruneState::Yandere, 4.0f, 0, 0, false,
       AttackState::Slice},
      {"violent and close on hard", DifficultyChosen::Hard, KuruneState::Yangire, 3.0f, 0, 0, false,
       AttackState::Stabbing},
      {"violent, normal, calm start", DifficultyChosen::Normal, KuruneState::Yangire, 10.0f, 0, 0, false,
       AttackState::Slice},
      {"two keys used", DifficultyChosen::Normal, KuruneState::Yangire, 10.0f, 2, 0, false, AttackState::Stabbing},
      {"fresh anger", DifficultyChosen::Normal, KuruneState::Yangire, 10.0f, 0, 5, false, AttackState::Stabbing},
      {"ambushing holds back", DifficultyChosen::Normal, KuruneState::Yangire, 10.0f, 2, 0, true,
       AttackState::Slice},
      {"ambushing on hard still stabs", DifficultyChosen::Hard, KuruneState::Yangire, 10.0f, 0, 0, true,
       AttackState::Stabbing},
  };
  for (const Case& c : cases) {
    Ready(c.difficulty, c.distance);
    mood->kuruneState = c.temper;
    keys->unlocked = c.keysUsed;
    mood->tempAnger = c.tempAnger;
    mood->isAmbushing = c.ambushing;
    EnterState(AIState::Idle);
    // The kind is chosen during the mood's step and stored on the controller, so one step is
    // needed before reading it.
    MoodSteps(1);
    EXPECT_EQ(controller->currentAttackState, c.expected) << c.what;
  }
}

TEST_F(Mood, TheSettersFollowTheDifficulty) {
  struct Case {
    DifficultyChosen difficulty;
    float hideAndSeek, ambush, power, camera;
  };
  // These are the values a cooldown restarts from, which can differ from its first one: on Normal
  // the power cut begins at 100 and is set to 1000 here.
  for (const Case c : {Case{DifficultyChosen::Normal, 120, 30, 1000, 200}, Case{DifficultyChosen::Hard, 90, 0, 50, 100},
                       Case{DifficultyChosen::Easy, 200, 100, 30, 100}}) {
    Ready(c.difficulty);
    mood->SetHideAndSeekCooldown();
    mood->SetCooldownForAmbush();
    mood->SetCooldownForPowerOut();
    mood->SetCooldownForLookingAtCamera();
    EXPECT_EQ(mood->hideAndSeekCoolDown, c.hideAndSeek);
    EXPECT_EQ(mood->AmbushPlayerCooldown, c.ambush);
    EXPECT_EQ(mood->PowerShutDownCoolDown, c.power);
    EXPECT_EQ(mood->lookingAtCameraCoolDown, c.camera);
  }
}
