/*
 * Checks the engine's clock: how many physics steps a run of frames yields and how the scaled,
 * unscaled and real times part when the time scale changes. A StepCounter component sees the steps
 * from inside, and its count is compared with the expected number.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace engine;

namespace {
struct StepCounter : Component {
  int steps = 0;
  float deltaSeen = 0.0f;
  void FixedUpdate() override {
    ++steps;
    // Kept for the test to read later, because outside a physics step deltaTime gives the frame's
    // length instead.
    deltaSeen = time().deltaTime();
  }
};
}  // namespace

struct PhysicsStepsCase {
  float timeScale;
  int frames;
  int expectedSteps;
};

class PhysicsStepsPerFrame : public testing::TestWithParam<PhysicsStepsCase> {};

TEST_P(PhysicsStepsPerFrame, FollowScaledTime) {
  const PhysicsStepsCase c = GetParam();
  Engine engine;
  auto* counter = engine.CreateGameObject("c")->AddComponent<StepCounter>();
  engine.time().setTimeScale(c.timeScale);
  engine.RunFrames(c.frames);
  EXPECT_EQ(counter->steps, c.expectedSteps);
  // The clock's own count must agree with the component's, so no step went by without reaching
  // FixedUpdate.
  EXPECT_EQ(static_cast<int>(engine.time().physicsStepCount()), c.expectedSteps);
}

// 60 frames of 1/60 s are one second: 50 steps of 0.02 s at scale 1.
INSTANTIATE_TEST_SUITE_P(TimeScales, PhysicsStepsPerFrame,
                         testing::Values(PhysicsStepsCase{0.0f, 60, 0}, PhysicsStepsCase{1.0f, 60, 50},
                                         PhysicsStepsCase{2.0f, 60, 100}, PhysicsStepsCase{0.5f, 60, 25}));

TEST(Time, DeltaTimeReadsTheFixedStepInsidePhysicsSteps) {
  Engine engine;
  auto* counter = engine.CreateGameObject("c")->AddComponent<StepCounter>();
  engine.RunFrames(3);
  EXPECT_FLOAT_EQ(counter->deltaSeen, 0.02f);
  EXPECT_FLOAT_EQ(engine.time().deltaTime(), 1.0f / 60.0f);
}

TEST(Time, ScaledTimeStopsAtScaleZeroWhileRealAndUnscaledTimeGoOn) {
  Engine engine;
  engine.RunFrames(60);
  engine.time().setTimeScale(0.0f);
  engine.RunFrames(60);
  // Scaled time holds the first 60 frames only, while the other two clocks hold all 120.
  EXPECT_NEAR(engine.time().time(), 1.0, 1e-4);
  EXPECT_NEAR(engine.time().unscaledTime(), 2.0, 1e-4);
  EXPECT_NEAR(engine.time().realtimeSinceStartup(), 2.0, 1e-4);
  EXPECT_EQ(engine.time().frameCount(), 120);
  EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.0f);
}

TEST(Time, ALongStallIsNotReplayedAsABurstOfPhysics) {
  Engine engine;
  auto* counter = engine.CreateGameObject("c")->AddComponent<StepCounter>();
  engine.Frame(5.0f);
  // Replaying all five seconds would take 250 steps of 0.02 s; a third of a second holds 16 whole
  // ones.
  EXPECT_EQ(counter->steps, 16);  // a third of a second at most
}
