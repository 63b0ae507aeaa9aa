// A game controller through SDL's game-controller API: a virtual pad stands
// in for a real one, so the test needs no device and no display.
#include <gtest/gtest.h>

#include <cmath>

#include "app/desktop/SdlInput.h"

namespace {

// Feeds a virtual SDL pad through SdlInput into the engine's input and checks what the game would
// see. SetUp starts SDL, attaches the pad, gives it a button mapping if SDL has none, and opens
// it. Each test then sets axes or buttons on the pad and calls Frame, which pumps SDL's events
// into `hands`, begins a frame on `input` and feeds it, in that order. TearDown also runs after a
// skipped SetUp, so it undoes only the steps that were reached.
class GameController : public ::testing::Test {
 protected:
  void SetUp() override {
    if (SDL_Init(SDL_INIT_GAMECONTROLLER) != 0) GTEST_SKIP() << "no SDL game controllers here: " << SDL_GetError();
    started_ = true;
    device_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device_ < 0) GTEST_SKIP() << "cannot make a virtual pad: " << SDL_GetError();
    if (!SDL_IsGameController(device_)) {
      char guid[64];
      SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(device_), guid, sizeof guid);
      // The numbers follow SDL's own order of controller buttons and axes, so b0 is
      // SDL_CONTROLLER_BUTTON_A and a5 the right trigger. That is what lets the tests pass
      // controller constants to the joystick calls below.
      const std::string mapping = std::string(guid) +
                                  ",Virtual pad,a:b0,b:b1,x:b2,y:b3,back:b4,guide:b5,start:b6,leftstick:b7,rightstick:b8,"
                                  "leftshoulder:b9,rightshoulder:b10,leftx:a0,lefty:a1,rightx:a2,righty:a3,lefttrigger:a4,"
                                  "righttrigger:a5,dpup:b11,dpdown:b12,dpleft:b13,dpright:b14,";
      ASSERT_GE(SDL_GameControllerAddMapping(mapping.c_str()), 0) << SDL_GetError();
    }
    pad_ = SDL_JoystickOpen(device_);
    ASSERT_NE(pad_, nullptr) << SDL_GetError();
    // Delivers the events raised by attaching the pad before the first frame of a test.
    Pump();
  }
  void TearDown() override {
    if (pad_) SDL_JoystickClose(pad_);
    if (started_) SDL_Quit();
  }
  void Pump() {
    // Has to come before polling: the update turns the pad's new state into events, which the loop
    // then hands over.
    SDL_GameControllerUpdate();
    SDL_Event event;
    while (SDL_PollEvent(&event)) hands.Handle(event, app::HudLayout{}, 720);
  }
  void Frame() {
    Pump();
    input.BeginFrame();
    hands.Feed(input, frame++, 0.0);
  }

  app::SdlInput hands;
  engine::Input input;
  SDL_Joystick* pad_ = nullptr;
  int device_ = -1;
  int frame = 0;
  bool started_ = false;
};

TEST_F(GameController, ItsSticksTriggersAndButtonsPlayTheOnScreenControlsUntilItIsUnplugged) {
  // SDL's vertical stick axis is negative when pushed forward, whereas the engine's is positive,
  // so the sign is turned on the way.
  SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed forward
  SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_RIGHTX, 32767);
  SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
  SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
  SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_A, 1);
  Frame();
  EXPECT_NEAR(input.joystick().Vertical(), 1.0f, 1e-3f);
  EXPECT_NEAR(input.GetAxis("Mouse X"), app::SdlInput::kStickLookSpeed, 1e-3f);
  EXPECT_TRUE(input.GetButtonDown("InteractBtn"));
  EXPECT_TRUE(input.GetButton("ZoomBtn"));
  EXPECT_TRUE(input.GetKey(engine::KeyCode::Mouse0)) << "the right trigger is the left mouse button";

  // 3000 of 32767 is about 0.09 of the full travel. It must read as exactly zero, or a stick at
  // rest would make the player drift.
  SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, -3000);  // inside the dead zone
  SDL_JoystickSetVirtualButton(pad_, SDL_CONTROLLER_BUTTON_A, 0);
  Frame();
  EXPECT_EQ(input.joystick().raw, glm::vec2(0.0f, 0.0f));
  EXPECT_TRUE(input.GetButtonUp("InteractBtn"));

  SDL_JoystickClose(pad_);
  // Cleared so that TearDown does not close the same handle again. The triggers and the right
  // stick are still fully pushed at this point, so their release below has to come from the
  // unplugging.
  pad_ = nullptr;
  SDL_JoystickDetachVirtual(device_);
  Frame();
  EXPECT_FALSE(input.GetButton("ZoomBtn"));
  EXPECT_FALSE(input.GetKey(engine::KeyCode::Mouse0));
  EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
}

TEST_F(GameController, ItsDpadAndAWorkTheMenusAsTheArrowsAndReturn) {
  const std::pair<SDL_GameControllerButton, engine::KeyCode> keys[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, engine::KeyCode::UpArrow},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, engine::KeyCode::DownArrow},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, engine::KeyCode::LeftArrow},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, engine::KeyCode::RightArrow},
      {SDL_CONTROLLER_BUTTON_A, engine::KeyCode::Return}};
  for (const auto& [button, key] : keys) {
    SDL_JoystickSetVirtualButton(pad_, button, 1);
    Frame();
    EXPECT_TRUE(input.GetKeyDown(key)) << engine::KeyName(key);
    // Released and fed in a frame of its own, so the release edge can be seen and the next button
    // starts with nothing held.
    SDL_JoystickSetVirtualButton(pad_, button, 0);
    Frame();
    EXPECT_TRUE(input.GetKeyUp(key)) << engine::KeyName(key);
  }
}

}  // namespace
