/*
 * Checks how coroutines started on a component are run, paused and stopped by the engine's frames.
 * A Sequencer offers one routine for each kind of wait and appends a word to its list whenever a
 * routine gets past a point, so a test starts routines, runs a number of frames and compares the
 * list. Frames last 1/60 s, so 60 of them make one second at time scale 1.
 */
#include <gtest/gtest.h>

#include "Recorder.h"

using namespace engine;

namespace {
// A component whose sequences write what they reached.
struct Sequencer : Component {
  std::vector<std::string> reached;
  // Read by the conditions of untilGate and whileGate; tests flip it between frames.
  bool gate = false;

  // The first entry is written before the first co_await, which shows whether starting runs the
  // body at once. The second carries the frame count at which the wait ended.
  Routine waitSeconds(float s) {
    reached.push_back("begin");
    co_await WaitForSeconds(s);
    reached.push_back("after " + std::to_string(time().frameCount()));
  }
  Routine waitRealtime(float s) {
    co_await WaitForSecondsRealtime(s);
    reached.push_back("real");
  }
  Routine everyFrame(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame{};
      reached.push_back("frame " + std::to_string(time().frameCount()));
    }
  }
  Routine afterPhysics() {
    co_await WaitForFixedUpdate{};
    reached.push_back("physics " + std::to_string(time().physicsStepCount()));
  }
  Routine untilGate() {
    // The lambda captures the component and not the flag's value, so a later change to gate is
    // seen when the condition is next evaluated.
    co_await WaitUntil([this] { return gate; });
    reached.push_back("until");
  }
  Routine whileGate() {
    co_await WaitWhile([this] { return gate; });
    reached.push_back("while");
  }
  // The label is taken by value because the coroutine keeps its own copy of it; a reference would
  // dangle once the caller's temporary string is gone.
  Routine forever(std::string label) {
    for (;;) {
      co_await NextFrame{};
      reached.push_back(label);
    }
  }
  Routine inner() {
    reached.push_back("inner begin");
    co_await NextFrame{};
    reached.push_back("inner end");
  }
  Routine outer() {
    reached.push_back("outer begin");
    co_await inner();
    reached.push_back("outer end");
  }
  Routine stopsItself() {
    reached.push_back("before stop");
    // Stopping from inside does not cut the body short here: it runs on to the next co_await and
    // is then never resumed, so "after stop" is not written.
    StopCoroutine("self");
    co_await NextFrame{};
    reached.push_back("after stop");
  }
};

Sequencer* MakeSequencer(Engine& engine) { return engine.CreateGameObject("s")->AddComponent<Sequencer>(); }

int Count(const std::vector<std::string>& v, const std::string& s) {
  return static_cast<int>(std::count(v.begin(), v.end(), s));
}
}  // namespace

TEST(Sequences, RunAtOnceUpToTheirFirstWait) {
  Engine engine;
  Sequencer* s = MakeSequencer(engine);
  s->StartCoroutine(s->waitSeconds(1.0f));
  EXPECT_EQ(s->reached, (std::vector<std::string>{"begin"}));
}

TEST(Sequences, AScaledWaitEndsAfterItsSecondsAndFreezesAtTimeScaleZero) {
  Engine engine;
  Sequencer* s = MakeSequencer(engine);
  s->StartCoroutine(s->waitSeconds(1.0f));
  engine.time().setTimeScale(0.0f);
  // 300 frames are five real seconds, far more than the wait, yet none of it counts at scale 0.
  engine.RunFrames(300);
  EXPECT_EQ(s->reached.size(), 1u);

  engine.time().setTimeScale(1.0f);
  // The frozen frames added nothing, so the full second is still to come: 59 frames fall just
  // short of it and the 60th completes it.
  engine.RunFrames(59);
  EXPECT_EQ(s->reached.size(), 1u);
  engine.RunFrames(1);
  ASSERT_EQ(s->reached.size(), 2u);
}

TEST(Sequences, ARealTimeWaitEndsEvenAtTimeScaleZero) {
  Engine engine;
  Sequencer* s = MakeSequencer(engine);
  engine.time().setTimeScale(0.0f);
  s->StartCoroutine(s->waitRealtime(1.0f));
  engine.RunFrames(59);
  EXPECT_TRUE(s->reached.empty());
  engine.RunFrames(1);
  EXPECT_EQ(s->reached, (std::vector<std::string>{"real"}));
}

TEST(Sequences, AZeroSecondWaitStillWaitsForTheNextFrame) {
  Engine engine;
  Sequencer* s = MakeSequencer(engine);
  s->StartCoroutine(s->waitSeconds(0.0f));
  EXPECT_EQ(s->reached.size(), 1u);
  engine.Frame();
  // The wait began before the first frame, so the earliest frame it can end in is number 1.
  EXPECT_EQ(s->reached.back(), "after 1");
}

TEST(Sequences, NextFrameResumesOncePerFrame) {
  Engine engine;
  Sequencer* s = MakeSequencer(engine);
  s->StartCoroutine(s->everyFrame(3));
  // Two frames more than the routine has waits, to show that a finished routine writes nothing
  // further.
  engine.RunFrames(5);
  EXPECT_EQ(s->reached, (std::vector<std::string>{"frame 1", "frame 2", "frame 3"}));
}

TEST(Sequences, APhysicsStepWaitResumesInTheNextStepOnly) {
  Engine engine;
  Sequencer* s = MakeSequencer(engine);
  s->StartCoroutine(s->afterPhysics());
  engine.Frame();  // 1/60 s: no step yet
  EXPECT_TRUE(s->reached.empty());
  engine.Frame();  // the first step runs in this frame
  // Two frames add up to 0.033 s, enough for one step of 0.02 s. The routine reads a count of 0,
  // so the step is counted only after the routines waiting for it have resumed.
  EXPECT_EQ(s->reached, (std::vector<std::string>{"physics 0"}));
}

TEST(Sequences, UntilAndWhileFollowTheirConditions) {
  Engine engine;
  Sequencer* s = MakeSequencer(engine);
  s->StartCoroutine(s->untilGate());
  // Opening the gate releases the first routine but holds the second, which waits for as long as
  // the gate is open.
  s->gate = true;
  s->StartCoroutine(s->whileGate());
  engine.RunFrames(3);
  EXPECT_EQ(s->reached, (std::vector<std::string>{"until"}));
  s->gate = false;
  engine.Frame();
  EXPECT_EQ(s->reached, (std::vector<std::string>{"until", "while"}));
}

TEST(Sequences, StopByNameStopsOnlyThatName) {
  Engine engine;
  Sequencer* s = MakeSequencer(engine);
  // Two routines share one name on purpose: a single stop by that name must end both.
  s->StartCoroutine("stabbing", s->forever("stab"));
  s->StartCoroutine("stabbing", s->forever("stab"));
  s->StartCoroutine("choking", s->forever("choke"));
  s->StartCoroutine(s->forever("anonymous"));
  engine.Frame();
  s->StopCoroutine("stabbing");
  // Drops what was written before the stop, so the counts below cover exactly the two frames after
  // it.
  s->reached.clear();
  engine.RunFrames(2);
  EXPECT_EQ(Count(s->reached, "stab"), 0);
  EXPECT_EQ(Count(s->reached, "choke"), 2);
  EXPECT_EQ(Count(s->reached, "anonymous"), 2);

  s->StartCoroutine("stabbing", s->forever("stab"));  // restartable under the same name
  s->StopAllCoroutines();
  engine.Frame();
  EXPECT_EQ(engine.runningSequenceCount(), 0);
}

TEST(Sequences, ASequenceCanStopItselfByName) {
  Engine engine;
  Sequencer* s = MakeSequencer(engine);
  s->StartCoroutine("self", s->stopsItself());
  engine.RunFrames(2);
  EXPECT_EQ(s->reached, (std::vector<std::string>{"before stop"}));
}

TEST(Sequences, EndWhenTheirObjectIsDeactivatedOrDestroyed) {
  Engine engine;
  Sequencer* a = MakeSequencer(engine);
  Sequencer* b = MakeSequencer(engine);
  a->StartCoroutine(a->forever("a"));
  b->StartCoroutine(b->forever("b"));
  a->gameObject()->SetActive(false);
  engine.Destroy(b->gameObject());
  engine.RunFrames(2);
  // Only a is read from here on, because b's component goes away with its destroyed object.
  EXPECT_TRUE(a->reached.empty());
  EXPECT_EQ(engine.runningSequenceCount(), 0);
  a->gameObject()->SetActive(true);
  engine.RunFrames(2);
  EXPECT_TRUE(a->reached.empty()) << "a deactivated object's sequences do not come back";
}

TEST(Sequences, GoOnWhenOnlyTheComponentIsDisabled) {
  Engine engine;
  Sequencer* s = MakeSequencer(engine);
  s->StartCoroutine(s->forever("tick"));
  s->setEnabled(false);
  engine.RunFrames(2);
  EXPECT_EQ(Count(s->reached, "tick"), 2);
}

TEST(Sequences, ANestedSequenceRunsToItsEndBeforeItsParentGoesOn) {
  Engine engine;
  Sequencer* s = MakeSequencer(engine);
  s->StartCoroutine(s->outer());
  // Awaiting a routine starts it at once, so the inner one reaches its first wait before
  // StartCoroutine returns.
  EXPECT_EQ(s->reached, (std::vector<std::string>{"outer begin", "inner begin"}));
  engine.Frame();
  // The parent resumes in the same frame in which the nested routine ends, with no extra frame
  // between them.
  EXPECT_EQ(s->reached, (std::vector<std::string>{"outer begin", "inner begin", "inner end", "outer end"}));
  EXPECT_EQ(engine.runningSequenceCount(), 0);
}

TEST(Sequences, AnInactiveObjectCannotStartOne) {
  Engine engine;
  LogCapture log;
  Sequencer* s = MakeSequencer(engine);
  s->gameObject()->SetActive(false);
  // An id of 0 means that nothing was started.
  EXPECT_EQ(s->StartCoroutine(s->forever("x")), 0u);
  EXPECT_TRUE(log.Contains("is inactive"));
}
