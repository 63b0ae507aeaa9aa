// Her sixty states against the dispatch: each one is either handled or named
// in the list of states whose handler is still to come, and stepping in a
// listed one says so once, however long she stays in it. And the scratch each
// behaviour keeps, thrown away when another behaviour takes over.
#include <gtest/gtest.h>

#include <string>

#include "YandereFixture.h"
#include "engine/core/Log.h"
#include "yandere/ai/YandereTypes.h"

using namespace yanderetest;

namespace {

class StateTable : public Rig {};

TEST_F(StateTable, EveryStateHasAHandler) {
  for (int number = 0; number < kAIStateCount; ++number) {
    const auto state = static_cast<AIState>(number);
    const std::string name(AIStateName(state));
    SCOPED_TRACE(name);
    Build();
    controller->hasCountedDown = true;  // the opening scene is not part of this walk
    Wake();
    controller->isActive = true;
    EnterState(state);
    engine::LogCapture log;
    for (int step = 0; step < 3; ++step) controller->FixedUpdate();
    EXPECT_EQ(log.Count("state " + name + " has no handler"), 0);
  }
}

TEST_F(StateTable, AnotherBehaviourTakingOverResetsTheScratchOfTheLastButADoorOrALineOnTheWayDoesNot) {
  Build();
  Wake();
  EnterState(AIState::Searching);
  controller->patrol.nextWaypointMoveTimer = 3.0f;
  controller->patrol.doorOpenCoolDown = 0.2f;
  for (AIState onTheWay : {AIState::InteractingWithDoor, AIState::Dialogue, AIState::Investigating}) {
    EnterState(onTheWay);
    EXPECT_FLOAT_EQ(controller->patrol.nextWaypointMoveTimer, 3.0f) << AIStateName(onTheWay);
  }
  EnterState(AIState::FoundYou);
  EXPECT_FLOAT_EQ(controller->patrol.nextWaypointMoveTimer, 0.0f);
  EXPECT_FLOAT_EQ(controller->patrol.doorOpenCoolDown, 1.0f) << "back to its starting value";

  controller->attack.sliceAnimToPlay = 1;
  EnterState(AIState::WaitForPlayer);
  EXPECT_EQ(controller->attack.sliceAnimToPlay, 0);
  controller->harass.kickingTime = 0.0f;
  EnterState(AIState::Searching);
  EXPECT_FLOAT_EQ(controller->harass.kickingTime, 0.25f);
}

}  // namespace
