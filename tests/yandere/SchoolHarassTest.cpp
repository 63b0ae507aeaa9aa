// Her harassment and ambush in the real school, at classroom A2 (its main door
// at the hall, with a pane; its window on the hall). The test places the
// player and her and zeroes the cooldowns; each run prints her states and the
// hints as they change, and each chain must end within its timers:
// - the player hides unaware at the back of A2, the door open: she runs to the
//   door, it swings shut, and she chases the player in the room;
// - with the slam method set, she shuts the door and waits outside; the player
//   comes to the door looking out and she kicks it open: the player falls;
// - in her violent temper she looks in through A2's window at a player who does
//   not look back, and lies in wait beside the door inside; the player walks
//   up to her and she slices.
#include <gtest/gtest.h>

#include <cstdio>

#include "SchoolScenario.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "interaction/DynamicObject.h"
#include "kit/BreakableWindow.h"
#include "player/footsteps/Footsteps.h"
#include "yandere/ai/YandereMoodController.h"
#include "yandere/markup/AIInteractibleObject.h"

using namespace engine;

namespace {

const Vector3 kInHall{9.0f, 1.04f, 14.0f};
/// The back of A2, far from its main door (9.2, 12).
const Vector3 kBackOfA2{15.0f, 1.04f, 1.0f};
/// Inside A2, a step from its main door, and outside it in the hall.
const Vector3 kByTheDoorInside{9.2f, 0.0f, 10.5f};
const Vector3 kByTheDoorOutside{9.2f, 0.0f, 14.5f};
/// Inside A2 just behind its main door, where the kicked leaf swings.
const Vector3 kBehindTheDoor{9.2f, 1.04f, 10.3f};

struct SchoolHarass : schooltest::PrintedSchool {
  YandereMoodController* mood = nullptr;
  AIRoom* a2 = nullptr;
  AIInteractibleObject* door = nullptr;

  /// The player at the back of A2, looking away from its open main door; she switched on in `temper`.
  void Stage(KuruneState temper) {
    ASSERT_TRUE(Begin());
    a2 = Room("A2");
    ASSERT_TRUE(a2);
    door = a2->door.front().get();
    mood = her->mood.get();
    PutPlayerIn(kInHall, kBackOfA2);
    TurnPlayerTo({1.0f, 0.0f, 0.0f});
    if (!door->dynamicObj->isOpened) door->dynamicObj->UseObject(false);
    engine.RunSeconds(1.0f);
    ASSERT_EQ(player->GetComponent<Footsteps>()->currentRoom.get(), a2);
    ASSERT_TRUE(door->dynamicObj->isOpened);
    mood->kuruneState = temper;
    mood->numberOfTimeSwitchedToYangire = 1;
    mood->timeSinceTurnedYangire = temper == KuruneState::Yangire ? 100.0f : 0.0f;
    mood->timeSinceTurnedYandere = temper == KuruneState::Yandere ? 100.0f : 0.0f;
    her->hasCountedDown = true;
    her->isActive = true;
  }
  /// Puts her at `at`; left to herself there she may start something of her own, so the cooldowns are zeroed after.
  void Place(const Vector3& at) {
    her->playerAgent->Warp(at);
    engine.RunSeconds(0.1f);
    mood->HarrassPlayerSecondCooldown = mood->AmbushPlayerCooldown = mood->CheckWindowsCoolDown = 0.0f;
  }
  bool Arrived() const { return Vec3::Distance(her->transform()->position(), her->playerAgent->destination()) < 0.5f; }
};

TEST_F(SchoolHarass, AnUnawarePlayerAtTheBackOfAClassroomIsShutInAndChased) {
  Stage(KuruneState::Yandere);
  Place(kByTheDoorInside);
  her->playerKnows = false;
  her->SetState(AIState::FoundYou);
  std::printf("Harassment at A2's open door:\n");
  const float start = Now();
  bool harassed = false;
  ASSERT_TRUE(RunUntil(3.0f, [&] {
    harassed = harassed || In(AIState::Harrass);
    return In(AIState::RoomChase);
  })) << "she is in " << AIStateName(her->aI->currentState);
  EXPECT_TRUE(harassed);
  EXPECT_LT(Now() - start, 1.5f) << "a harassment that takes longer than a second to reach the door is an attack";
  EXPECT_FALSE(door->dynamicObj->isOpened) << "the door swung shut";
  EXPECT_GT(mood->HarrassPlayerSecondCooldown, 95.0f);
}

TEST_F(SchoolHarass, OutsideTheShutDoorSheKicksItOpenAndThePlayerBehindItFalls) {
  Stage(KuruneState::Yandere);
  Place(kByTheDoorOutside);
  ASSERT_TRUE(her->HarrassPlayer(*a2));
  her->aI->harrassMethodChosen = HarrassMethod::SlamPlayerWithDoor;
  std::printf("The slam at A2's door:\n");
  ASSERT_TRUE(RunUntil(1.5f, [&] { return In(AIState::WaitForPlayer); }));
  EXPECT_FALSE(door->dynamicObj->isOpened) << "she shut it on the player";
  EXPECT_GT(mood->HarrassPlayerCooldown, 195.0f) << "set as she shut it";
  // She stands outside; the door has swung shut.
  RunUntil(3.0f, [&] { return Arrived() && !door->dynamicObj->m_Animation->isPlaying(); });
  // The player comes to the door, looking out through its pane at her.
  player->transform()->setPosition(kBehindTheDoor);
  TurnPlayerTo(her->transform()->position() - kBehindTheDoor);
  ASSERT_TRUE(RunUntil(2.0f, [&] { return player->fellDown; })) << "she is in " << AIStateName(her->aI->currentState);
  std::printf("  %6.2f s  the player falls\n", Now());
  EXPECT_TRUE(door->dynamicObj->isOpened);
  EXPECT_TRUE(door->glassWindow->isBroken());
  // Her laugh is a line of dialogue, cut at 5 s if it runs on.
  const float kicked = Now();
  EXPECT_TRUE(RunUntil(6.0f, [&] { return In(AIState::Attacking); })) << "after her laugh";
  EXPECT_LT(Now() - kicked, 5.5f);
}

TEST_F(SchoolHarass, SeenThroughTheWindowThePlayerIsLainInWaitForBesideTheDoorAndSliced) {
  Stage(KuruneState::Yangire);
  ASSERT_FALSE(a2->windowsPositions.empty());
  Place(a2->windowsPositions.front()->position());
  her->LookThroughWindow(*a2);
  std::printf("The ambush from A2's window:\n");
  ASSERT_TRUE(RunUntil(10.0f, [&] { return In(AIState::Ambushing); }))
      << "she is in " << AIStateName(her->aI->currentState);
  EXPECT_TRUE(RunUntil(10.0f, [&] { return Arrived(); })) << "she reaches her spot beside the door";
  EXPECT_TRUE(In(AIState::Ambushing)) << "she waits for the player";
  // The player walks up to her, looking at her.
  const Vector3 spot = her->transform()->position();
  const Vector3 near = spot + Vector3(1.5f, 1.04f, -1.5f);
  player->transform()->setPosition(near);
  TurnPlayerTo(spot - near);
  const float health = player->GetHealth();
  EXPECT_TRUE(RunUntil(2.0f, [&] { return player->GetHealth() < health; }))
      << "she is in " << AIStateName(her->aI->currentState);
  std::printf("  %6.2f s  the slice: health %.0f\n", Now(), player->GetHealth());
}

}  // namespace
