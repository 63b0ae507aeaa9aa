// Her power cut: at the storage room she picks her hiding, runs to the lever
// and pulls it once (never while the power is already off), and a door ahead
// on the way turns her on the player. Lying in wait afterwards she comes for
// a player who goes for the lever: within 5 of it when she stands, within 3
// when she crouches in a locker of "Storage". Her waits end after 60 s.
#include <gtest/gtest.h>

#include "HidingFixture.h"
#include "engine/physics/BoxCollider.h"

using namespace yanderetest;
using engine::Vector3;

namespace {

class PowerCut : public HidingRig {
 protected:
  /// Arrived in the storage room on her power-cut run.
  void ArrivedToCutThePower() {
    ReadyInside(AIState::Searching);
    controller->slowDownType = SlowDownType::PowerShutDown;
    controller->harass.hideRoom = room;
    controller->MoveToCertainLocation(kRoomPointAt);
    player->fellDown = true;  // nothing to see on her way: she only goes on
  }
  /// At the lever, having chosen `hiding` for afterwards.
  void AtTheLever(AIState hiding) {
    ReadyInside(hiding);
    controller->harass.hideRoom = room;
    controller->RunPowerShutDown(*leverMarker);
    PutHerAt(kLeverSpotAt);
  }
  bool LeverUp() const { return lever->isOpened; }
};

TEST_F(PowerCut, ArrivingInTheStorageRoomSheChoosesHerHidingAndRunsToTheLever) {
  ArrivedToCutThePower();
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::ShutDownPower);
  EXPECT_TRUE(ai->prevState == AIState::HideInsideLocker || ai->prevState == AIState::WaitInsideRoom)
      << AIStateName(ai->prevState);
  EXPECT_EQ(controller->slowDownType, SlowDownType::Normal);
  EXPECT_EQ(controller->playerInteractedDoor.get(), leverMarker);
  EXPECT_TRUE(HeadsFor(kLeverSpotAt));
  EXPECT_TRUE(LeverUp()) << "not pulled from afar";
}

TEST_F(PowerCut, ArrivingAnywhereButTheStorageRoomSheGoesBackToHerPatrol) {
  ArrivedToCutThePower();
  keys->storage = nullptr;
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::Searching);
  EXPECT_TRUE(LeverUp());
}

TEST_F(PowerCut, AtTheLeverSheTakesItDownOnceWaitsAQuarterSecondAndHidesAsSheChose) {
  for (AIState hiding : {AIState::HideInsideLocker, AIState::WaitInsideRoom}) {
    SCOPED_TRACE(AIStateName(hiding));
    AtTheLever(hiding);
    mood->PowerShutDownCoolDown = 0.0f;
    Steps(1);
    EXPECT_FALSE(LeverUp()) << "the power goes down";
    EXPECT_TRUE(controller->isInteracting);
    const int waited = StepsWhileIn(AIState::ShutDownPower, 100);
    EXPECT_NEAR(static_cast<float>(waited) * kStep, 0.25f, 0.03f);
    EXPECT_FALSE(LeverUp()) << "pulled once";
    EXPECT_EQ(ai->currentState, hiding);
    EXPECT_GT(mood->PowerShutDownCoolDown, 0.0f) << "the next cut waits its cooldown";
    if (hiding == AIState::HideInsideLocker) {
      ASSERT_TRUE(controller->harass.currentLockerForHide);
      EXPECT_TRUE(HeadsFor(SpotOf(controller->harass.currentLockerForHide.get(), 2))) << "into its doorway";
    } else {
      EXPECT_TRUE(HeadsFor(room->pointsForWaitingInside[0]->position()) ||
                  HeadsFor(room->pointsForWaitingInside[1]->position()));
    }
  }
}

TEST_F(PowerCut, WithThePowerAlreadyOffSheLeavesTheLeverDown) {
  AtTheLever(AIState::WaitInsideRoom);
  power->off = true;
  lever->isOpened = false;
  StepsWhileIn(AIState::ShutDownPower, 100);
  EXPECT_FALSE(LeverUp()) << "a pull would give the player the power back";
  EXPECT_EQ(ai->currentState, AIState::WaitInsideRoom);
}

TEST_F(PowerCut, ADoorAheadOnHerWayToTheLeverTurnsHerOnThePlayer) {
  ReadyInside(AIState::WaitInsideRoom);
  her->transform()->setPosition({0.0f, 0.0f, 3.0f});
  her->transform()->setRotation(engine::Quat::LookRotation(-engine::Vec3::forward));
  controller->RunPowerShutDown(*leverMarker);
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::ShutDownPower) << "no door ahead yet";
  engine::GameObject* door = game->CreateGameObject(YandereAI::kDoorName);
  door->transform()->setPosition({0.0f, 1.0f, 2.0f});
  door->AddComponent<engine::BoxCollider>()->size = {1.2f, 2.0f, 0.1f};
  door->AddComponent<AIInteractibleObject>();
  SettleWorld();
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::FoundYou);
  EXPECT_EQ(controller->attackTarget.get(), player->gameObject());
  EXPECT_TRUE(LeverUp());
}

TEST_F(PowerCut, LyingInWaitSheComesForAPlayerWhoGoesForTheLever) {
  struct Case {
    const char* name;
    AIState hiding;
    float fromLever;
    AIState after;
  };
  const Case cases[] = {
      {"standing, the player at 4.9 from the lever", AIState::WaitInsideRoom, 4.9f, AIState::Attacking},
      {"standing, the player at 5.5", AIState::WaitInsideRoom, 5.5f, AIState::WaitInsideRoom},
      {"in a locker, the player at 2.9", AIState::HideInsideLocker, 2.9f, AIState::ScarePlayer},
      {"in a locker, the player at 3.5", AIState::HideInsideLocker, 3.5f, AIState::HideInsideLocker},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReadyInside(AIState::Searching);
    room->roomName = AIRoom::kStorageName;
    controller->harass.hideRoom = room;
    if (c.hiding == AIState::WaitInsideRoom) {
      controller->WaitForAmbushInsideRoom();
      PutHerAt(room->pointsForWaitingInside[0]->position());
    } else {
      controller->HideInsideLockerCurrentRoom();
      PutHerAt(SpotOf(controller->harass.currentLockerForHide.get(), 2));
    }
    // The player walks up to the lever with her behind them, out of sight.
    PlacePlayer(kLeverAt + Vector3{0.0f, 0.0f, c.fromLever});
    PlayerFaces(kLeverAt);
    PlayerLooksAway();
    const int taken = StepsWhileIn(c.hiding, 30);
    EXPECT_EQ(ai->currentState, c.after);
    if (c.after == AIState::ScarePlayer) {
      EXPECT_TRUE(controller->harass.currentLockerForHide.get() == nullptr);
      EXPECT_GT(taken, 10) << "her locker stands open a quarter second first";
    }
  }
}

TEST_F(PowerCut, HerWaitsEndAfterSixtySecondsOnTheSharedTimerAndSendHerToThePlayer) {
  for (AIState hiding : {AIState::WaitInsideRoom, AIState::HideInsideLocker}) {
    SCOPED_TRACE(AIStateName(hiding));
    ReadyInside(AIState::Searching);
    controller->harass.hideRoom = room;
    PlacePlayer({0.0f, 0.0f, 5.0f});  // out of her room and sight
    steps->currentRoom = nullptr;
    if (hiding == AIState::WaitInsideRoom) {
      controller->WaitForAmbushInsideRoom();
      PutHerAt(room->pointsForWaitingInside[0]->position());
    } else {
      controller->HideInsideLockerCurrentRoom();
      PutHerAt(SpotOf(controller->harass.currentLockerForHide.get(), 2));
    }
    mood->waitingExpireTimer = 30.0f;  // left from an earlier wait: starting this one keeps it
    const int taken = StepsWhileIn(hiding, 5000);
    EXPECT_NEAR(static_cast<float>(taken) * kStep, 30.0f, 0.05f);
    EXPECT_EQ(ai->currentState, AIState::Investigating);
    EXPECT_FLOAT_EQ(mood->waitingExpireTimer, 0.0f);
  }
}

}  // namespace
