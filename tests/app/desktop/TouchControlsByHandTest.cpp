// Clicks and fingers on the HUD press the on-screen controls as a finger on a
// phone would; the captured mouse still only looks around.
#include <gtest/gtest.h>

#include "app/desktop/ControlBindings.h"
#include "app/desktop/SdlInput.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "player/bindings/FixedJoystick.h"
#include "player/bindings/Input_SlideOnImage.h"

using engine::KeyCode;

namespace {

// A 1280 x 720 window: one canvas unit per pixel.
const app::HudLayout kLayout = app::HudLayout::ForWindow(1280, 720);
// SDL counts y down from the top and the canvas counts it up from the bottom, so Handle needs the
// height to flip it: window y 300 becomes 720 - 300 = 420.
constexpr int kHeight = 720;

// Takes window pixels and divides by the window size, because SDL reports fingers as fractions of
// the window: x 1200 becomes 0.9375.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x / 1280.0f;
  e.tfinger.y = y / 720.0f;
  return e;
}

// The zeroed event leaves `which` at 0, so this counts as a real mouse unless a test marks it as a
// touch copy.
SDL_Event Click(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Motion(int x, int y, int dx, int dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.xrel = dx;
  e.motion.yrel = dy;
  return e;
}

// Window pixels (top-left origin) of the stub layout below: the run button in
// the bottom-right corner, the stick a 200-unit square at the bottom left.
const engine::Rect kStick{100.0f, 100.0f, 200.0f, 200.0f};

// Receives canvas points with y upwards. Window pixel (1200, 650) arrives as (1200, 70) and hits
// the run button, while the stick spans window rows 420 to 620.
app::OnScreenControl StubControls(glm::vec2 p) {
  if (p.x > 1100.0f && p.y < 200.0f) return {app::TouchButton::Run, false, {}};
  if (kStick.Contains(p)) return {{}, true, kStick};
  return {};
}

// Drives SdlInput with made-up events and no engine or window. Events sent between two calls of
// Frame all land in the same input frame.
class Hands : public ::testing::Test {
 protected:
  void SetUp() override { hands.controlAt = StubControls; }
  void Send(const SDL_Event& e) { hands.Handle(e, kLayout, kHeight); }
  // BeginFrame has to come before Feed, so that the presses and releases fed in belong to the new
  // frame.
  void Frame() {
    input.BeginFrame();
    hands.Feed(input, frame++, 0.0);
  }

  app::SdlInput hands;
  engine::Input input;
  int frame = 0;
};

// Both events arrive before the one Frame, so the press and the release must both be reported
// there although the button is no longer held.
TEST_F(Hands, AFingerTapShorterThanAFramePressesAndReleasesTheButtonUnderIt) {
  Send(Finger(SDL_FINGERDOWN, 7, 1200.0f, 650.0f));
  Send(Finger(SDL_FINGERUP, 7, 1200.0f, 650.0f));
  Frame();
  EXPECT_TRUE(input.GetButtonDown("AccBtn"));
  EXPECT_TRUE(input.GetButtonUp("AccBtn"));
  EXPECT_FALSE(input.GetButton("AccBtn"));
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Mouse0)) << "a press on a control is not also a tap on the HUD behind it";
}

TEST_F(Hands, TheStickFollowsItsFingerWhileAnotherFingerDragsThePointerAndSpringsBackWhenLifted) {
  Send(Finger(SDL_FINGERDOWN, 1, 200.0f, 520.0f));  // the stick's centre, canvas (200, 200)
  Send(Finger(SDL_FINGERDOWN, 2, 800.0f, 300.0f));  // the open HUD: the pointer
  // 50 pixels right of the centre, over the stick's half width of 100, gives the 0.5 expected
  // below.
  Send(Finger(SDL_FINGERMOTION, 1, 250.0f, 520.0f));
  Frame();
  EXPECT_FLOAT_EQ(input.joystick().raw.x, 0.5f);
  EXPECT_FLOAT_EQ(input.joystick().raw.y, 0.0f);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Mouse0));
  EXPECT_EQ(input.mousePosition(), glm::vec2(800.0f, 420.0f));

  // Window y 120 is canvas y 600, 400 above the centre. That is four times the half height, so the
  // value is held at 1.
  Send(Finger(SDL_FINGERMOTION, 1, 200.0f, 120.0f));  // far above: held at the rim
  Send(Finger(SDL_FINGERMOTION, 2, 820.0f, 300.0f));
  Frame();
  EXPECT_FLOAT_EQ(input.joystick().raw.y, 1.0f);
  EXPECT_TRUE(input.GetKey(KeyCode::Mouse0));
  EXPECT_EQ(input.mousePosition(), glm::vec2(820.0f, 420.0f));

  // Lifting finger 1 may release only the stick; the pointer belongs to finger 2 and stays down.
  Send(Finger(SDL_FINGERUP, 1, 200.0f, 120.0f));
  Frame();
  EXPECT_EQ(input.joystick().raw, glm::vec2(0.0f, 0.0f));
  EXPECT_TRUE(input.GetKey(KeyCode::Mouse0)) << "the other finger is still down";
  Send(Finger(SDL_FINGERUP, 2, 820.0f, 300.0f));
  Frame();
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Mouse0));
}

TEST_F(Hands, AFreeCursorClicksTheControlsAndTheQuickTimeBindingStaysWithTheKeys) {
  // With a quick-time prompt showing, a left click taken as a key would press QuickLeftBtn, so the
  // check below can tell the two routes apart.
  hands.quickTimeShowing = [] { return true; };
  Send(Click(true, 1200, 650));
  Frame();
  EXPECT_TRUE(input.GetButtonDown("AccBtn"));
  EXPECT_FALSE(input.GetButton("QuickLeftBtn")) << "a click on a control is not the left quick-time key";
  // The release on the control and the new press on open canvas share a frame, and each must reach
  // its own target.
  Send(Click(false, 1200, 650));
  Send(Click(true, 600, 300));
  Frame();
  EXPECT_TRUE(input.GetButtonUp("AccBtn"));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Mouse0));
  EXPECT_EQ(input.mousePosition(), glm::vec2(600.0f, 420.0f));
}

TEST_F(Hands, TheCapturedMouseLooksAndClicksAsKeysWhileSdlsCopiesOfTouchesAreIgnored) {
  hands.quickTimeShowing = [] { return true; };
  hands.SetCursorCaptured(true);
  // SDL's y grows downwards, so a motion of -20 is upwards and reads as +20 on the Mouse Y axis.
  Send(Motion(0, 0, 10, -20));
  // This spot lies on the run button, yet a captured click must ignore its position and act as the
  // key.
  Send(Click(true, 1200, 650));
  SDL_Event copy = Click(true, 1200, 650, SDL_BUTTON_RIGHT);
  // SDL gives this id to mouse events it makes up from touches. The finger events already carry
  // those touches, so handling the copies would count them twice. The right button makes a leak
  // visible as Mouse1.
  copy.button.which = SDL_TOUCH_MOUSEID;
  Send(copy);
  SDL_Event copiedMotion = Motion(0, 0, 300, 300);
  // If this copy were counted, Mouse X would read 310 steps instead of 10.
  copiedMotion.motion.which = SDL_TOUCH_MOUSEID;
  Send(copiedMotion);
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 10.0f * app::SdlInput::kMouseSensitivity);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 20.0f * app::SdlInput::kMouseSensitivity);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Mouse0));
  EXPECT_TRUE(input.GetButton("QuickLeftBtn"));
  EXPECT_FALSE(input.GetButton("AccBtn")) << "a captured click does not land on the HUD";
  EXPECT_FALSE(input.GetKey(KeyCode::Mouse1));
  hands.SetCursorCaptured(false);
}

// A release has to undo the press by the route the press took, not by the cursor mode at the time
// of release, or Mouse0 would stay held. Both changes of mode are tried.
TEST_F(Hands, TheLeftButtonComesUpTheWayItWentDownWhenTheCursorIsCapturedOrFreedInBetween) {
  Send(Click(true, 600, 300));  // free: a touch on the HUD
  hands.SetCursorCaptured(true);
  Send(Click(false, 600, 300));
  Frame();
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Mouse0));
  Send(Click(true, 600, 300));  // captured: the key
  hands.SetCursorCaptured(false);
  Send(Click(false, 600, 300));
  Frame();
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Mouse0));
  EXPECT_FALSE(input.GetKey(KeyCode::Mouse0));
}

TEST_F(Hands, LosingFocusLiftsEveryFinger) {
  Send(Finger(SDL_FINGERDOWN, 1, 1200.0f, 650.0f));
  // Canvas (200, 270), 70 above the stick's centre, so the stick is pushed when the focus goes.
  Send(Finger(SDL_FINGERDOWN, 2, 200.0f, 450.0f));
  Frame();
  // Both controls must be seen held first; otherwise a stick that never moved would pass the check
  // at the end.
  ASSERT_TRUE(input.GetButton("AccBtn"));
  ASSERT_NE(input.joystick().raw, glm::vec2(0.0f, 0.0f));
  // No finger-up events are sent, so the lost focus alone has to release everything.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  Send(focus);
  Frame();
  EXPECT_TRUE(input.GetButtonUp("AccBtn"));
  EXPECT_EQ(input.joystick().raw, glm::vec2(0.0f, 0.0f));
}

// The real scene lookup and the event system behind the hands.
class HudWidgets : public ::testing::Test {
 protected:
  // Builds a small HUD on a 1280 x 720 canvas, matching kLayout, so that a window pixel only needs
  // its y flipped to give a canvas point.
  void SetUp() override {
    engine::EngineOptions options;
    game = std::make_unique<engine::Engine>(options);
    game->CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
    engine::GameObject* canvas = Widget("TouchRig", nullptr, {0.5f, 0.5f}, {0, 0}, {1280, 720});
    canvas->AddComponent<engine::Canvas>();
    // Covers the right half of the canvas, x 640 to 1280, so the run button added next lies on top
    // of it.
    lookArea = Widget("LookArea", canvas, {1.0f, 0.5f}, {-320, 0}, {640, 720})->AddComponent<engine::Image>()
                   ->gameObject()->AddComponent<Input_SlideOnImage>();
    // Centred on canvas (1180, 100), spanning x 1120 to 1240 and y 40 to 160.
    engine::GameObject* run = Widget("AccBtn", canvas, {1.0f, 0.0f}, {-100, 100}, {120, 120});
    run->AddComponent<engine::Image>();
    // Sits over the middle of the button, so a press there meets the icon first and the lookup
    // must climb to its parent.
    Widget("Icon", run, {0.5f, 0.5f}, {0, 0}, {60, 60})->AddComponent<engine::Image>();
    engine::GameObject* stick = Widget("Stick", canvas, {0.0f, 0.0f}, {200, 200}, {200, 200});
    stick->AddComponent<engine::Image>();
    stick->AddComponent<FixedJoystick>();
    hands.controlAt = [this](glm::vec2 p) { return app::OnScreenControlAt(*game, p); };
    // From here on the engine takes its input from the hands during Frame, so these tests call
    // game->Frame() and never Feed.
    game->SetInputSource(&hands);
    game->Frame();
  }
  // Without a parent the object becomes a root. `at` is the offset from the anchor, with y
  // upwards.
  engine::GameObject* Widget(const std::string& name, engine::GameObject* parent, engine::Vector2 anchor,
                             engine::Vector2 at, engine::Vector2 size) {
    engine::GameObject* object = game->CreateGameObject(name, parent ? parent->transform() : nullptr);
    object->AddComponent<engine::RectTransform>()->Place(anchor, at, size);
    return object;
  }
  void Send(const SDL_Event& e) { hands.Handle(e, kLayout, kHeight); }

  std::unique_ptr<engine::Engine> game;
  app::SdlInput hands;
  Input_SlideOnImage* lookArea = nullptr;
};

TEST_F(HudWidgets, APressFindsTheNamedButtonThroughItsIconTheStickByItsComponentAndNothingElsewhere) {
  const app::OnScreenControl run = app::OnScreenControlAt(*game, {1180.0f, 100.0f});
  EXPECT_EQ(run.button, "AccBtn") << "the icon on top belongs to its button";
  // Off-centre on purpose: the area returned must be the whole stick, centred on 200, and not
  // depend on where the press fell.
  const app::OnScreenControl stick = app::OnScreenControlAt(*game, {250.0f, 150.0f});
  EXPECT_TRUE(stick.stick);
  EXPECT_FLOAT_EQ(stick.area.center().x, 200.0f);
  EXPECT_FLOAT_EQ(stick.area.width, 200.0f);
  EXPECT_TRUE(app::OnScreenControlAt(*game, {900.0f, 400.0f}).none()) << "the look area is no control";
  // x 600 is left of the look area's edge at 640 and right of the stick's at 300.
  EXPECT_TRUE(app::OnScreenControlAt(*game, {600.0f, 400.0f}).none()) << "bare canvas";
}

TEST_F(HudWidgets, AFingerDraggedOnTheLookAreaTurnsTheViewAndLiftingItStops) {
  Send(Finger(SDL_FINGERDOWN, 3, 900.0f, 400.0f));
  // Gives the press a frame of its own, so the next frame's delta is purely the drag: 940 - 900 =
  // 40.
  game->Frame();
  Send(Finger(SDL_FINGERMOTION, 3, 940.0f, 400.0f));
  game->Frame();
  EXPECT_EQ(lookArea->m_delta, engine::Vector2(40.0f, 0.0f));
  Send(Finger(SDL_FINGERUP, 3, 940.0f, 400.0f));
  game->Frame();
  EXPECT_EQ(lookArea->m_delta, engine::Vector2(0.0f, 0.0f));
}

TEST_F(HudWidgets, AFingerOnTheRunButtonHoldsItWhileAnotherPushesTheStick) {
  Send(Finger(SDL_FINGERDOWN, 1, 1180.0f, 620.0f));
  Send(Finger(SDL_FINGERDOWN, 2, 200.0f, 520.0f));
  // 50 pixels up from the centre, over a half height of 100, gives the 0.5 read from Vertical
  // below.
  Send(Finger(SDL_FINGERMOTION, 2, 200.0f, 470.0f));
  game->Frame();
  EXPECT_TRUE(game->input().GetButton("AccBtn"));
  EXPECT_FLOAT_EQ(game->input().joystick().Vertical(), 0.5f);
}

}  // namespace
