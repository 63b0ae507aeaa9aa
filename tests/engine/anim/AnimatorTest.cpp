/*
 * Drives state machines through an Animator and checks which state is current, how far it has run
 * and which events reached a counter on the same object. Most tests describe a controller with the
 * builder, hand it to the animator through the fixture, set parameters and then step the engine,
 * which is when transitions are taken and triggers used up. A few load the controller from JSON
 * text instead, to check how data is read and how bad entries are reported. Times are chosen a
 * little before and after each limit, because the engine moves in whole frames.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "Counter.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/core/Log.h"

using namespace engine;
using animtest::EventCounter;

namespace {

// One object with an animator and an event counter on it. The engine is declared first because the
// members after it are created through it.
struct AnimatorFixture : ::testing::Test {
  Engine engine;
  GameObject* body = engine.CreateGameObject("yandere");
  Animator* animator = body->AddComponent<Animator>();
  EventCounter* counter = body->AddComponent<EventCounter>();

  // Builds the controller and puts it on the animator; a test does this before it sets parameters
  // or runs frames. A build that gives nothing fails here, but the ASSERT leaves only this helper
  // and the test goes on.
  void Use(AnimatorControllerBuilder& builder) {
    AnimatorControllerPtr controller = builder.Build();
    ASSERT_TRUE(controller);
    animator->setController(controller);
  }
  // Compares with the current state. While a blend is under way that is still the state being
  // left, so the target is found through GetNextAnimatorStateInfo instead.
  bool In(const char* state, int layer = 0) const {
    return animator->GetCurrentAnimatorStateInfo(layer).IsName(state);
  }
};

TEST_F(AnimatorFixture, ATriggerFiresExactlyOneTransitionAndIsConsumed) {
  // Idle -> Turn -> Spin all on the same trigger: one SetTrigger must move one step only.
  AnimatorControllerBuilder builder("Turns");
  // The calls chain: State belongs to the latest Layer, When to the latest Transition. The first
  // state named in a layer is the one it starts in.
  builder.Trigger("Turn")
      .Layer("Base")
      .State("Idle", 1.0f, true)
      .State("Turn", 1.0f, true)
      .State("Spin", 1.0f, true)
      .Transition("Idle", "Turn").When("Turn")
      .Transition("Turn", "Spin").When("Turn");
  Use(builder);
  animator->SetTrigger("Turn");
  // GetBool on a trigger tells whether it is still waiting to be used.
  EXPECT_TRUE(animator->GetBool("Turn"));
  // Many frames, so that a trigger left set after the first transition would have had time to
  // carry the machine on to "Spin".
  engine.RunFrames(30);
  EXPECT_TRUE(In("Turn"));
  EXPECT_FALSE(animator->GetBool("Turn"));

  // A trigger reset before the animator runs fires nothing.
  animator->SetTrigger("Turn");
  animator->ResetTrigger("Turn");
  engine.RunFrames(5);
  EXPECT_TRUE(In("Turn"));
}

TEST_F(AnimatorFixture, ATriggerNoTransitionUsesStaysSetUntilOneDoes) {
  AnimatorControllerBuilder builder("Waits");
  // The transition has two conditions and needs both. While "ready" is false the trigger must not
  // be used up, or the later SetBool would have nothing to fire with.
  builder.Trigger("Go").Bool("ready")
      .Layer("Base")
      .State("Idle", 1.0f, true)
      .State("Walk", 1.0f, true)
      .Transition("Idle", "Walk").When("Go").When("ready");
  Use(builder);
  animator->SetTrigger("Go");
  engine.RunFrames(10);
  EXPECT_TRUE(In("Idle"));
  EXPECT_TRUE(animator->GetBool("Go"));
  animator->SetBool("ready", true);
  // One frame is enough, because the trigger set ten frames earlier is still waiting.
  engine.Frame();
  EXPECT_TRUE(In("Walk"));
  EXPECT_FALSE(animator->GetBool("Go"));
}

TEST_F(AnimatorFixture, ExitTimeWaitsForTheNormalisedTimeOfTheState) {
  AnimatorControllerBuilder builder("Exit");
  // "Stab" does not loop and has no condition to leave by; its exit time alone ends it, at 0.9 of
  // its one-second length.
  builder.Layer("Base")
      .State("Stab", 1.0f)
      .State("Idle", 1.0f, true)
      .Transition("Stab", "Idle").ExitTime(0.9f);
  Use(builder);
  engine.RunSeconds(0.85f);
  EXPECT_TRUE(In("Stab"));
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.85f, 0.02f);
  // 0.95 s in total, past the exit time of 0.9.
  engine.RunSeconds(0.1f);
  EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorFixture, ALoopingStateMeetsItsExitTimeOncePerLoop) {
  // The condition comes true after the loop passed 0.5: the state must wait for the next loop.
  AnimatorControllerBuilder builder("LoopExit");
  builder.Bool("stop")
      .Layer("Base")
      .State("Walk", 1.0f, true)
      .State("Idle", 1.0f, true)
      .Transition("Walk", "Idle").ExitTime(0.5f).When("stop");
  Use(builder);
  // The loop's 0.5 has already gone by when the condition comes true. A plain test for "later than
  // 0.5" would leave at once; the exit time has to be met anew, at 1.5 s.
  engine.RunSeconds(0.6f);
  animator->SetBool("stop", true);
  engine.RunSeconds(0.8f);  // now 1.4 s in: 1.5 not reached yet
  EXPECT_TRUE(In("Walk"));
  // 1.55 s in total, so the second loop has now passed its middle.
  engine.RunSeconds(0.15f);
  EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorFixture, AnyStateTransitionsLeaveEveryStateButDoNotRestartTheirTarget) {
  AnimatorControllerBuilder builder("Any");
  builder.Trigger("Dies").Trigger("Walk")
      .Layer("Base")
      .State("Idle", 1.0f, true)
      .State("Walk", 1.0f, true)
      .State("Dead", 2.0f)
      .Transition("Idle", "Walk").When("Walk")
      .AnyStateTransition("Dead").When("Dies");
  Use(builder);
  animator->SetTrigger("Walk");
  engine.Frame();
  ASSERT_TRUE(In("Walk"));
  animator->SetTrigger("Dies");
  // Leaves "Dead" about a quarter through its two seconds, so a restart would show as a fall in
  // normalised time.
  engine.RunSeconds(0.5f);
  EXPECT_TRUE(In("Dead"));
  float before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  // "Dead" is already current, so the transition from any state must not lead into it again.
  animator->SetTrigger("Dies");
  engine.Frame();
  EXPECT_TRUE(In("Dead"));
  EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, before);  // not restarted
  EXPECT_TRUE(animator->GetBool("Dies"));  // and the trigger waits, unused
}

TEST_F(AnimatorFixture, ATransitionWithADurationBlendsBeforeHandingOver) {
  AnimatorControllerBuilder builder("Blend");
  builder.Bool("run")
      .Layer("Base")
      .State("Walk", 1.0f, true)
      .State("Run", 0.5f, true)
      .Transition("Walk", "Run").When("run").Duration(0.25f);
  Use(builder);
  animator->SetBool("run", true);
  // The blend begins in the first frame that sees the parameter, so the state is in transition but
  // not yet handed over.
  engine.Frame();
  EXPECT_TRUE(animator->IsInTransition(0));
  // About 0.1 s of the 0.25 s blend, or 0.4 of it. "Walk" stays the current state and "Run" is the
  // next one until the blend ends.
  engine.RunSeconds(0.1f);
  AnimatorTransitionInfo info = animator->GetAnimatorTransitionInfo(0);
  EXPECT_EQ(info.from, "Walk");
  EXPECT_EQ(info.to, "Run");
  EXPECT_NEAR(info.normalizedTime, 0.1f / 0.25f, 0.1f);
  EXPECT_TRUE(In("Walk"));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Run"));
  engine.RunSeconds(0.2f);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(In("Run"));
  // The target's clock starts with the blend, not at the handover: after about 0.3 s, "Run" with
  // its length of 0.5 s stands near 0.6.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f / 0.5f, 0.08f);
}

TEST_F(AnimatorFixture, StateEventsCallTheOperationOncePerPassEvenAtALargeFrameStep) {
  AnimatorControllerBuilder builder("Steps");
  // The event belongs to the state named just before it, and its time is half way through each
  // one-second loop.
  builder.Layer("Base").State("Walk", 1.0f, true).Event(0.5f, "Step");
  Use(builder);
  engine.RunSeconds(1.0f);
  EXPECT_EQ(counter->Count("Step"), 1);

  // Lifts the limit on one frame's time, so that the next frame really spans three loops.
  engine.time().setMaximumDeltaTime(10.0f);
  engine.Frame(3.0f);  // from just past 1 s to just past 4 s: 1.5, 2.5 and 3.5
  EXPECT_EQ(counter->Count("Step"), 4);
  engine.Frame(0.4f);  // to just past 4.4 s: none
  EXPECT_EQ(counter->Count("Step"), 4);
  engine.Frame(0.2f);  // 4.5
  EXPECT_EQ(counter->Count("Step"), 5);
}

TEST_F(AnimatorFixture, AnEventOnAStateThatDoesNotLoopFiresOnceAndOneAtTheStartFiresToo) {
  AnimatorControllerBuilder builder("Once");
  // One event on the very first moment and one on the very last: the two places where a test for
  // "passed since the last frame" can easily miss or repeat one.
  builder.Layer("Base").State("Stab", 0.5f).Event(0.0f, "DoorOpenEvent").Event(0.5f, "DoorCloseEvent");
  Use(builder);
  engine.time().setMaximumDeltaTime(10.0f);
  // A single step eight times the state's length. As the state does not loop, this still makes one
  // pass, and the frames that follow must add nothing.
  engine.Frame(4.0f);
  engine.RunFrames(10);
  EXPECT_EQ(counter->Count("DoorOpenEvent"), 1);
  EXPECT_EQ(counter->Count("DoorCloseEvent"), 1);
}

TEST_F(AnimatorFixture, EventArgumentsFromTheDataReachTheOperation) {
  // Goes round the builder to check the data's own path: the event's "argument" has to travel from
  // the JSON text to the component's Step call.
  animator->setController(AnimatorController::FromJson(
      R"({"name":"Steps","layers":[{"name":"Base","states":[{"name":"Walk","length":1,"loop":true,
          "events":[{"time":0.1,"function":"Step","argument":2.5}]}]}]})",
      "steps.json"));
  engine.RunSeconds(0.2f);
  EXPECT_EQ(counter->Count("Step"), 1);
  EXPECT_FLOAT_EQ(counter->lastStep, 2.5f);
}

TEST_F(AnimatorFixture, PlayJumpsToAStateAtOnce) {
  AnimatorControllerBuilder builder("Jump");
  builder.Layer("Base").State("Idle", 1.0f, true).State("Sitting", 2.0f, true);
  Use(builder);
  // Starts "Sitting" at normalised time 0.5, which is one second into its two. The change is
  // visible right after the call, with no frame run and no transition defined.
  animator->Play("Sitting", 0, 0.5f);
  EXPECT_TRUE(In("Sitting"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
  LogCapture log;
  // An unknown state is logged and changes nothing; the animator stays where it was.
  animator->Play("Flying");
  EXPECT_TRUE(log.Contains("Play names state \"Flying\" that layer Base does not have"));
  EXPECT_TRUE(In("Sitting"));
}

TEST_F(AnimatorFixture, ACrossFadeBlendsToAnyStateWithoutATransitionForIt) {
  AnimatorControllerBuilder builder("Poses");
  builder.Layer("Base").State("Idle", 1.0f, true).State("Wave", 1.0f, true).State("Bow", 1.0f, true);
  Use(builder);
  engine.Frame();
  // The duration is in seconds, not in parts of a state: after 0.25 s of 0.5 s the fade is half
  // done.
  animator->CrossFadeInFixedTime("Bow", 0.5f);
  engine.RunSeconds(0.25f);
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Bow"));
  EXPECT_NEAR(animator->GetAnimatorTransitionInfo(0).normalizedTime, 0.5f, 0.1f);
  animator->CrossFadeInFixedTime("Wave", 0.2f);  // a new fade takes over from the one under way
  // Longer than the new fade's 0.2 s, but too short for the first fade to have finished. Ending in
  // "Wave" shows that the first one was dropped and not queued.
  engine.RunSeconds(0.3f);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(In("Wave"));
  LogCapture log;
  animator->CrossFadeInFixedTime("Fly", 0.2f);
  EXPECT_TRUE(log.Contains("CrossFadeInFixedTime names state \"Fly\" that layer Base does not have"));
  EXPECT_TRUE(In("Wave"));
}

TEST_F(AnimatorFixture, StateCurvesMoveTheTargetThroughTransitionsAndLayers) {
  // The look target of her gaze: swung to the left by a trigger, then held there.
  GameObject* target = engine.CreateGameObject("LookTarget", body->transform());
  AnimatorControllerBuilder builder("Gaze");
  // The curves name their target by its path below the animator's object, so "LookTarget" has to
  // be a child of the body. The upper layer starts with weight 0 and leaves the first checks to
  // the base layer alone.
  builder.Trigger("LookLeft").Float("lean")
      .Layer("Base")
      .State("Ahead", 1.0f, true).Curve("LookTarget", "position", {{0.0f, {0, 1.6f, 2}}})
      .State("Left", 1.0f).Curve("LookTarget", "position", {{0.0f, {0, 1.6f, 2}}, {1.0f, {-2, 1.6f, 2}}})
      .Transition("Ahead", "Left").When("LookLeft").Duration(0.2f)
      .Layer("Lean", 0.0f)
      .State("Lean", 1.0f, true).Curve("LookTarget", "position", {{0.0f, {0, 0, 0}}});
  Use(builder);
  engine.Frame();
  EXPECT_EQ(target->transform()->localPosition, (Vector3{0, 1.6f, 2}));
  animator->SetTrigger("LookLeft");
  // Covers the 0.2 s blend and the whole one-second curve; after its last key the state holds x =
  // -2.
  engine.RunSeconds(1.5f);
  EXPECT_TRUE(In("Left"));
  EXPECT_NEAR(target->transform()->localPosition.x, -2.0f, 1e-4f);

  // Half way from the base pose (-2, 1.6, 2) to the upper layer's (0, 0, 0) gives x = -1 and y =
  // 0.8.
  animator->SetLayerWeight(1, 0.5f);  // half of the upper layer's pose lies over the base
  engine.Frame();
  EXPECT_NEAR(target->transform()->localPosition.x, -1.0f, 1e-4f);
  EXPECT_NEAR(target->transform()->localPosition.y, 0.8f, 1e-4f);
}

TEST_F(AnimatorFixture, AnEventWithoutAReceiverIsLoggedWithTheObjectAndState) {
  LogCapture log;
  AnimatorControllerBuilder builder("Lost");
  builder.Layer("Base").State("Idle", 0.2f, true).Event(0.1f, "NobodyHome");
  // The event at 0.1 s is passed once within the 0.15 s run, and no component on the body handles
  // it.
  Use(builder);
  engine.RunSeconds(0.15f);
  EXPECT_TRUE(log.Contains("AnimationEvent NobodyHome of Idle on yandere has no receiver"));
}

TEST_F(AnimatorFixture, SpeedEnabledAndTimeScaleAllHoldTheStateMachine) {
  AnimatorControllerBuilder builder("Hold");
  // The last argument is the state's speed: at 2, one second of content takes 0.5 s, and 0.25 s of
  // running reaches normalised time 0.5.
  builder.Layer("Base").State("Idle", 1.0f, true, 2.0f);
  Use(builder);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 0.5f);  // length at the state's speed
  engine.RunSeconds(0.25f);
  float start = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  EXPECT_NEAR(start, 0.5f, 0.04f);

  // Measures progress as a difference, so each check below can start from wherever the one before
  // it left the state.
  auto advancedOverASecond = [&] {
    float before = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    engine.RunSeconds(1.0f);
    return animator->GetCurrentAnimatorStateInfo(0).normalizedTime - before;
  };
  // Three separate ways to hold the machine, each undone before the next is tried, so that each
  // zero can come from one cause alone.
  animator->speed = 0.0f;
  EXPECT_FLOAT_EQ(advancedOverASecond(), 0.0f);
  animator->speed = 1.0f;
  animator->setEnabled(false);
  EXPECT_FLOAT_EQ(advancedOverASecond(), 0.0f);
  animator->setEnabled(true);
  engine.time().setTimeScale(0.0f);
  EXPECT_FLOAT_EQ(advancedOverASecond(), 0.0f);
  // RunSeconds counts unscaled time: one second at scale 0.5 is half a second for the animator,
  // and at state speed 2 that is one full loop.
  engine.time().setTimeScale(0.5f);
  EXPECT_NEAR(advancedOverASecond(), 1.0f, 0.04f);
}

TEST_F(AnimatorFixture, LayerWeightsStartFromTheControllerAndStayWithinZeroToOne) {
  AnimatorControllerBuilder builder("Layers");
  // The builder's second argument for a layer is its starting weight, here 0 for "Upper".
  builder.Layer("Base").State("Idle", 1.0f, true).Layer("Upper", 0.0f).State("Empty", 1.0f, true);
  Use(builder);
  EXPECT_EQ(animator->layerCount(), 2);
  EXPECT_EQ(animator->GetLayerIndex("Upper"), 1);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.0f);
  // Weights are held within 0 to 1, so 1.5 is stored as 1.
  animator->SetLayerWeight(1, 1.5f);
  EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.0f);
  EXPECT_TRUE(In("Empty", 1));
}

TEST_F(AnimatorFixture, UnknownNamesAreLoggedOnceAndReadAsEmpty) {
  AnimatorControllerBuilder builder("Small");
  builder.Float("speed").Layer("Base").State("Idle", 1.0f, true);
  Use(builder);
  LogCapture log;
  // The same three mistakes in each round: an unknown name, a setter of the wrong type and a layer
  // that does not exist. Each is expected in the log once, so a mistake made every frame would not
  // flood it.
  for (int i = 0; i < 3; ++i) {
    animator->SetFloat("sped", 1.0f);
    animator->SetBool("speed", true);
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(1).IsName("Idle"));
  }
  EXPECT_EQ(log.Count("SetFloat names parameter \"sped\" that does not exist"), 1);
  EXPECT_EQ(log.Count("SetBool does not fit the type of parameter \"speed\""), 1);
  EXPECT_EQ(log.Count("asks for layer 1 of 1"), 1);
  // The ill-fitting SetBool was refused, so the float still has its default.
  EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.0f);
}

TEST_F(AnimatorFixture, TheLookAtPassCallsOnAnimatorIKForLayersThatAskAndTurnsTheHead) {
  AnimatorControllerBuilder builder("Gaze");
  // The third argument asks for the look-at pass. "Base" and "Face" ask for it and "Upper" does
  // not, hence the calls for layers 0 and 2.
  builder.Layer("Base", 1.0f, true).State("Idle", 1.0f, true).Layer("Upper", 1.0f).State("Idle", 1.0f, true)
      .Layer("Face", 1.0f, true).State("Idle", 1.0f, true);
  Use(builder);
  GameObject* head = engine.CreateGameObject("head", body->transform());
  head->transform()->localPosition = Vector3{0, 1.6f, 0};
  animator->setHeadBone(head->transform());

  engine.Frame();
  EXPECT_EQ(counter->ikLayers, (std::vector<int>{0, 2}));
  // Nobody asked for a look: the weight is 0 and the head at rest.
  EXPECT_FLOAT_EQ(animator->lookAt().weight, 0.0f);
  EXPECT_NEAR(Vec3::Angle(head->transform()->forward(), Vec3::forward), 0.0f, 0.01f);

  // Asks for a look from inside the callback, as game code would. It answers for layer 0 alone,
  // since the callback also comes for layer 2.
  struct Gazer : Component {
    Animator* animator = nullptr;
    void OnAnimatorIK(int layer) override {
      if (layer != 0) return;
      animator->SetLookAtWeight(1.0f, 0.2f, 1.0f, 0.7f, 0.0f);
      // Straight to the right at the head's own height of 1.6, so the head should end up facing
      // exactly right, without any tilt.
      animator->SetLookAtPosition(Vector3{5, 1.6f, 0});
    }
  };
  body->AddComponent<Gazer>()->animator = animator;
  engine.Frame();
  EXPECT_FLOAT_EQ(animator->lookAt().weight, 1.0f);
  EXPECT_NEAR(Vec3::Angle(head->transform()->forward(), Vec3::right), 0.0f, 0.1f);
}

// One row of the table below: a short label, a controller text with one mistake in it, and a part
// of the message that mistake must produce.
struct BadController {
  const char* what;
  const char* json;
  const char* logged;
};

// Takes its rows from the instantiation below; each row runs as a test of its own.
class ControllerData : public ::testing::TestWithParam<BadController> {};

TEST_P(ControllerData, BadEntriesAreLoggedByNameAndLeftOut) {
  LogCapture log;
  AnimatorControllerPtr controller = AnimatorController::FromJson(GetParam().json, "test.json");
  // The controller must still come back: a bad entry costs that entry, not the whole controller.
  // Text that is not JSON at all is different and gives none.
  ASSERT_TRUE(controller) << GetParam().what;
  EXPECT_TRUE(log.Contains(GetParam().logged)) << GetParam().what;
}

// Apart from the mistake under test the texts are kept minimal, so the expected message has one
// possible source. The row "always firing" is about a transition that nothing holds back: with
// neither exit time nor condition it would be taken at once.
INSTANTIATE_TEST_SUITE_P(
    Controllers, ControllerData,
    ::testing::Values(
        BadController{"unknown target",
                      R"({"name":"C","layers":[{"name":"L","states":[{"name":"A"}],
                          "transitions":[{"from":"A","to":"B","exitTime":1}]}]})",
                      "C layer L transition A -> B: names a state the layer does not have"},
        BadController{"unknown parameter",
                      R"({"name":"C","layers":[{"name":"L","states":[{"name":"A"},{"name":"B"}],
                          "transitions":[{"from":"A","to":"B","conditions":[{"parameter":"x"}]}]}]})",
                      "condition names unknown parameter \"x\""},
        BadController{"mode against type",
                      R"({"name":"C","parameters":[{"name":"s","type":"float"}],
                          "layers":[{"name":"L","states":[{"name":"A"},{"name":"B"}],
                          "transitions":[{"from":"A","to":"B","conditions":[{"parameter":"s","mode":"if"}]}]}]})",
                      "condition mode \"if\" does not fit parameter s"},
        BadController{"always firing",
                      R"({"name":"C","layers":[{"name":"L","states":[{"name":"A"},{"name":"B"}],
                          "transitions":[{"from":"A","to":"B"}]}]})",
                      "has neither an exit time nor a condition"},
        BadController{"zero length", R"({"name":"C","layers":[{"name":"L","states":[{"name":"A","length":0}]}]})",
                      "C layer L state A: length must be at least"},
        BadController{"wrong type", R"({"name":"C","layers":[{"name":"L","states":[{"name":"A","loop":"yes"}]}]})",
                      "C layer L state A: loop is not true or false"},
        BadController{"bad parameter type", R"({"name":"C","parameters":[{"name":"p","type":"vector"}]})",
                      "type \"vector\" is not float, int, bool or trigger"},
        BadController{"curve without values",
                      R"({"name":"C","layers":[{"name":"L","states":[{"name":"A",
                          "curves":[{"path":"T","property":"position","keys":[{"time":0}]}]}]}]})",
                      "C layer L state A curve on \"T\": keys need a time and a value of three numbers"},
        BadController{"event outside the state",
                      R"({"name":"C","layers":[{"name":"L","states":[{"name":"A","length":1,
                          "events":[{"time":2,"function":"F"}]}]}]})",
                      "time is outside 0..1"}),
    [](const ::testing::TestParamInfo<BadController>& param) {
      // Test names may hold letters, digits and underscores, so "unknown target" becomes
      // "unknown_target". The labels have to differ from each other, because two tests of one
      // suite cannot share a name.
      std::string name = param.param.what;
      // The cast matters: isalnum is undefined for a negative char.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(AnimatorControllerFiles, TextThatIsNotJsonOrAMissingFileGivesNoController) {
  LogCapture log;
  // Here there is nothing to keep, so the result is null, and the log carries the source name that
  // was passed in with the text.
  EXPECT_FALSE(AnimatorController::FromJson("{ nope", "broken.json"));
  EXPECT_TRUE(log.Contains("animator controller broken.json is not valid JSON"));
  EXPECT_FALSE(AnimatorController::Load("/nonexistent/kurune/yandere.json"));
  EXPECT_TRUE(log.Contains("animator controller file /nonexistent/kurune/yandere.json could not be read"));
}

TEST(AnimatorControllerFiles, ABuiltControllerReadsBackFromItsOwnText) {
  AnimatorControllerBuilder builder("Door");
  // Uses two parameter types, an event, two conditions and a duration, so that each of them has to
  // survive being written out and read back.
  builder.Trigger("Open").Int("side", 1).Layer("Base").State("Closed", 1.0f, true).State("Opening", 0.5f)
      .Event(0.25f, "DoorOpenEvent").Transition("Closed", "Opening").When("Open").When("side", "equals", 1)
      .Duration(0.1f);
  AnimatorControllerPtr controller = AnimatorController::FromJson(builder.ToJson(), "door.json");
  ASSERT_TRUE(controller);
  EXPECT_EQ(controller->name, "Door");
  // The size checks are ASSERTs because the lines after them index into these lists.
  ASSERT_EQ(controller->layers.size(), 1u);
  const AnimatorLayer& layer = controller->layers[0];
  ASSERT_EQ(layer.states.size(), 2u);
  EXPECT_EQ(layer.states[1].events.size(), 1u);
  ASSERT_EQ(layer.states[0].transitions.size(), 1u);
  // The trigger and the comparison of "side" with 1 both belong to the one transition.
  EXPECT_EQ(layer.states[0].transitions[0].conditions.size(), 2u);
  EXPECT_FLOAT_EQ(layer.states[0].transitions[0].duration, 0.1f);
  // Index 1 is "side", declared second: the parameters keep their order, and its default of 1 is
  // read back as an int.
  EXPECT_EQ(controller->parameters[1].defaultInt, 1);
}

}  // namespace

TEST_F(AnimatorFixture, ParameterDefaultsAreReadByTheirType) {
  // Capture starts before the text is parsed, so that complaints made while reading the defaults
  // are caught as well.
  LogCapture log;
  // One parameter for each type that holds a value. "on" and "pace" have defaults other than false
  // and 0, so a default that was ignored would be noticed.
  animator->setController(AnimatorController::FromJson(
      R"({"name":"D","parameters":[{"name":"on","type":"bool","default":true},
          {"name":"off","type":"bool","default":false},{"name":"pace","type":"float","default":1.5},
          {"name":"count","type":"int","default":3}],
          "layers":[{"name":"L","states":[{"name":"A"}]}]})",
      "defaults.json"));
  EXPECT_TRUE(animator->GetBool("on"));
  EXPECT_FALSE(animator->GetBool("off"));
  EXPECT_FLOAT_EQ(animator->GetFloat("pace"), 1.5f);
  EXPECT_EQ(animator->GetInteger("count"), 3);
  EXPECT_FALSE(log.Contains("defaults.json")) << "a default of the parameter's own type is not a fault";
}
