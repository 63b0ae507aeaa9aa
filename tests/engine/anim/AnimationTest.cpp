/*
 * Builds small clips in memory, plays them on a door whose hinge is a child object, and reads the
 * hinge's yaw and the counted events to check playback. Tests on the fixture add their clips
 * first, then start or sample one and step the engine, since playing poses and events advance with
 * its frames. Angles are mostly compared with a tolerance, because a run of seconds is made of
 * whole frames. The last two tests need no door: one evaluates a bare curve, the other turns a
 * head towards a target.
 */
#include <gtest/gtest.h>

#include "Counter.h"
#include "engine/anim/Animation.h"
#include "engine/anim/LookAtIK.h"
#include "engine/core/Log.h"

using namespace engine;
using animtest::EventCounter;

namespace {

// A door object with its hinge as a child, as the level builder makes them.
struct DoorFixture : ::testing::Test {
  // Has to stay the first member: the initialisers below create their objects through it, and
  // members are initialised in the order they are declared.
  Engine engine;
  GameObject* door = engine.CreateGameObject("door_library");
  GameObject* hinge = engine.CreateGameObject("Hinge", door->transform());
  Animation* animation = door->AddComponent<Animation>();
  EventCounter* counter = door->AddComponent<EventCounter>();

  // Makes a clip that turns the child "Hinge" about Y from one angle to the other, with a key at 0
  // and one at the clip's length. The result points to a const clip, so tests that add events to
  // it cast the const away, and do so before the clip is added to the animation.
  static AnimationClipPtr Swing(const char* name, float from, float to, float length = 1.0f) {
    auto clip = std::make_shared<AnimationClip>(name, length);
    clip->AddCurve("Hinge", CurveProperty::Rotation, {{0.0f, {0, from, 0}}, {length, {0, to, 0}}});
    return clip;
  }
  // Yaw in degrees relative to the door, so 0 is the hinge's unturned pose.
  float HingeAngle() const { return hinge->transform()->localEulerAngles().y; }
};

TEST_F(DoorFixture, ADoorClipReallyTurnsTheDoorAndReportsNotPlayingAtItsEnd) {
  auto open = std::make_shared<AnimationClip>("DoorOpen", 1.0f);
  open->AddCurve("Hinge", CurveProperty::Rotation, {{0.0f, {0, 0, 0}}, {1.0f, {0, 90, 0}}});
  open->AddEvent(0.5f, "DoorOpenEvent");
  animation->AddClip(open);

  ASSERT_TRUE(animation->Play("DoorOpen"));
  engine.RunSeconds(0.5f);
  EXPECT_TRUE(animation->isPlaying());
  EXPECT_TRUE(animation->IsPlaying("DoorOpen"));
  EXPECT_NEAR(HingeAngle(), 45.0f, 2.0f);
  // Now 1.1 s in, past the one-second clip, so playback has stopped by itself.
  engine.RunSeconds(0.6f);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_NEAR(HingeAngle(), 90.0f, 0.01f);  // it ends on its last pose, not short of it
  EXPECT_EQ(counter->Count("DoorOpenEvent"), 1);
  // A further second shows that the end pose is held and not reset once nothing plays.
  engine.RunSeconds(1.0f);
  EXPECT_NEAR(HingeAngle(), 90.0f, 0.01f);
}

TEST_F(DoorFixture, PlaybackSpeedShortensTheClipAndStaysSet) {
  animation->AddClip(Swing("SlamOpen", 0, 90));
  (*animation)["SlamOpen"]->speed = 2.0f;
  animation->Play("SlamOpen");
  // At speed 2 the one-second clip takes 0.5 s: at 0.45 s it still plays, at 0.55 s it is over.
  engine.RunSeconds(0.45f);
  EXPECT_TRUE(animation->isPlaying());
  engine.RunSeconds(0.1f);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_FLOAT_EQ((*animation)["SlamOpen"]->speed, 2.0f);
}

TEST_F(DoorFixture, ALoopingClipWrapsAndFiresItsEventOncePerPassEvenAtALargeFrameStep) {
  auto sway = Swing("Sway", 0, 40);
  std::const_pointer_cast<AnimationClip>(sway)->AddEvent(0.25f, "Step");
  animation->AddClip(sway);
  // Set on the component before Play, in contrast to the ping-pong test, which sets the mode on
  // the single clip's state.
  animation->wrapMode = WrapMode::Loop;
  animation->Play("Sway");
  // 1.5 s is half way through the second pass, so the hinge stands at 40 * 0.5 = 20 degrees, and
  // the event at 0.25 has been met at 0.25 and 1.25.
  engine.RunSeconds(1.5f);
  EXPECT_TRUE(animation->isPlaying());
  EXPECT_NEAR(HingeAngle(), 20.0f, 1.5f);
  EXPECT_EQ(counter->Count("Step"), 2);
  // Raises the limit on one frame's time, so that the three-second step below counts in full and
  // has to deliver several passes of events at once.
  engine.time().setMaximumDeltaTime(10.0f);
  engine.Frame(3.0f);  // just past 1.5 to just past 4.5: 2.25, 3.25, 4.25
  EXPECT_EQ(counter->Count("Step"), 5);
}

TEST_F(DoorFixture, APingPongClipSwingsBackAndForthAndMeetsItsEventOnEveryPass) {
  auto sway = Swing("Sway", 0, 40);
  std::const_pointer_cast<AnimationClip>(sway)->AddEvent(0.25f, "Step");
  // The outward and the backward pass share this moment, so it must count once per round trip, not
  // twice.
  std::const_pointer_cast<AnimationClip>(sway)->AddEvent(1.0f, "DoorOpenEvent");  // the turn
  animation->AddClip(sway);
  (*animation)["Sway"]->wrapMode = WrapMode::PingPong;
  animation->Play("Sway");
  engine.RunSeconds(0.5f);
  EXPECT_NEAR(HingeAngle(), 20.0f, 1.5f);
  engine.RunSeconds(1.0f);  // out to the end at 1 s and half way back
  EXPECT_NEAR(HingeAngle(), 20.0f, 1.5f);
  EXPECT_EQ(counter->Count("Step"), 1);
  EXPECT_EQ(counter->Count("DoorOpenEvent"), 1);
  engine.RunSeconds(0.4f);  // back past 0.25 (at 1.75 s), towards the start
  EXPECT_NEAR(HingeAngle(), 4.0f, 1.5f);
  EXPECT_EQ(counter->Count("Step"), 2);
  EXPECT_TRUE(animation->isPlaying());
  engine.time().setMaximumDeltaTime(10.0f);
  // A round trip takes 2 s, so 5.9 s has the same pose as 1.9 s: 0.1 s from the start, or 4
  // degrees. Four more steps make 2 + 4 = 6, two more turns make 1 + 2 = 3.
  engine.Frame(4.0f);  // 1.9 to 5.9: out at 2.25 and 4.25, back at 3.75 and 5.75; turns at 3 and 5
  EXPECT_EQ(counter->Count("Step"), 6);
  EXPECT_EQ(counter->Count("DoorOpenEvent"), 3);
  EXPECT_NEAR(HingeAngle(), 4.0f, 1.5f);
}

TEST_F(DoorFixture, AnEventAtTheVeryEndOfAClipPlayedOnceFiresOnce) {
  auto close = Swing("DoorClose", 90, 0, 0.5f);
  std::const_pointer_cast<AnimationClip>(close)->AddEvent(0.5f, "DoorCloseEvent");
  animation->AddClip(close);
  animation->Play("DoorClose");
  engine.time().setMaximumDeltaTime(10.0f);
  // One step of 2 s jumps far over the end of the half-second clip. The event on the last moment
  // must still fire, and the ten frames after it must not fire it again.
  engine.Frame(2.0f);
  engine.RunFrames(10);
  EXPECT_EQ(counter->Count("DoorCloseEvent"), 1);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_NEAR(HingeAngle(), 0.0f, 0.01f);
}

TEST_F(DoorFixture, CrossFadeBlendsTowardsTheNewClipAndStopsTheOldOne) {
  // Both clips hold one constant angle, 0 and 60, so the hinge's angle shows the blend weight
  // directly: half way through the fade it reads 30.
  animation->AddClip(Swing("Left", 0, 0));
  animation->AddClip(Swing("Right", 60, 60));
  // Looping keeps both clips alive during the fade, so "Left" can stop only because the fade has
  // finished.
  animation->wrapMode = WrapMode::Loop;
  animation->Play("Left");
  engine.Frame();
  animation->CrossFade("Right", 0.5f);
  engine.RunSeconds(0.25f);
  EXPECT_TRUE(animation->IsPlaying("Left"));
  EXPECT_TRUE(animation->IsPlaying("Right"));
  EXPECT_NEAR(HingeAngle(), 30.0f, 3.0f);
  // 0.6 s after the fade began, past its 0.5 s: the old clip is stopped and the new one has full
  // weight.
  engine.RunSeconds(0.35f);
  EXPECT_FALSE(animation->IsPlaying("Left"));
  EXPECT_TRUE(animation->IsPlaying("Right"));
  EXPECT_NEAR(HingeAngle(), 60.0f, 0.01f);
}

TEST_F(DoorFixture, PlayStopsTheOthersAndStopRewinds) {
  animation->AddClip(Swing("A", 0, 10));
  animation->AddClip(Swing("B", 0, 20));
  animation->Play("A");
  engine.RunSeconds(0.3f);
  // Starting "B" stops "A" and sets its time back to exactly 0, without a frame in between.
  animation->Play("B");
  EXPECT_FALSE(animation->IsPlaying("A"));
  EXPECT_DOUBLE_EQ((*animation)["A"]->time, 0.0);
  engine.RunSeconds(0.3f);
  animation->Stop();
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_DOUBLE_EQ((*animation)["B"]->time, 0.0);
}

TEST_F(DoorFixture, SamplingAClipPosesItSilentlyAndLeavesNothingPlaying) {
  auto open = std::make_shared<AnimationClip>("DoorOpen", 1.0f);
  open->AddCurve("Hinge", CurveProperty::Rotation, {{0.0f, {0, 0, 0}}, {1.0f, {0, 90, 0}}});
  // Placed at exactly the time sampled first, so a sample that fired events would be noticed.
  open->AddEvent(1.0f, "DoorOpenEvent");
  animation->AddClip(open);

  // Sample poses the hinge within the call; no frame has to run before the angle is read.
  EXPECT_TRUE(animation->Sample("DoorOpen", 1.0f));
  EXPECT_NEAR(HingeAngle(), 90.0f, 0.01f);
  EXPECT_TRUE(animation->Sample("DoorOpen", 0.5f));
  EXPECT_NEAR(HingeAngle(), 45.0f, 0.01f);
  engine.RunSeconds(0.5f);
  EXPECT_FALSE(animation->isPlaying());
  EXPECT_NEAR(HingeAngle(), 45.0f, 0.01f);  // the pose stays; nothing plays it back
  EXPECT_EQ(counter->Count("DoorOpenEvent"), 0);
  // The next call names a clip that does not exist and would print its complaint into the test's
  // output.
  Log::SetPrinting(false);
  EXPECT_FALSE(animation->Sample("NoSuchClip", 1.0f));
}

TEST_F(DoorFixture, MissingClipsAndChildrenAreLoggedByName) {
  LogCapture log;
  EXPECT_FALSE(animation->Play("Nope"));
  EXPECT_TRUE(log.Contains("Animation on door_library: Play names clip \"Nope\" that it does not have"));
  auto lost = std::make_shared<AnimationClip>("Lost", 1.0f);
  // The hinge hangs directly under the door, so the path through "Frame" leads nowhere.
  lost->AddCurve("Frame/Hinge", CurveProperty::Position, {{0.0f, {0, 0, 0}}});
  animation->AddClip(lost);
  animation->Play("Lost");
  // Three frames meet the missing child, yet the message is expected once: it is not repeated with
  // each frame.
  engine.RunFrames(3);
  EXPECT_EQ(log.Count("clip Lost animates child \"Frame/Hinge\" that does not exist"), 1);
  EXPECT_FALSE(animation->Play());
}

TEST(TransformCurves, InterpolateBetweenKeysAndHoldBeyondThem) {
  // Keys at 1 s and 3 s. Time 2 lies half way and gives (2, 1, 0); times 0 and 9 lie outside and
  // give the first and the last key's value.
  TransformCurve curve{"", CurveProperty::Position, {{1.0f, {0, 0, 0}}, {3.0f, {4, 2, 0}}}};
  EXPECT_EQ(curve.Evaluate(0.0f), (Vector3{0, 0, 0}));
  EXPECT_EQ(curve.Evaluate(2.0f), (Vector3{2, 1, 0}));
  EXPECT_EQ(curve.Evaluate(9.0f), (Vector3{4, 2, 0}));
}

TEST(LookAtIKComponent, TurnsTheHeadTowardsItsTargetWithinItsLimitAndBackWhenOff) {
  Engine engine;
  GameObject* body = engine.CreateGameObject("yandere");
  GameObject* head = engine.CreateGameObject("head", body->transform());
  GameObject* target = engine.CreateGameObject("playerHead");
  auto* ik = body->AddComponent<LookAtIK>();
  ik->setHead(head->transform());
  ik->target = target->transform();

  target->transform()->setPosition({3, 0, 3});  // 45 degrees to the right
  engine.Frame();
  EXPECT_NEAR(Vec3::Angle(head->transform()->forward(), Vec3::forward), 45.0f, 0.5f);
  EXPECT_TRUE(ik->IsAimingAt(target->transform()));

  // The target is now 180 degrees from her forward direction, so the head turns as far as maxAngle
  // and stops there.
  target->transform()->setPosition({0, 0, -5});  // behind her: held at the limit
  engine.Frame();
  EXPECT_NEAR(Vec3::Angle(head->transform()->forward(), Vec3::forward), ik->maxAngle, 0.5f);

  // Switching the component off must bring the head back to its rest pose, not leave it frozen at
  // the last angle.
  ik->setEnabled(false);
  engine.Frame();
  EXPECT_NEAR(Vec3::Angle(head->transform()->forward(), Vec3::forward), 0.0f, 0.01f);
}

}  // namespace
