// Leaning round corners and zooming on the player's camera, the fall holders
// turning level again, the heart's beat by the health shown, and the door ray.
#include <set>
#include <string>

#include "BodyFixture.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/physics/BoxCollider.h"
#include "interaction/Door.h"
#include "player/functions/BreathAnim.h"
#include "player/functions/ExitPlayerRunner.h"
#include "player/functions/HeartBeat.h"
#include "player/functions/PlayerFunctions.h"
#include "player/functions/PlayerOpenDoor.h"

using namespace playertest;
using namespace engine;

namespace {

/// The touch pad with the lean keys as a keyboard holds them.
class LeanPad : public TouchPad {
 public:
  std::set<KeyCode> keys;
  void Feed(Input& input, int frame, double seconds) override {
    TouchPad::Feed(input, frame, seconds);
    // Both keys are reported each frame, held or not, so taking one out of the set reaches the
    // input as a release.
    for (KeyCode key : {KeyCode::Q, KeyCode::Z}) input.SetKey(key, keys.contains(key));
  }
};

class Lean : public Body {
 protected:
  void SetUp() override {
    Body::SetUp();
    // Set after the base has created the game. From here on input comes from lean, so these tests
    // set its stick and held buttons, not those of the fixture's pad.
    game->SetInputSource(&lean);
  }
  PlayerFunctions& functions() { return *Eye().gameObject()->GetComponent<PlayerFunctions>(); }
  Transform& Eye() { return *Camera::main(*game)->transform(); }
  /// The camera's roll in degrees, positive to the left.
  float Roll() { return Vec3::SignedAngle(Vec3::up, Eye().localRotation * Vec3::up, Vec3::forward); }
  void SpawnLeaning() {
    Floor();
    Spawn();
    // These have to be the two keys that LeanPad feeds; any other binding would never be pressed
    // here.
    functions().LeanLeft = KeyCode::Q;
    functions().LeanRight = KeyCode::Z;
  }

  LeanPad lean;
};

TEST_F(Lean, TheKeysLeanTowardsTheirSideUnlessAWallIsThereAndLetGoReturnsLevel) {
  struct Case {
    const char* what;
    std::set<KeyCode> keys;
    bool wallOnTheRight;
    float side;  // +1 right, -1 left, 0 level
  };
  // The right key is tried first, so it wins when both are held. If a wall blocks that side the
  // left key gets its turn, which is why the last row expects -1 and not level.
  const Case cases[] = {
      {"right", {KeyCode::Z}, false, 1.0f},
      {"left", {KeyCode::Q}, false, -1.0f},
      {"both: the right wins", {KeyCode::Q, KeyCode::Z}, false, 1.0f},
      {"right against a wall", {KeyCode::Z}, true, 0.0f},
      {"both against a wall on the right", {KeyCode::Q, KeyCode::Z}, true, -1.0f},
  };
  SpawnLeaning();
  const PlayerFunctions& f = functions();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The wall's near face is 0.4 to the right of the body's axis, close enough to block the lean
    // while the body still stands free.
    GameObject* wall = c.wallOnTheRight ? Block("wall", {0.5f, 1.5f, 0.0f}, {0.2f, 3.0f, 4.0f})->gameObject() : nullptr;
    lean.keys = c.keys;
    Seconds(3.0f);
    // The sign is turned for the roll, since that counts positive to the left while the sideways
    // shift counts positive to the right.
    EXPECT_NEAR(Roll(), -c.side * f.LeanAngle, 0.2f);
    EXPECT_NEAR(Eye().localPosition.x, c.side * f.LeanPos, 0.01f);
    lean.keys.clear();
    Seconds(3.0f);
    EXPECT_NEAR(Roll(), 0.0f, 0.2f);
    EXPECT_NEAR(Eye().localPosition.x, 0.0f, 0.01f);
    if (wall) game->Destroy(wall);
    game->Frame();
  }
}

TEST_F(Lean, WalkingWhileLeaningKeepsTheShiftUnderTheBob) {
  SpawnLeaning();
  lean.keys = {KeyCode::Z};
  Seconds(3.0f);
  lean.stick = {0, 1};
  // Starts at 0, so the final check passes only if the holder dipped below its rest height during
  // the 60 frames. The camera's sideways shift is checked in each of those frames, not just at the
  // end.
  float lowest = 0.0f;
  for (int frame = 0; frame < 60; ++frame) {
    game->Frame();
    EXPECT_NEAR(Eye().localPosition.x, functions().LeanPos, 0.01f);
    lowest = std::min(lowest, player->cameraAnimations->transform()->localPosition.y);
  }
  EXPECT_LT(lowest, -0.01f) << "the bob holder moves while the camera keeps its lean";
}

TEST_F(Lean, TheZoomButtonNarrowsTheViewAndLettingGoWidensItAgain) {
  SpawnLeaning();
  PlayerFunctions& f = functions();
  f.zoomEnabled = true;
  Camera& eye = *Camera::main(*game);
  lean.held = {PlayerController::kZoomButton};
  // Three seconds give the view time to come within 0.05 of its target; the same wait is used on
  // the way back.
  Seconds(3.0f);
  EXPECT_NEAR(eye.fieldOfView, f.ZoomFOV, 0.05f);
  lean.held.clear();
  Seconds(3.0f);
  EXPECT_NEAR(eye.fieldOfView, f.NormalFOV, 0.05f);
}

TEST(HeartBeatSpeeds, EveryThresholdAtOrAboveTheHealthSetsTheBeatAndTheFirstItselfBeatsNormally) {
  HeartBeat heart;
  heart.beatSpeed = 1.0f;
  // The list is walked from high to low and the last threshold that fits sets the beat: 49 is
  // under both 75 and 50 and gets 2.0. The first threshold is exclusive, so 75 still beats at 1.0
  // and 74 at 1.5, while 50 and 25 count as reached.
  heart.heartBeatSpeeds = {{75, 1.5f}, {50, 2.0f}, {25, 3.0f}};
  const std::pair<int, float> cases[] = {{100, 1.0f}, {75, 1.0f}, {74, 1.5f}, {50, 2.0f},
                                         {49, 2.0f},  {25, 3.0f}, {0, 3.0f}};
  for (const auto& [health, speed] : cases) EXPECT_FLOAT_EQ(heart.SpeedFor(health), speed) << "health " << health;
  // With no thresholds the beat falls back to beatSpeed at any health.
  heart.heartBeatSpeeds.clear();
  EXPECT_FLOAT_EQ(heart.SpeedFor(10), 1.0f);
}

TEST_F(World, TheHeartBeatsFromTheHealthTextAndKeepsItsBeatOverAnUnreadableOne) {
  auto clip = std::make_shared<AnimationClip>("Heart", 1.0f, WrapMode::Loop);
  GameObject* hud = game->CreateGameObject("hud");
  auto* text = hud->AddComponent<Text>();
  auto* clips = hud->AddComponent<Animation>();
  clips->AddClip(clip);
  auto* heart = hud->AddComponent<HeartBeat>();
  heart->m_animation = clips;
  heart->heartAnimation = "Heart";
  heart->healthText = text;
  heart->heartBeatSpeeds = {{50, 2.0f}};
  text->text = "30";
  game->Frame();
  EXPECT_TRUE(clips->IsPlaying("Heart"));
  EXPECT_FLOAT_EQ(clips->FindState("Heart")->speed, 2.0f);
  // Text that is no number leaves the 2.0 set by "30" in place. "80" lies above the single
  // threshold and brings back the normal beat.
  text->text = "--";
  game->Frame();
  EXPECT_FLOAT_EQ(clips->FindState("Heart")->speed, 2.0f);
  text->text = "80";
  game->Frame();
  EXPECT_FLOAT_EQ(clips->FindState("Heart")->speed, 1.0f);
}

TEST_F(World, TheArmsBreatheSlowlyWhileTheAimButtonIsHeld) {
  GameObject* arms = game->CreateGameObject("arms");
  auto* clips = arms->AddComponent<Animation>();
  clips->AddClip(std::make_shared<AnimationClip>("Breath", 2.0f, WrapMode::Loop));
  clips->AddClip(std::make_shared<AnimationClip>("BreathIdle", 3.0f, WrapMode::Loop));
  arms->AddComponent<BreathAnim>()->anim = clips;
  game->Frame();
  EXPECT_TRUE(clips->IsPlaying("Breath"));
  hands.Down("Mouse1");
  // A full second passes because "Breath" must have stopped by then. After the release one frame
  // is enough, since the check there is just that "Breath" plays again.
  game->RunSeconds(1.0f);
  EXPECT_TRUE(clips->IsPlaying("BreathIdle"));
  EXPECT_FALSE(clips->IsPlaying("Breath"));
  hands.Up("Mouse1");
  game->Frame();
  EXPECT_TRUE(clips->IsPlaying("Breath"));
}

TEST_F(World, TheRunnerSwitchesItselfOffWithinTwoUnitsOfTheExitAndWithoutAnAgentSaysWhy) {
  game->System<PhysicsWorld>();
  GameObject* exit = game->CreateGameObject("exit");
  exit->transform()->setPosition({0, 0, 10});
  GameObject* runner = game->CreateGameObject("runner");
  auto* run = runner->AddComponent<ExitPlayerRunner>();
  run->destination = exit->transform();
  game->RunFrames(3);
  EXPECT_TRUE(log.Contains("needs an agent"));
  EXPECT_TRUE(runner->activeSelf());
  // Without an agent the runner does not move, so the test places it by hand, 1.5 units from the
  // exit and inside the limit of 2. At the earlier distance of 10 it had to stay active.
  runner->transform()->setPosition({0, 0, 8.5f});
  game->RunFrames(3);
  EXPECT_FALSE(runner->activeSelf());
}

/// A finger resting on one screen point, tapping when asked.
class Finger : public InputSource {
 public:
  Vector2 at{0.0f, 0.0f};
  bool down = false;
  void Feed(Input& input, int, double) override {
    // The position and button are sent each frame, so setting down to false arrives as a release.
    input.SetPointer(at);
    input.SetButton(PlayerOpenDoor::kInteractButton, down);
  }
};

TEST_F(World, ATapOnADoorUnderThePointerTogglesItAndAnUnmadeDoorIsReportedOnce) {
  game->System<PhysicsWorld>();
  Finger finger;
  game->SetInputSource(&finger);
  GameObject* eye = game->CreateGameObject("eye");
  eye->setTag(Camera::kMainCameraTag);
  auto* camera = eye->AddComponent<Camera>();
  eye->AddComponent<PlayerOpenDoor>();
  GameObject* leaf = game->CreateGameObject("leaf");
  leaf->setTag(PlayerOpenDoor::kDoorTag);
  leaf->transform()->setPosition({0, 0, 3});
  leaf->AddComponent<BoxCollider>()->size = {2, 2, 0.2f};
  auto* door = leaf->AddComponent<Door>();
  door->anim = leaf->AddComponent<Animator>();
  const Vector4 rect = camera->pixelRect();
  // The rectangle's z and w are its width and height, so the half of each is the centre of the
  // view, where the ray meets the door straight ahead.
  finger.at = {rect.z * 0.5f, rect.w * 0.5f};
  // One frame pressed and one released, so that each tap counts as a new press and not as a button
  // held on.
  auto tap = [&] {
    finger.down = true;
    game->Frame();
    finger.down = false;
    game->Frame();
  };
  tap();
  // The field serves as the door's current state here: the first tap turns it on and the second
  // off.
  EXPECT_TRUE(door->IsOpenOnStart);
  tap();
  EXPECT_FALSE(door->IsOpenOnStart);
  finger.at = {rect.z * 0.95f, rect.w * 0.5f};
  tap();
  EXPECT_FALSE(door->IsOpenOnStart) << "the pointer is off the door";
  finger.at = {rect.z * 0.5f, rect.w * 0.5f};
  // Just the Door component goes. The leaf keeps its tag and collider, so the ray still finds
  // something marked as a door but nothing to open; two taps on it may leave one log entry.
  game->Destroy(door);
  game->Frame();
  tap();
  tap();
  EXPECT_EQ(log.Count("has no Door to open"), 1);
}

}  // namespace
