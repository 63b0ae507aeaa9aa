// Her calm temper's courting on the attack rig: beckoning a key holder,
// backing off to give space, demanding the key, offering a health bottle, and
// her chatter. She never walks here: a spot counts as reached once she is put on it.
#include <string>

#include "AttackFixture.h"
#include "engine/core/Prefab.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"

using namespace yanderetest;
using engine::Vector3;

namespace {

// Puts her in a chosen state, feeds her one situation and checks the state, voice lines and mood
// values that follow. Each test begins with Calm(), directly or through Offer(), and then sets
// key, temper, health or positions before time is run. The table tests call Calm() again on every
// pass, because expectations such as exactly one "Voice10" hold only if nothing carries over from
// the pass before. Time comes from Steps() and RunWhileIn(), while distances are measured along z
// with her at the origin, unless ArriveWithPlayerAt() moves her.
class Courting : public Attack {
 protected:
  // Ready() has to run first, since the lines after it use the game, her, the controller and the
  // mood. Tests that want another temper or a key set it after this call, which would otherwise
  // put the temper back to Yandere.
  void Calm(float distance) {
    Ready(distance);
    engine::Engine::BuildScope scope(*game);
    engine::GameObject* back = game->CreateGameObject("backPoint", her->transform());
    // The offset is local to her, so the point stays 2 behind her however she is moved or turned.
    back->transform()->localPosition = {0.0f, 0.0f, -2.0f};
    controller->settings.backPoint = back->transform();
    mood->kuruneState = KuruneState::Yandere;
    controller->playerKnows = true;
    controller->currentAttackState = AttackState::Surprise;
  }
  /// Puts her where she was sent and the player `distance` in front of her, facing her.
  void ArriveWithPlayerAt(float distance) {
    // The player is placed relative to the same destination, not to the origin. If she was sent to
    // z = -2, a distance of 3 puts the player at z = 1.
    her->transform()->setPosition(agent->destination());
    PlacePlayer(agent->destination() + Vector3(0.0f, 0.0f, distance));
  }
  // The player stands on her +z side and is built facing -z, towards her, so looking along forward
  // turns their back to her.
  void TurnPlayerAway() { player->transform()->setRotation(engine::Quat::LookRotation(engine::Vec3::forward)); }
  /// Runs her steps for `seconds` of the engine's clock, or until she leaves `state`.
  void RunWhileIn(AIState state, float seconds) {
    // The state is tested before each step, so no further step runs in the state that follows and
    // disturbs what the caller checks. At 0.02 s a step, 1.1 s is about 55 steps; summing floats
    // can shift that by one, so callers stay clear of the exact limits.
    for (float t = 0.0f; t < seconds && ai->currentState == state; t += kStep) Steps(1);
  }
  /// A classroom whose main door is at `door`; its waiting point 0 is where she stands.
  AIRoom* Classroom(const Vector3& door) {
    engine::Engine::BuildScope scope(*game);
    auto* room = game->CreateGameObject("A1")->AddComponent<AIRoom>();
    room->roomType = RoomType::ClassRoom;
    auto* mainDoor = game->CreateGameObject("A1 door")->AddComponent<AIInteractibleObject>();
    mainDoor->transform()->setPosition(door);
    room->door.emplace_back(mainDoor);
    engine::GameObject* outside = game->CreateGameObject("waiting 0");
    // Her position is read at this moment, so the room must be made after Calm() has placed her.
    // Being sent to point 0 then leaves her no distance to cover.
    outside->transform()->setPosition(her->transform()->position());
    room->pointsForWaitingPlayer.emplace_back(outside->transform());
    return room;
  }
};

TEST_F(Courting, TheCalmStrikeChoiceBacksHerOffFacingThePlayerUntilFourAway) {
  Calm(1.5f);
  EnterState(AIState::FoundYou);
  Steps(1);
  ASSERT_EQ(ai->currentState, AIState::GiveSpace);
  EXPECT_EQ(mood->numberOfTimeGivenMercy, 1);
  EXPECT_EQ(ai->prevState, AIState::FoundYou);
  EXPECT_FALSE(agent->isStopped()) << "she walks back";
  EXPECT_FALSE(agent->updateRotation) << "facing the player, not where she walks";
  Steps(5);
  EXPECT_EQ(ai->currentState, AIState::GiveSpace) << "the player is still within 4";
  // She is still at the origin, so this is 4.5 from her, just over the limit of 4.
  PlacePlayer({0.0f, 0.0f, 4.5f});
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::FoundYou);
  EXPECT_TRUE(agent->updateRotation);
  EXPECT_EQ(agent->stoppingDistance, 0.0f);
}

TEST_F(Courting, OnceBackedOffSheAnswersHowThePlayerComesOn) {
  struct Case {
    const char* what;
    float distance;
    bool looks;
    KuruneState temper;
    bool key;
    float health;
    AIState next;
  };
  const Case cases[] = {
      {"the player keeps away", 5.0f, true, KuruneState::Yandere, false, 100.0f, AIState::FoundYou},
      {"the player turns away", 3.0f, false, KuruneState::Yandere, false, 100.0f, AIState::ScarePlayer},
      {"a key in hand: she demands it", 3.0f, true, KuruneState::Yandere, true, 100.0f, AIState::GiveMeKey},
      {"hurt: she offers a bottle", 3.0f, true, KuruneState::Yandere, false, 50.0f, AIState::GiveSenpaiGift},
      {"pressed close with room behind: more space", 1.0f, true, KuruneState::Yandere, false, 100.0f,
       AIState::GiveSpace},
      {"pressed close, no mercy left, a key: the steal", 1.0f, true, KuruneState::Yangire, true, 100.0f,
       AIState::Attacking},
      {"pressed close, no mercy left: the kill from the front", 1.0f, true, KuruneState::Yangire, false, 100.0f,
       AIState::KillFromFront},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Calm(1.5f);
    EnterState(AIState::FoundYou);
    // Backing off is started directly, while she is still calm. The temper, key and health of the
    // row are set afterwards, so they affect her answer and not the retreat itself.
    controller->GiveSpace();
    ArriveWithPlayerAt(c.distance);
    if (!c.looks) TurnPlayerAway();
    mood->kuruneState = c.temper;
    player->hasKeyInHand = c.key;
    health->Health = c.health;
    Steps(1);
    EXPECT_EQ(ai->currentState, c.next);
    if (c.next == AIState::GiveSpace) {
      // Two in total: the retreat that opened the pass and the one granted by this step.
      EXPECT_EQ(mood->numberOfTimeGivenMercy, 2);
    }
    if (c.next == AIState::Attacking) {
      // The flag tells a chase meant to steal the key from an ordinary one, which the state alone
      // does not show.
      EXPECT_TRUE(mood->activateStealMode);
    }
  }
}

TEST_F(Courting, SheBeckonsAKeyHolderOnlyBetweenFourAndEightFromTheDoor) {
  struct Case {
    const char* what;
    float hers, players;
    bool key;
    bool calm;
    float cooldown;
    bool beckons;
  };
  const Case cases[] = {
      {"she near, the player between 4 and 8", 3.0f, 6.0f, true, true, 0.0f, true},
      {"the player just inside 8", 3.0f, 7.9f, true, true, 0.0f, true},
      {"she at 4 is not closer than 4", 4.0f, 6.0f, true, true, 0.0f, false},
      {"the player at 4", 3.0f, 4.0f, true, true, 0.0f, false},
      {"the player at 8", 3.0f, 8.0f, true, true, 0.0f, false},
      {"no key in hand", 3.0f, 6.0f, false, true, 0.0f, false},
      {"violent", 3.0f, 6.0f, true, false, 0.0f, false},
      {"her cooldown runs", 3.0f, 6.0f, true, true, 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Her distance to the door plus the gap to the player gives the player's distance to the door.
    // With 3 and 6, the door is at z = -3 and the player at z = 3, which is 6 away. The rows at 4
    // and 8 come out as whole numbers, so both limits are met exactly and shown to be exclusive.
    Calm(c.players - c.hers);
    AIRoom* room = Classroom({0.0f, 0.0f, -c.hers});
    player->hasKeyInHand = c.key;
    if (!c.calm) mood->kuruneState = KuruneState::Yangire;
    mood->comeHereCoolDown = c.cooldown;
    EXPECT_EQ(controller->CheckIfCanGoToComeHerePosition(*room), c.beckons);
  }
  Calm(6.0f);
  AIRoom* staff = Classroom({0.0f, 0.0f, -3.0f});
  staff->roomType = RoomType::StaffRoom;
  player->hasKeyInHand = true;
  EXPECT_FALSE(controller->CheckIfCanGoToComeHerePosition(*staff)) << "only a classroom";
}

TEST_F(Courting, BeckoningLastsTenSecondsAndOnlyAPlayerWithinTwoAndAHalfIsRobbed) {
  for (bool comes : {false, true}) {
    SCOPED_TRACE(comes ? "the player comes" : "the player stays away");
    Calm(6.0f);
    player->hasKeyInHand = true;
    // Calling this directly skips the distance check: the player at z = 6 is 9 from the door, yet
    // she still beckons.
    controller->GoToComeHerePosition(*Classroom({0.0f, 0.0f, -3.0f}));
    ASSERT_EQ(ai->currentState, AIState::ComeHere);
    EXPECT_EQ(mood->comeHereCoolDown, 60.0f);
    Steps(1);
    EXPECT_EQ(face->Count("Voice10"), 1);
    EXPECT_EQ(controller->harass.waitToPointTimer, 10.0f);
    if (comes) {
      RunWhileIn(AIState::ComeHere, 1.1f);
      PlacePlayer({0.0f, 0.0f, 3.0f});
      Steps(1);
      EXPECT_EQ(face->Count("Voice11"), 1) << "come closer, within 4";
      EXPECT_EQ(ai->currentState, AIState::ComeHere) << "not yet within 2.5";
      PlacePlayer({0.0f, 0.0f, 2.0f});
      Steps(1);
    } else {
      RunWhileIn(AIState::ComeHere, 9.9f);
      EXPECT_EQ(ai->currentState, AIState::ComeHere);
      // Together with the first step and the 9.9 s this makes about 10.1 s, just past the limit.
      // Steps left over after the change run in the chase.
      Steps(10);
    }
    EXPECT_EQ(ai->currentState, AIState::Attacking);
    EXPECT_EQ(mood->activateStealMode, comes);
    EXPECT_TRUE(mood->canSlideAttack);
    // She voices anger at a player who ignored her, but not at one who came and is about to be
    // robbed.
    EXPECT_EQ(face->Count("Angry"), comes ? 0 : 1);
  }
}

TEST_F(Courting, DemandingTheKeyEndsInAChaseThatStealsOnlyFromAPlayerWhoCame) {
  struct Case {
    const char* what;
    float after;  // where the player stands once a second has passed
    // An upper bound for RunWhileIn(): 1.1 s just passes the first second, and 10.1 s just passes
    // the ten-second limit. At 4 the player is neither within 2.5 nor past 6, so only that limit
    // can end the third row.
    float wait;
    bool steals;
    int anger;
  };
  const Case cases[] = {
      {"the player comes within 2.5", 2.0f, 1.1f, true, 0},
      {"the player backs off past 6", 7.0f, 1.1f, false, 1},
      {"the player stays between: ten seconds", 4.0f, 10.1f, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Calm(3.0f);
    player->hasKeyInHand = true;
    controller->GiveMeKey();
    Steps(1);
    EXPECT_EQ(face->Count("Voice11"), 1);
    PlacePlayer({0.0f, 0.0f, c.after});
    RunWhileIn(AIState::GiveMeKey, c.wait);
    EXPECT_EQ(ai->currentState, AIState::Attacking);
    EXPECT_EQ(mood->activateStealMode, c.steals);
    EXPECT_EQ(mood->angerLevel, c.anger);
  }
}

class Gift : public Courting {
 protected:
  // The health of 50 matches the row above in which a hurt player is offered a bottle. The spawn
  // point and prefab must be set before the offer starts; without a bottle they stay as Calm()
  // left them.
  void Offer(bool withBottle = true) {
    Calm(2.0f);
    health->Health = 50.0f;
    if (withBottle) {
      engine::Engine::BuildScope scope(*game);
      controller->settings.healthBottleSpawnPoint = game->CreateGameObject("hand", her->transform())->transform();
      controller->settings.healthBottlePrefab =
          engine::Prefab("bottle", [](engine::Scene& at) { return at.CreateGameObject("bottle"); });
    }
    controller->GiveGiftToSenpai();
  }
};

TEST_F(Gift, TheBottleShowsAfterAQuarterSecondAndAnUntakenOneAngersHerAfterTen) {
  Offer();
  ASSERT_EQ(ai->currentState, AIState::GiveSenpaiGift);
  EXPECT_EQ(mood->delayBetweenNextGiveGift, 80.0f);
  EXPECT_EQ(face->Count("TakeHealth0"), 1);
  RunWhileIn(AIState::GiveSenpaiGift, 0.2f);
  EXPECT_FALSE(controller->harass.spawnedGift);
  RunWhileIn(AIState::GiveSenpaiGift, 0.1f);
  ASSERT_TRUE(controller->harass.spawnedGift);
  EXPECT_EQ(controller->harass.spawnedGift->transform()->parent(), controller->settings.healthBottleSpawnPoint.get());
  // Either reminder line may be picked, so the two are counted together, afresh at each call.
  const auto reminders = [this] { return face->Count("TakeHealth1") + face->Count("TakeHealth2"); };
  RunWhileIn(AIState::GiveSenpaiGift, 4.8f);
  EXPECT_EQ(reminders(), 0) << "more than 5 s left";
  RunWhileIn(AIState::GiveSenpaiGift, 0.2f);
  EXPECT_GT(reminders(), 0) << "between 4 and 5 s left";
  // The ten seconds count from the bottle appearing at about 0.25 s, not from the start of the
  // offer. This run ends about 10.1 s after the start, with roughly 0.15 s still left; the next
  // 0.3 s uses that up.
  RunWhileIn(AIState::GiveSenpaiGift, 4.8f);
  EXPECT_EQ(ai->currentState, AIState::GiveSenpaiGift) << "ten seconds of offer";
  RunWhileIn(AIState::GiveSenpaiGift, 0.3f);
  EXPECT_EQ(ai->currentState, AIState::FoundYou);
  EXPECT_EQ(mood->angerLevel, 1);
}

TEST_F(Gift, ABottleTakenEarlyIsAcknowledgedOnlyBelowNineSecondsLeft) {
  Offer();
  RunWhileIn(AIState::GiveSenpaiGift, 0.3f);
  ASSERT_TRUE(controller->harass.spawnedGift);
  // Destroying the object stands in for the player taking it; no pickup code runs here.
  game->Destroy(controller->harass.spawnedGift.get());
  game->Frame();
  // This reaches about 0.85 s after the bottle appeared, so a little over 9 s are left and she
  // does not react yet. The next 0.3 s takes the time left below 9.
  RunWhileIn(AIState::GiveSenpaiGift, 0.8f);
  EXPECT_EQ(ai->currentState, AIState::GiveSenpaiGift);
  RunWhileIn(AIState::GiveSenpaiGift, 0.3f);
  EXPECT_EQ(ai->currentState, AIState::GiveSpace);
  EXPECT_EQ(mood->angerLevel, 0);
}

TEST_F(Gift, WithoutABottleSheEndsTheOfferUnoffended) {
  Offer(false);
  RunWhileIn(AIState::GiveSenpaiGift, 0.5f);
  // The same state as after an untaken bottle, but with no anger added, whereas a taken one leads
  // to GiveSpace.
  EXPECT_EQ(ai->currentState, AIState::FoundYou);
  EXPECT_EQ(mood->angerLevel, 0);
}

TEST_F(Courting, SheChattersOnlyCalmAndSilentAndAsksAKeyHolderForTheKey) {
  struct Case {
    const char* what;
    bool calm, key, speaking;
    int keyLines, talks;
  };
  const Case cases[] = {
      {"calm, a key in hand", true, true, false, 1, 0},
      {"calm, no key", true, false, false, 0, 1},
      {"calm, already speaking", true, false, true, 0, 0},
      {"violent", false, true, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Calm(3.0f);
    if (!c.calm) mood->kuruneState = KuruneState::Yangire;
    player->hasKeyInHand = c.key;
    face->playing = c.speaking;
    // The recorder never sets `playing` when a line is asked for, so a single line in 100 calls
    // comes from her own spacing of lines and not from her being busy speaking.
    for (int i = 0; i < 100; ++i) controller->PlayYandereTalking();  // two seconds of steps
    EXPECT_EQ(face->Count("Voice10") + face->Count("Voice11"), c.keyLines);
    EXPECT_EQ(face->Count("Talk"), c.talks);
  }
}

}  // namespace
