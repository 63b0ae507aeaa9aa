/*
 * Checks key names, the state of keys, buttons and axes from frame to frame, joystick snapping,
 * and the text scripts that play input back. A script's text is parsed into events, a
 * ScriptedInput feeds the due ones into an Input, and an InputRecorder wraps another source and
 * writes what it fed as script text that can be parsed again. Each frame has a fixed order:
 * BeginFrame first, then the feeding, then the queries, since BeginFrame clears what lasts a
 * single frame.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputScript.h"

using namespace engine;

TEST(KeyCodes, NamesAndValuesFollowTheFixedEnumeration) {
  EXPECT_EQ(KeyName(KeyCode::None), "None");
  EXPECT_EQ(KeyName(KeyCode::Mouse0), "Mouse0");
  EXPECT_EQ(KeyName(KeyCode::Escape), "Escape");
  EXPECT_EQ(KeyName(KeyCode::Alpha1), "Alpha1");
  EXPECT_EQ(static_cast<int>(KeyCode::E), 101);
  EXPECT_EQ(static_cast<int>(KeyCode::Mouse0), 323);
  EXPECT_EQ(ParseKeyCode("LeftShift"), KeyCode::LeftShift);
  EXPECT_EQ(ParseKeyCode("leftshift"), std::nullopt);  // letters match exactly
  EXPECT_EQ(ParseKeyCode("Nope"), std::nullopt);
  auto all = AllKeyCodes();
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
  // The round trip through the name also proves that no two listed keys share a name, since a
  // shared one could parse back to only one of them.
  for (KeyCode k : all) EXPECT_EQ(ParseKeyCode(KeyName(k)), k);
}

TEST(Input, KeysAndTouchButtonsGoDownHeldAndUpFrameByFrame) {
  Input input;
  input.BeginFrame();
  // SetNamed takes key names and touch button names alike; the matching queries are GetKey for the
  // one and GetButton for the other.
  input.SetNamed("E", true);
  input.SetNamed("InteractBtn", true);
  EXPECT_TRUE(input.GetKeyDown(KeyCode::E));
  EXPECT_TRUE(input.GetKey(KeyCode::E));
  EXPECT_TRUE(input.GetButtonDown("InteractBtn"));

  // A new frame ends the "down" edge but leaves the key held.
  input.BeginFrame();
  EXPECT_FALSE(input.GetKeyDown(KeyCode::E));
  EXPECT_TRUE(input.GetKey(KeyCode::E));
  EXPECT_TRUE(input.GetButton("InteractBtn"));

  input.SetNamed("E", false);
  input.SetNamed("InteractBtn", false);
  // The release shows at once, within the frame in which it was set: the up edge is on and the
  // held state is already off.
  EXPECT_TRUE(input.GetKeyUp(KeyCode::E));
  EXPECT_FALSE(input.GetKey(KeyCode::E));
  EXPECT_TRUE(input.GetButtonUp("InteractBtn"));

  input.BeginFrame();
  input.SetKey(KeyCode::Mouse1, true);
  EXPECT_TRUE(input.GetMouseButtonDown(1));
  // Mouse buttons are listed among the keys, and E is absent because it was pressed in an earlier
  // frame.
  EXPECT_EQ(input.KeysDownThisFrame(), std::vector<KeyCode>{KeyCode::Mouse1});
}

TEST(Input, AnyKeyIsHeldByAKeyAMouseButtonOrATouchAlike) {
  for (const char* hand : {"Space", "Mouse0", "InteractBtn"}) {
    Input input;
    input.BeginFrame();
    EXPECT_FALSE(input.anyKey()) << hand;
    input.SetNamed(hand, true);
    // A frame is begun after the press so that the check below sees a held input and not a fresh
    // press.
    input.BeginFrame();
    EXPECT_TRUE(input.anyKey()) << hand << " held on";
    input.SetNamed(hand, false);
    EXPECT_FALSE(input.anyKey()) << hand << " let go";
  }
}

TEST(Input, LookAxesLastOneFrame) {
  Input input;
  input.SetAxis("Mouse X", 2.0f);
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 2.0f);
  // An axis that was never set reads as zero.
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.0f);
  input.BeginFrame();
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 0.0f);
}

TEST(Input, TheRightMouseButtonIsTheAimButtonFire2) {
  Input input;
  // Only the mouse key is set; the button must follow it through press, hold and release.
  input.SetKey(KeyCode::Mouse1, true);
  EXPECT_TRUE(input.GetButtonDown(Input::kFire2Button));
  input.BeginFrame();
  EXPECT_TRUE(input.GetButton(Input::kFire2Button));
  EXPECT_FALSE(input.GetButtonDown(Input::kFire2Button));
  input.SetKey(KeyCode::Mouse1, false);
  EXPECT_TRUE(input.GetButtonUp(Input::kFire2Button));
  EXPECT_FALSE(input.GetButton(Input::kFire2Button));
}

TEST(Input, TheScrollWheelLastsOneFrameAndTheCursorStaysLockedUntilFreed) {
  Input input;
  EXPECT_TRUE(input.cursorLocked());
  input.SetAxis(Input::kScrollWheelAxis, 0.1f);
  EXPECT_FLOAT_EQ(input.GetAxis(Input::kScrollWheelAxis), 0.1f);
  input.SetCursorLocked(false);
  // The new frame clears the wheel's axis, but the cursor's lock is a lasting state that only
  // SetCursorLocked changes here.
  input.BeginFrame();
  EXPECT_FLOAT_EQ(input.GetAxis(Input::kScrollWheelAxis), 0.0f);
  EXPECT_FALSE(input.cursorLocked());
}

// One stick position and the axis values expected when both axes snap.
struct SnapCase {
  glm::vec2 raw;
  float horizontal;
  float vertical;
};

TEST(Joystick, SnapsEachAxisByTheSectorOfItsDirection) {
  // The angle decides, not the size. {0.3, 0.05} lies about 9 degrees off the horizontal, so its
  // vertical part becomes 0 and its horizontal part a full 1. {-0.2, 0.6} lies about 18 degrees
  // off the vertical, so only the vertical part stays. {0.5, 0.5} is an exact diagonal and keeps
  // both. A centred stick has no direction and gives zeros.
  for (SnapCase c : {SnapCase{{0.3f, 0.05f}, 1, 0}, {{0.05f, -0.4f}, 0, -1}, {{0.5f, 0.5f}, 1, 1},
                     {{-0.2f, 0.6f}, 0, 1}, {{0, 0}, 0, 0}}) {
    Joystick j;
    j.raw = c.raw;
    j.snapX = j.snapY = true;
    EXPECT_FLOAT_EQ(j.Horizontal(), c.horizontal) << c.raw.x << "," << c.raw.y;
    EXPECT_FLOAT_EQ(j.Vertical(), c.vertical) << c.raw.x << "," << c.raw.y;
  }
  // Snapping is off by default, and the raw value then passes through unchanged.
  Joystick plain;
  plain.raw = {0.3f, 0.05f};
  EXPECT_FLOAT_EQ(plain.Horizontal(), 0.3f);
}

TEST(InputScript, PlaysEventsAtTheirFramesAndTimes) {
  InputScriptError error;
  // A line starts with a frame number, or with a time in seconds when it ends in "s". At 60 frames
  // a second, 0.05 s falls on frame 3. A tap is a press followed by a release one frame later,
  // hence the release at frame 4.
  auto events = ParseInputScript(
      "# walk forward, look right, tap use\n"
      "0 joystick 0 1\n"
      "2 look 5 -1\n"
      "0.05s tap InteractBtn\n"
      "4 down LeftShift   # run\n"
      "6 up LeftShift\n",
      &error);
  ASSERT_TRUE(events) << error.message;
  ScriptedInput script(*events);
  Input input;
  std::vector<std::string> seen;
  for (int frame = 0; frame < 8; ++frame) {
    // Must come before Feed; the other way round it would wipe the look and the press edges just
    // fed.
    input.BeginFrame();
    script.Feed(input, frame, frame / 60.0);
    if (input.GetAxis("Mouse X") != 0.0f) seen.push_back("look@" + std::to_string(frame));
    if (input.GetButtonDown("InteractBtn")) seen.push_back("tap@" + std::to_string(frame));
    if (input.GetButtonUp("InteractBtn")) seen.push_back("release@" + std::to_string(frame));
    if (input.GetKeyDown(KeyCode::LeftShift)) seen.push_back("run@" + std::to_string(frame));
    if (input.GetKeyUp(KeyCode::LeftShift)) seen.push_back("walk@" + std::to_string(frame));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"look@2", "tap@3", "release@4", "run@4", "walk@6"}));
  // Unlike a look, the joystick keeps its last position, so the setting from frame 0 still holds
  // after the loop.
  EXPECT_FLOAT_EQ(input.joystick().raw.y, 1.0f);
  EXPECT_TRUE(script.finished());
}

TEST(InputScript, BadLinesAreReportedWithTheirNumber) {
  struct Bad {
    const char* text;
    const char* message;
  };
  // Each message is only a part of the expected text. The last number is too large for a 32-bit
  // integer, so it is refused in the same words as a value that is no number at all.
  for (Bad b : {Bad{"x down E", "is not a frame number"}, {"3 jump E", "unknown verb"},
                {"3 down", "takes one key"}, {"3 look 1", "takes two numbers"}, {"-1 up E", "is not a frame"},
                {"pref intro", "a whole number"}, {"pref intro yes", "a whole number"},
                {"pref intro 99999999999", "a whole number"}}) {
    InputScriptError error;
    EXPECT_FALSE(ParseInputScript(std::string("# header\n") + b.text, &error)) << b.text;
    EXPECT_EQ(error.line, 2) << b.text;
    EXPECT_NE(error.message.find(b.message), std::string::npos) << error.message;
  }
}

TEST(InputScript, AClickPointsAtTheWidgetItsRunnerLocatesAndTapsTheLeftButtonThere) {
  // The error argument may be null when the caller does not need the reason.
  auto events = ParseInputScript("1 click Play\n3 click Nowhere\n", nullptr);
  ASSERT_TRUE(events);
  ScriptedInput script(*events);
  std::vector<std::string> asked;
  // The locator turns a widget's name into a pointer position, or into nothing when the widget is
  // not showing. It also notes each question, so the test can tell how often it was asked.
  script.SetWidgetLocator([&asked](const std::string& name) -> std::optional<glm::vec2> {
    asked.push_back(name);
    if (name == "Play") return glm::vec2{640.0f, 300.0f};
    return std::nullopt;
  });
  Input input;
  std::vector<std::string> seen;
  for (int frame = 0; frame < 5; ++frame) {
    input.BeginFrame();
    // The time can stay at zero because both events are set by frame number.
    script.Feed(input, frame, 0.0);
    if (input.GetMouseButtonDown(0)) seen.push_back("press@" + std::to_string(frame));
    if (input.GetMouseButtonUp(0)) seen.push_back("release@" + std::to_string(frame));
  }
  // One question for each click: a widget that was not found is not looked for again in a later
  // frame.
  EXPECT_EQ(asked, (std::vector<std::string>{"Play", "Nowhere"}));
  // A widget that does not show is clicked nowhere: the pointer stays where the last click left it.
  EXPECT_EQ(seen, (std::vector<std::string>{"press@1", "release@2"}));
  EXPECT_EQ(input.mousePosition(), glm::vec2(640.0f, 300.0f));
  // Formatting an event gives back the line it was parsed from.
  EXPECT_EQ(FormatInputEvent(events->front()), "1 click Play");
}

TEST(InputScript, PreferenceLinesAreKeptApartFromTheEvents) {
  std::vector<ScriptPreference> preferences;
  // Preference lines carry no frame number and may stand between events; they go into a list of
  // their own, which is why one event and two preferences come out.
  auto events = ParseInputScript("pref intro 1\n0 tap Space\npref LoadGame -2  # any whole number\n", nullptr,
                                 &preferences);
  ASSERT_TRUE(events);
  EXPECT_EQ(events->size(), 1u);
  ASSERT_EQ(preferences.size(), 2u);
  EXPECT_EQ(preferences[0].name, "intro");
  EXPECT_EQ(preferences[0].value, 1);
  EXPECT_EQ(preferences[1].name, "LoadGame");
  EXPECT_EQ(preferences[1].value, -2);
}

TEST(InputScript, ARecordingReplaysTheSameInput) {
  auto events = ParseInputScript("0 tap Mouse0\n1 down W\n1 look 1.5 0\n3 up W\n3 joystick 0.5 -0.25\n", nullptr);
  ASSERT_TRUE(events);
  ScriptedInput original(*events);
  InputRecorder recorder(&original);
  // Puts the preference into the recorded text, so that the replay can report what the recorded
  // run started with.
  recorder.StartsWith({"intro", 1});
  Input input;
  std::vector<std::string> live;
  for (int frame = 0; frame < 5; ++frame) {
    input.BeginFrame();
    // The recorder feeds the input from the source it wraps and writes down the same events as it
    // goes.
    recorder.Feed(input, frame, 0.0);
    // One string for each frame, joining the held key, the click's edge and the look, so that live
    // and replayed frames can be compared in one go.
    live.push_back(std::to_string(input.GetKey(KeyCode::W)) + std::to_string(input.GetMouseButtonDown(0)) +
                   std::to_string(input.GetAxis("Mouse X")));
  }
  std::vector<ScriptPreference> startedWith;
  auto replayed = ParseInputScript(recorder.text(), nullptr, &startedWith);
  ASSERT_TRUE(replayed) << recorder.text();
  ASSERT_EQ(startedWith.size(), 1u);
  EXPECT_EQ(startedWith[0].name + "=" + std::to_string(startedWith[0].value), "intro=1");
  ScriptedInput replay(*replayed);
  Input again;
  for (int frame = 0; frame < 5; ++frame) {
    again.BeginFrame();
    replay.Feed(again, frame, 0.0);
    EXPECT_EQ(std::to_string(again.GetKey(KeyCode::W)) + std::to_string(again.GetMouseButtonDown(0)) +
                  std::to_string(again.GetAxis("Mouse X")),
              live[frame])
        << "frame " << frame;
  }
  EXPECT_EQ(again.joystick().raw, input.joystick().raw);
}

TEST(InputScript, ARecordGivesBackEveryBitOfTheLookAndTheJoystick) {
  // A source that moves by amounts no short decimal writes exactly, as a bot does.
  struct Thirds : InputSource {
    void Feed(Input& input, int frame, double) override {
      // Changes every frame: 1/3, 2/3, 1, 4/3. The recorder therefore has a new look to write each
      // time.
      input.SetAxis("Mouse X", 1.0f / 3.0f * static_cast<float>(frame + 1));
      input.SetAxis("Mouse Y", -2.0f / 7.0f);
      input.SetJoystick({0.1f * static_cast<float>(frame), 1.0f / 3.0f});
    }
  } thirds;
  InputRecorder recorder(&thirds);
  Input live;
  std::vector<glm::vec2> looks, sticks;
  for (int frame = 0; frame < 4; ++frame) {
    live.BeginFrame();
    recorder.Feed(live, frame, 0.0);
    looks.emplace_back(live.GetAxis("Mouse X"), live.GetAxis("Mouse Y"));
    sticks.push_back(live.joystick().raw);
  }
  auto replayed = ParseInputScript(recorder.text(), nullptr);
  ASSERT_TRUE(replayed) << recorder.text();
  ScriptedInput replay(*replayed);
  Input again;
  for (int frame = 0; frame < 4; ++frame) {
    again.BeginFrame();
    replay.Feed(again, frame, 0.0);
    // Compared exactly and not within a tolerance: the text must hold enough digits to restore the
    // same float, or a replay would slowly drift away from the recorded run.
    EXPECT_EQ(glm::vec2(again.GetAxis("Mouse X"), again.GetAxis("Mouse Y")), looks[frame]) << "frame " << frame;
    EXPECT_EQ(again.joystick().raw, sticks[frame]) << "frame " << frame;
  }
}
