// Her hunt for cover near the player: finding a stalk point, walking to it,
// and what she does when the player turns up on the way. Stepped by hand on
// open ground with no navigation mesh, so she never arrives anywhere.
#include "YandereFixture.h"
#include "yandere/markup/StalkPoint.h"

using namespace yanderetest;

namespace {

class Patrol : public Rig {
 protected:
  void Ready(float distance, AIState state) {
    Build(distance, DifficultyChosen::Normal);
    spot = game->CreateGameObject("stalk")->AddComponent<StalkPoint>();
    back = game->CreateGameObject("backSpot");
    player->backSpot = back;
    controller->hasCountedDown = true;  // the opening scene is not part of these runs
    Wake();
    controller->isActive = true;
    EnterState(state);
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) controller->FixedUpdate();
  }
  void PlayerLooksAway() { player->transform()->setRotation(engine::Quat::identity); }

  StalkPoint* spot = nullptr;
  engine::GameObject* back = nullptr;
};

}  // namespace

TEST_F(Patrol, AStalkPointFoundSendsHerThereInTheSameStep) {
  Ready(5.0f, AIState::FindingSpot);
  ai->chosenStalkPoint = spot;
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::Moving) << "a spot wins even with the player within 8";
  EXPECT_TRUE(controller->inChase);
}

TEST_F(Patrol, WithoutASpotSheComesAtAClosePlayerAndGivesUpOnAFarOneAfterTwoSeconds) {
  Ready(6.0f, AIState::FindingSpot);
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::FoundYou);
  EXPECT_EQ(controller->attackTarget.get(), player->gameObject());
  EXPECT_EQ(face->lines, std::vector<std::string>{"FoundYou"}) << "the player looks at her";

  Ready(12.0f, AIState::FindingSpot);
  Steps(100);
  EXPECT_EQ(ai->currentState, AIState::FindingSpot) << "two seconds are not yet past";
  Steps(1);  // the next step is already the investigation's, which sees the player
  EXPECT_EQ(ai->currentState, AIState::Investigating);
  EXPECT_FLOAT_EQ(controller->patrol.timeBeforeFindSpotFails, 0.0f);
}

TEST_F(Patrol, MovingWithoutASpotOrWithOneGoneBadSendsHerBack) {
  Ready(12.0f, AIState::Moving);
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::Investigating) << "no spot at all";

  Ready(12.0f, AIState::Moving);
  ai->chosenStalkPoint = spot;  // it has no head position, so it cannot watch the player
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::FindingSpot);
  EXPECT_FALSE(ai->chosenStalkPoint);
}

TEST_F(Patrol, AClosePlayerLookingAwayOnTheWayIsCreptUpOn) {
  Ready(6.0f, AIState::Moving);
  ai->chosenStalkPoint = spot;
  PlayerLooksAway();
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::ScarePlayer);
  EXPECT_FLOAT_EQ(controller->patrol.scareTimer, 20.0f);
  EXPECT_FALSE(ai->chosenStalkPoint);
}

TEST_F(Patrol, SeenOnTheWaySheChasesAndTheSpotCheckCannotTakeTheChaseBack) {
  Ready(6.0f, AIState::Moving);
  ai->chosenStalkPoint = spot;  // it cannot watch the player, so its check would fail
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::FoundYou);
  EXPECT_EQ(controller->attackTarget.get(), player->gameObject());
}
