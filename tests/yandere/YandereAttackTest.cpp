// Her attacks on the rig: the real player body and health manager, recorders
// for her face, the camera's sequences and the inventory, and a bare game
// manager whose hint line shows what the player is told. Her temper is held
// still unless a test lets it run, so each case sees the mood it set.
#include <functional>
#include <string>
#include <vector>

#include "AttackFixture.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshTypes.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/ui/Text.h"
#include "game/VELK_GameManager.h"
#include "persistence/ConfigHandler.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"

using namespace yanderetest;
using engine::Vector3;

namespace {

// Each case builds the rig anew, puts her 1.5 units from the player in the given state, temper and
// kind of attack, and runs one physics step. The expectations cover all outcomes for each case, so
// a strike also has to leave the signs of the others absent.
TEST_F(Attack, TheStrikeChoiceFollowsTemperKindAndMood) {
  enum class Outcome { Nothing, Slice, Stab, NeckBreak, Push, FrontKill, Charge };
  struct Case {
    const char* what;
    AIState state;
    KuruneState temper;
    AttackState kind;
    // Runs after Ready and CloseIn, so that it changes the finished setup and is not overwritten
    // by it.
    std::function<void()> set;
    Outcome outcome;
  };
  const auto none = [] {};
  const Case cases[] = {
      {"violent surprise: she stops short", AIState::Attacking, KuruneState::Yangire, AttackState::Surprise, none,
       Outcome::Nothing},
      {"violent slice", AIState::Attacking, KuruneState::Yangire, AttackState::Slice, none, Outcome::Slice},
      {"violent stab", AIState::Attacking, KuruneState::Yangire, AttackState::Stabbing, none, Outcome::Stab},
      {"calm never cuts at close range", AIState::Attacking, KuruneState::Yandere, AttackState::Slice, none,
       Outcome::Nothing},
      {"calm with steal mode and a key: the push from the front", AIState::FoundYou, KuruneState::Yandere,
       AttackState::Slice,
       [this] {
         mood->activateStealMode = true;
         player->hasKeyInHand = true;
       },
       Outcome::Push},
      {"non-lethal", AIState::Attacking, KuruneState::Yangire, AttackState::Slice,
       [this] { mood->nonLethal = true; }, Outcome::Nothing},
      {"weakened with a slice: the kill from the front", AIState::Attacking, KuruneState::Yangire,
       AttackState::Slice, [this] { controller->isWeakened = true; }, Outcome::FrontKill},
      {"enraged: the charge", AIState::FoundYou, KuruneState::Yangire, AttackState::Slice,
       [this] { mood->angerLevel = 5; }, Outcome::Charge},
      {"a compromising position: the neck", AIState::Attacking, KuruneState::Yandere, AttackState::Stabbing,
       [this] {
         player->state = Posture::Crouching;
         engine::GameObject* holder = game->CreateGameObject("holder", player->transform());
         // Crouching with the camera holder pitched by 40 degrees makes up the compromising
         // position. The holder is a child of the player and takes the place of the player's
         // camera object.
         holder->transform()->localRotation = engine::Quat::Euler({-40.0f, 0.0f, 0.0f});
         player->cameraGO = holder->transform();
       },
       Outcome::NeckBreak},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Ready(1.5f);
    CloseIn(c.state, c.temper, c.kind);
    c.set();
    Steps(1);
    const AIState now = ai->currentState;
    // Health tells three outcomes apart: a slice takes 100 to 90, a broken neck takes it to 0, and
    // the rest leave it at 100 within this step. The stab has only seized the player by now; its
    // first hit comes later.
    EXPECT_EQ(health->Health, c.outcome == Outcome::Slice ? 90.0f : c.outcome == Outcome::NeckBreak ? 0.0f : 100.0f);
    EXPECT_EQ(player->attacked, c.outcome == Outcome::Stab);
    EXPECT_EQ(now == AIState::PushPlayerDown, c.outcome == Outcome::Push);
    EXPECT_EQ(now == AIState::KillFromFront, c.outcome == Outcome::FrontKill);
    EXPECT_EQ(now == AIState::Kill, c.outcome == Outcome::Charge);
    EXPECT_EQ(controller->attack.breakNeck, c.outcome == Outcome::NeckBreak);
    if (c.kind == AttackState::Surprise) {
      EXPECT_EQ(agent->stoppingDistance, 1.25f);
    }
  }
}

TEST_F(Attack, AStabHitsEveryFourTenthsWhileHerViolentTimeLasts) {
  Ready(1.5f);
  CloseIn(AIState::Attacking, KuruneState::Yangire, AttackState::Stabbing);
  // Her violent time pays for the hits at 10 a hit, so 30 buys three: health goes 100, 90, 80, 70
  // while the time goes 30, 20, 10, 0.
  mood->timeSinceTurnedYangire = 30.0f;
  Steps(1);
  ASSERT_TRUE(player->attacked);
  std::vector<float> hits;
  const float start = game->time().time();
  float last = health->Health;
  // The 2 s limit ends the loop even if the player is not let go, so a failure shows in the checks
  // below and does not hang the run.
  while (player->attacked && game->time().time() - start < 2.0f) {
    game->Frame();
    // A hit is noticed as a change in health, and its time is counted from the start of the stab.
    if (health->Health != last) hits.push_back(game->time().time() - start);
    last = health->Health;
  }
  ASSERT_EQ(hits.size(), 3u) << "30 s of violent time, 10 a hit";
  EXPECT_NEAR(hits[0], 0.6f, 0.05f);
  EXPECT_NEAR(hits[1], 1.0f, 0.05f);
  EXPECT_NEAR(hits[2], 1.4f, 0.05f);
  EXPECT_FLOAT_EQ(health->Health, 70.0f);
  EXPECT_FALSE(player->attacked) << "0.1 s after the last hit the player is let go";
  EXPECT_EQ(mood->timeSinceTurnedYangire, 0.0f);
}

TEST_F(Attack, AWonStruggleEndsTheStabAndSheLaughsAndBacksOff) {
  Ready(1.5f);
  CloseIn(AIState::Attacking, KuruneState::Yangire, AttackState::Stabbing);
  // Enough violent time for ten hits, so the stab can only end through the won struggle.
  mood->timeSinceTurnedYangire = 100.0f;
  Steps(1);
  // The first hit lands at 0.6 s and the next is due at 1.0 s, so this stops between the two.
  game->RunSeconds(0.65f);
  EXPECT_FLOAT_EQ(health->Health, 90.0f);
  player->attacked = false;  // the quick-time event won
  game->RunSeconds(0.1f);
  EXPECT_FALSE(controller->isAttacking);
  EXPECT_EQ(ai->currentState, AIState::Dialogue);
  EXPECT_EQ(ai->stateBeforeDialogue, AIState::FindingSpot);
  EXPECT_GT(controller->timeBeforeNextAttack, 4.0f);
  EXPECT_GE(face->Count("Laugh"), 1);
  game->RunSeconds(2.0f);
  // The blow due at 1.0 s was already under way when the struggle was won, so it takes health from
  // 90 to 80. None follows it, although over 2 s pass.
  EXPECT_FLOAT_EQ(health->Health, 80.0f) << "only the blow already under way lands";
  EXPECT_TRUE(player->controllable) << "the player moves again";
}

TEST_F(Attack, AStabThatSpendsHerViolentTimeIsFollowedByHerTemperSwitch) {
  Ready(1.5f);
  // Here her temper has to run, since it is what reacts to the spent violent time.
  mood->setEnabled(true);
  CloseIn(AIState::Attacking, KuruneState::Yangire, AttackState::Stabbing);
  // One hit's worth of violent time: the hit at 0.6 s uses it up, and a second would have come at
  // 1.0 s, before the check at 1.2 s. The large timeUntilWeakened keeps weakening out of the test.
  mood->timeSinceTurnedYangire = 10.0f;
  mood->timeUntilWeakened = 100.0f;
  game->RunSeconds(1.2f);
  EXPECT_FLOAT_EQ(health->Health, 90.0f);
  EXPECT_EQ(ai->currentState, AIState::SwitchKuruneState) << "her temper, not another stab";
  game->RunSeconds(3.0f);
  EXPECT_FLOAT_EQ(health->Health, 90.0f) << "the struggle does not restart";
}

TEST_F(Attack, SlicesAlternateAndALowPlayerIsKilledFromTheFront) {
  Ready(1.5f);
  mood->kuruneState = KuruneState::Yangire;
  mood->angerLevel = 2;
  std::vector<std::string> picked;
  for (int i = 0; i < 3; ++i) {
    controller->SliceAtPlayer(true);
    picked.push_back(controller->attack.animationPicked);
    // A slice must be over before the next call, and 0.3 s is just past its 0.26 s. Three slices
    // of 10 then bring health from 100 to 70.
    game->RunSeconds(0.3f);
    EXPECT_FALSE(controller->isAttacking) << "the slice ends after 0.26 s";
  }
  EXPECT_EQ(picked, (std::vector<std::string>{"NewAttackSlice1", "NewAttackSlice2", "NewAttackSlice1"}));
  EXPECT_FLOAT_EQ(health->Health, 70.0f);
  EXPECT_GT(controller->timeBeforeNextAttack, 0.0f);
  EXPECT_LE(controller->timeBeforeNextAttack, 0.5f) << "angry: a short pause";
  // One slice takes 20 to exactly 10, which tests that the limit itself already counts as low
  // enough for the kill.
  health->Health = 20.0f;
  controller->SliceAtPlayer(true);
  game->RunSeconds(0.3f);
  EXPECT_EQ(ai->currentState, AIState::KillFromFront) << "at 10 or less";
  EXPECT_EQ(camera->Count("RotatePlayerToFaceEnemy"), 1);
}

TEST_F(Attack, OneSliceInFourMakesThePlayerBleedOnceAKeyIsUsed) {
  Ready(1.5f);
  // Without damage the player outlives the 400 slices of each round.
  mood->damagePerSwing = 0.0f;
  for (int used : {0, 1}) {
    mood->numberOfKeysUnlocked = used;
    player->bleedingStack = 0;
    player->isBleeding = false;
    int starts = 0;
    for (int i = 0; i < 400; ++i) {
      const int before = player->bleedingStack;
      // No frame runs between the slices, so nothing else would end the one before; the flag is
      // cleared by hand.
      controller->isAttacking = false;
      controller->SliceAtPlayer(true);
      starts += player->bleedingStack != before ? 1 : 0;
    }
    if (used == 0) {
      EXPECT_EQ(starts, 0);
    } else {
      // One in four of 400 gives 100 on average. The limits lie 40 to either side, more than four
      // standard deviations of about 8.7, so chance alone hardly ever breaks them.
      EXPECT_GT(starts, 60);
      EXPECT_LT(starts, 140);
    }
  }
}

TEST_F(Attack, AnOutrightKillIsForOneHitOnly) {
  Ready(1.5f);
  mood->damagePerSwing = 10.0f;
  controller->isInstaKill = true;
  // Health starts at 200 so the size of the outright kill can be read: it does 100 and is used up,
  // and the next strike does the ordinary 10, leaving 90.
  health->Health = 200.0f;
  controller->AttackPlayer(false);
  EXPECT_FLOAT_EQ(health->Health, 100.0f);
  controller->AttackPlayer(false);
  EXPECT_FLOAT_EQ(health->Health, 90.0f) << "the next strike only";
  controller->isWeakened = true;
  health->Health = 100.0f;
  controller->AttackPlayer(false);
  EXPECT_FLOAT_EQ(health->Health, 0.0f) << "weakened hits do 100";
}

TEST_F(Attack, ThePushStealsTheKeyOnlyWhenTheFallDroppedOne) {
  for (bool holdsKey : {true, false}) {
    SCOPED_TRACE(holdsKey ? "a key in hand" : "no key");
    Ready(1.5f);
    mood->kuruneState = KuruneState::Yandere;
    mood->activateStealMode = true;
    if (holdsKey) player->HoldKey(7, "E1");
    controller->PushPlayerDown(false);
    // The slow-down is of the stealing kind in both cases, because steal mode decides it. Whether
    // a key was really taken shows only later, in her state, the hint and stolenKey.
    EXPECT_EQ(controller->slowDownType, SlowDownType::StealKey);
    EXPECT_TRUE(player->fellDown);
    // The fall needs some time before she reacts to what it dropped: with a key she goes on to
    // YourKey, without one to Dialogue.
    game->RunSeconds(0.5f);
    EXPECT_EQ(ai->currentState, holdsKey ? AIState::YourKey : AIState::Dialogue);
    EXPECT_EQ(gm->HintText->text == "你的钥匙被偷了！", holdsKey);
    EXPECT_EQ(static_cast<bool>(controller->stolenKey), holdsKey);
    if (holdsKey) {
      EXPECT_FALSE(controller->stolenKey->activeSelf()) << "the key on the ground is hers now";
    }
    EXPECT_EQ(camera->Count("PlayFallDown"), 1);
  }
}

TEST_F(Attack, AChokeWonBeforeTheSixthCheckIsAnEscapeAndAfterItIsTooLate) {
  struct Case {
    float winAt;
    bool escapes;
  };
  // The two times lie on either side of the sixth check. Clearing the attacked flag is how a won
  // quick-time event looks to the choke, and it only helps while checks remain.
  for (const Case& c : {Case{2.2f, true}, Case{2.5f, false}}) {
    SCOPED_TRACE(c.winAt);
    Ready(1.0f);
    mood->kuruneState = KuruneState::Yangire;
    controller->ChokePlayer();
    EXPECT_TRUE(player->attacked);
    EXPECT_FALSE(player->controllable);
    game->RunSeconds(c.winAt);
    player->attacked = false;
    game->RunSeconds(1.0f);
    EXPECT_EQ(ai->currentState == AIState::FoundYou, c.escapes);
    // An escape costs her one level of anger. A choke won too late leaves the anger at 0, with the
    // player fallen and without control.
    EXPECT_EQ(mood->angerLevel, c.escapes ? 1 : 0);
    EXPECT_EQ(player->controllable, c.escapes);
    EXPECT_EQ(player->fellDown, !c.escapes);
  }
}

TEST_F(Attack, AKidnapAttemptNobodyBreaksEndsInTheKidnap) {
  engine::LogCapture log;
  Ready(1.0f);
  controller->AtemptKidnapPlayer();
  EXPECT_EQ(face->Count("Voice20"), 1) << "the kidnap line";
  // The whole attempt passes with nobody clearing the attacked flag, so it runs to its end. The
  // change to KidnapSenpai is looked for a little later, after the camera's kidnap scene has been
  // asked for.
  game->RunSeconds(5.2f);
  EXPECT_EQ(player->numberOfTimesKidnapped, 1);
  EXPECT_TRUE(player->canBeKidnapped);
  EXPECT_EQ(camera->Count("PlayKidnapAnim"), 1);
  EXPECT_EQ(log.Count("StartQuickTimeEvents"), 0) << "no quick-time event for the attempt";
  game->RunSeconds(0.1f);
  EXPECT_EQ(ai->currentState, AIState::KidnapSenpai);
  EXPECT_FALSE(controller->isActive);
}

TEST_F(Attack, RoomChaseKillsFromTheFrontWithinTwo) {
  Ready(1.5f);
  AIRoom* room = game->CreateGameObject("A1")->AddComponent<AIRoom>();
  steps->currentRoom = room;
  for (KuruneState temper : {KuruneState::Yandere, KuruneState::Yangire}) {
    mood->kuruneState = temper;
    // The state is entered again for each temper, because the first pass leaves her in
    // KillFromFront. At 1.5 units she is within the two that the kill needs.
    EnterState(AIState::RoomChase);
    Steps(1);
    EXPECT_EQ(ai->currentState, AIState::KillFromFront);
  }
}

TEST_F(Attack, AtTheFrontSpotTheKillFromTheFrontStartsTheCameraOnce) {
  Ready(0.8f);
  mood->kuruneState = KuruneState::Yangire;
  controller->KillPlayerFromFront();
  her->transform()->setPosition(player->frontSpot->transform()->position());
  // The agent is warped along with her transform, so that both agree that she has arrived at the
  // front spot.
  agent->Warp(her->transform()->position());
  // Three steps at the spot must still start the camera's scene a single time.
  Steps(3);
  EXPECT_EQ(camera->Count("PlayNeckStabAnimation"), 1);
  // With health at 0.5 the player counts as dead after one more frame, and neither of the two
  // general death scenes may start over the neck stab.
  health->Health = 0.5f;
  game->Frame();
  EXPECT_TRUE(player->IsDead());
  EXPECT_EQ(camera->Count("PlayFinalDeathAnimation") + camera->Count("PlayDieAnim"), 0) << "the stab's own scene";
}

}  // namespace

namespace {

// Adds a classroom to the attack rig, for the tests in which she drags the player off and locks
// the two of them in or waits outside.
class Drag : public Attack {
 protected:
  /// A classroom around the player: its main door near, a drag point and a light switch inside.
  void Classroom() {
    room = game->CreateGameObject("A1")->AddComponent<AIRoom>();
    room->roomType = RoomType::ClassRoom;
    auto* door = game->CreateGameObject("A1 door")->AddComponent<AIInteractibleObject>();
    door->transform()->setPosition(player->transform()->position() + Vector3(2.0f, 0.0f, 0.0f));
    room->door.emplace_back(door);
    engine::GameObject* drag = game->CreateGameObject("pointToDrag");
    // The drag point lies where the player is, so a drag has next to no distance to cover.
    drag->transform()->setPosition(player->transform()->position());
    room->pointToDrag = drag->transform();
    steps->currentRoom = room;
  }
  AIRoom* room = nullptr;
};

TEST_F(Drag, ARideEndsInAChokeADragAndTheLockIn) {
  Ready(0.6f);
  Classroom();
  mood->kuruneState = KuruneState::Yangire;
  mood->hideAndSeekCoolDown = 0.0f;
  EnterState(AIState::RideOnTheBack);
  controller->patrol.scareTimer = 20.0f;
  controller->DisableControllerAndAttachToPlayerBack();
  // With the climb onto the back marked complete and the scare timer at 20, a single step is
  // enough to end the ride in the choke.
  controller->lerpingToPos = 1.0f;
  Steps(1);
  ASSERT_EQ(ai->currentState, AIState::ChokePlayer);
  EXPECT_EQ(controller->attack.draggingRoom.get(), room);
  EXPECT_FALSE(player->beingRide);
  // The drag itself is short here (the drag point is where the player lies): heard by her line.
  // Her states are read from her log: the count may end in the step it starts, the player being right there.
  engine::LogCapture log;
  // Runs one step at a time until the count is logged, for at most 15 s. The capture began after
  // the choke, so that state is not in the list.
  for (float t = 0.0f; t < 15.0f && !log.Contains("state CountingTen"); t += kStep) game->RunSeconds(kStep);
  std::vector<std::string> seen;
  for (const engine::LogLine& line : log.Lines()) {
    const size_t at = line.text.find("Kurune state ");
    // The name starts 13 characters after the match, the length of "Kurune state " with its
    // trailing space. The drag state is left out of the list, as it is checked by her line
    // instead.
    if (at != std::string::npos && line.text.find("DragPlayerToRoom") == std::string::npos) seen.push_back(line.text.substr(at + 13));
    // Reading stops at the first count, since later states may already have been logged in the
    // same step.
    if (!seen.empty() && seen.back() == "CountingTen") break;
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"PositionForDrag", "LockRoomAndCount", "CountingTen"}));
  EXPECT_EQ(face->Count("Voice16"), 1) << "the violent temper's drag line";
  EXPECT_EQ(camera->Count("PlayerGetUp"), 1) << "the door and light work once";
  EXPECT_FALSE(player->isDragged);
}

TEST_F(Drag, ARoomShortOfALockSpotIsLockedFromItsOtherSpot) {
  struct Case {
    const char* name;
    bool lightSwitch, waitingPoints;
    bool lockFromInside;  // else she waits outside
    bool expectSwitchSpot;
  };
  const Case cases[] = {
      {"inside, no switch", false, true, true, false},
      {"outside, no waiting points", true, false, false, true},
      {"inside, both", true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ready(3.0f);
    Classroom();
    // The two spots lie on different sides of the player, about 4.2 units apart, so her
    // destination tells which one she chose.
    const Vector3 switchSpot = player->transform()->position() + Vector3(-3.0f, 0.0f, 0.0f);
    const Vector3 waitSpot = player->transform()->position() + Vector3(0.0f, 0.0f, 3.0f);
    if (c.lightSwitch) {
      room->lightSwitch = game->CreateGameObject("switch")->AddComponent<AIInteractibleObject>();
      engine::GameObject* spot = game->CreateGameObject("switch spot");
      spot->transform()->setPosition(switchSpot);
      room->lightSwitch->pointsOfInteraction.emplace_back(spot);
    }
    if (c.waitingPoints)
      for (int i = 0; i < 3; ++i) {
        // All three points share one position, so the result is the same whichever she picks.
        engine::GameObject* point = game->CreateGameObject("waiting point");
        point->transform()->setPosition(waitSpot);
        room->pointsForWaitingPlayer.emplace_back(point->transform());
      }
    const Vector3 at = player->transform()->position();
    engine::NavMeshBuildInput floor;
    floor.AddTriangles({at + Vector3(-20.0f, 0.0f, -20.0f), at + Vector3(-20.0f, 0.0f, 20.0f),
                        at + Vector3(20.0f, 0.0f, 20.0f), at + Vector3(20.0f, 0.0f, -20.0f)},
                       {0, 1, 2, 0, 2, 3}, engine::NavArea::Walkable);
    // Baked for each case, because Ready builds the rig again. The two triangles form a square of
    // 40 units around the player, which gives her agent ground to plan a way on.
    ASSERT_TRUE(game->System<engine::NavigationSystem>().Bake(floor).ok);
    controller->attack.draggingRoom = room;
    // Locking from inside prefers the switch and falls back on a waiting point; waiting outside
    // falls back on the switch when there are no waiting points. Both ways lead to the same state,
    // so only the destination tells them apart.
    if (c.lockFromInside)
      controller->GoLockRoomAndCount();
    else
      controller->GoOutSideRoomAndWait();
    EXPECT_EQ(ai->currentState, AIState::LockRoomAndCount);
    const Vector3 expected = c.expectSwitchSpot ? switchSpot : waitSpot;
    EXPECT_LT(engine::Vec3::Distance(agent->destination(), expected), 0.5f);
  }
}

TEST_F(Drag, OnEasyTheViolentTemperNeverJumpsOnForADrag) {
  // Hard is the counter-check: with the same setup she does jump on, so on Easy it is the
  // difficulty that holds her back and not a missing condition.
  for (DifficultyChosen difficulty : {DifficultyChosen::Easy, DifficultyChosen::Hard}) {
    SCOPED_TRACE(difficulty == DifficultyChosen::Easy ? "Easy" : "Hard");
    Ready(5.0f, difficulty);
    Classroom();
    mood->kuruneState = KuruneState::Yangire;
    // Both waits are cleared, so neither can be the reason that she does not ride.
    mood->hideAndSeekCoolDown = 0.0f;
    mood->ridingCoolDown = 0.0f;
    controller->ScarePlayer();
    her->transform()->setPosition(player->backSpot->transform()->position() + Vector3(0.0f, 0.0f, -1.0f));
    player->transform()->setRotation(engine::Quat::LookRotation(engine::Vec3::forward));  // she is behind
    Steps(1);
    EXPECT_EQ(ai->currentState == AIState::RideOnTheBack, difficulty != DifficultyChosen::Easy);
  }
}

}  // namespace
