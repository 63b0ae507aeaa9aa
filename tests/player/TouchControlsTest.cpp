/*
 * Checks a button, a stick and a look area by sending them pointer events or feeding engine input,
 * then reading their public state. For the look area, a test sets `pointer` or `mouse`, and
 * `Point` runs the frame that feeds both in. `Drag` calls the handler directly, without a frame.
 */
#include "OptionsRig.h"
#include "TestWorld.h"
#include "player/bindings/FixedButton.h"
#include "player/bindings/FixedJoystick.h"
#include "player/bindings/Input_SlideOnImage.h"

using namespace playertest;

namespace {

using TouchControls = World;

TEST_F(TouchControls, AFixedButtonIsPressedFromPointerDownToPointerUp) {
  auto* button = Widget(*game, "Jump", nullptr)->AddComponent<FixedButton>();
  engine::PointerEventData pointer;
  button->OnPointerDown(pointer);
  EXPECT_TRUE(button->Pressed);
  button->OnPointerUp(pointer);
  EXPECT_FALSE(button->Pressed);
}

TEST_F(TouchControls, TheJoystickSnapsOnlyTheAxesItIsToldTo) {
  auto* stick = Widget(*game, "Stick", nullptr)->AddComponent<FixedJoystick>();
  game->input().SetJoystick({0.3f, 0.9f});
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.3f);
  EXPECT_FLOAT_EQ(stick->Vertical(), 0.9f);
  // Only the vertical axis is told to snap, so 0.9 reads as 1 while 0.3 is passed through.
  stick->snapY = true;
  EXPECT_FLOAT_EQ(stick->Horizontal(), 0.3f);
  EXPECT_FLOAT_EQ(stick->Vertical(), 1.0f);
}

class LookArea : public World {
 protected:
  void Point(float x, float y) {
    pointer = {x, y};
    game->Frame();
  }
  void Drag(float dx, float dy) {
    engine::PointerEventData data;
    data.delta = {dx, dy};
    area->OnDrag(data);
  }
  Input_SlideOnImage* area = nullptr;
  engine::Vector2 pointer{0.0f, 0.0f};

  void SetUp() override {
    World::SetUp();
    // Must follow World::SetUp, which creates the engine and installs `hands`. World::TearDown
    // destroys the engine before this fixture's members go, so `source` outlives its user.
    game->SetInputSource(&source);
    area = Widget(*game, "LookArea", nullptr)->AddComponent<Input_SlideOnImage>();
    area->m_scale = 0.5f;
  }

  engine::Vector2 mouse{0.0f, 0.0f};

  struct PointerSource : engine::InputSource {
    explicit PointerSource(LookArea* owner) : test(owner) {}
    LookArea* test;
    void Feed(engine::Input& input, int, double) override {
      input.SetPointer(test->pointer);
      input.SetAxis("Mouse X", test->mouse.x);
      input.SetAxis("Mouse Y", test->mouse.y);
    }
  } source{this};
};

TEST_F(LookArea, ADragLooksByItsMovementTimesTheScale) {
  Point(10, 10);
  Drag(8, -4);
  Point(18, 6);
  // With a scale of 0.5, the drag of (8, -4) gives (4, -2).
  EXPECT_EQ(area->m_delta, engine::Vector2(4.0f, -2.0f));
}

TEST_F(LookArea, AFingerRestingOnTheAreaStopsTheLookAtOnce) {
  Point(10, 10);
  Drag(8, 0);
  Point(18, 10);
  ASSERT_NE(area->m_delta, engine::Vector2(0.0f, 0.0f));
  // Same position and no new drag: this one frame must clear the old delta.
  Point(18, 10);
  EXPECT_EQ(area->m_delta, engine::Vector2(0.0f, 0.0f));
}

TEST_F(LookArea, LiftingTheFingerStopsTheLook) {
  Drag(8, 0);
  area->OnPointerUp({});
  EXPECT_EQ(area->m_delta, engine::Vector2(0.0f, 0.0f));
}

TEST_F(LookArea, ACapturedMouseLooksByItsAxesTimesTheScaleAndStopsWithIt) {
  mouse = {6.0f, -2.0f};
  Point(10, 10);
  // The pointer's own jump to (10, 10) adds nothing without a drag; only the axes count, 6 and -2
  // halved.
  EXPECT_EQ(area->m_delta, engine::Vector2(3.0f, -1.0f));
  mouse = {0.0f, 0.0f};
  Point(10, 10);
  EXPECT_EQ(area->m_delta, engine::Vector2(0.0f, 0.0f));
}

}  // namespace
