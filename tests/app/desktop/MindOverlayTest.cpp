// The debug overlay of her mind: F3 shows and hides it, and its lines land
// where the camera sees their points.
#include "app/desktop/MindOverlay.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>

#include "../../engine/core/TempFolder.h"
#include "VirtualDisplay.h"
#include "app/desktop/DesktopRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace {

// Tests the overlay at three levels: its key handling on events made by Key, its projection of
// world points onto the window, and its effect on a finished picture. For the last, Picture runs
// the desktop front end with F3 presses already queued and returns the bytes of the screenshot, or
// an empty string if no window picture came out. Comparing those bytes works only because equal
// settings draw equal pictures.
SDL_Event Key(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

TEST(MindOverlay, F3PressedShowsAndHidesItWhileHeldRepeatsAndOtherKeysDoNothing) {
  app::MindOverlay overlay(false);
  EXPECT_FALSE(overlay.HandleKey(Key(SDL_KEYDOWN, SDLK_F2)));
  EXPECT_FALSE(overlay.shown());
  EXPECT_TRUE(overlay.HandleKey(Key(SDL_KEYDOWN, SDLK_F3)));
  EXPECT_TRUE(overlay.shown());
  EXPECT_FALSE(overlay.HandleKey(Key(SDL_KEYDOWN, SDLK_F3, true))) << "a held key's repeats";
  // The result tells whether the event changed the overlay; a release is not used, so one press
  // and release toggles once and not twice.
  EXPECT_FALSE(overlay.HandleKey(Key(SDL_KEYUP, SDLK_F3)));
  EXPECT_TRUE(overlay.shown());
  EXPECT_TRUE(overlay.HandleKey(Key(SDL_KEYDOWN, SDLK_F3)));
  EXPECT_FALSE(overlay.shown());
  EXPECT_TRUE(app::MindOverlay(true).shown()) << "--debug-overlay starts it shown";
}

TEST(MindOverlay, ItsLinesLandWhereTheCameraSeesThemAndWhatIsBehindItIsCutOff) {
  engine::Engine engine;
  engine::Engine::BuildScope build(engine);
  auto* camera = engine.CreateGameObject("eye")->AddComponent<engine::Camera>();
  camera->fieldOfView = 90.0f;
  // At 90 degrees the view reaches as far up as it is deep, so 10 up at depth 10 meets the top
  // edge. Both axes share the scale of half the height, 50: x is 100 + 50 * 10 / 10 = 150.
  const app::OverlayProjection view(*camera, {200.0f, 100.0f});
  // Straight ahead is the middle; up is up on the window, right is right.
  auto ahead = view.Segment({0.0f, 0.0f, 10.0f}, {10.0f, 10.0f, 10.0f});
  ASSERT_TRUE(ahead);
  EXPECT_NEAR(ahead->first.x, 100.0f, 1e-3f);
  EXPECT_NEAR(ahead->first.y, 50.0f, 1e-3f);
  EXPECT_NEAR(ahead->second.y, 0.0f, 1e-3f) << "45 degrees up is the top edge at 90 degrees of view";
  EXPECT_NEAR(ahead->second.x, 150.0f, 1e-3f) << "the width is twice the height";
  EXPECT_FALSE(view.Segment({0.0f, 0.0f, -1.0f}, {1.0f, 0.0f, -5.0f})) << "all of it behind the camera";
  auto crossing = view.Segment({0.0f, 1.0f, 10.0f}, {0.0f, 1.0f, -10.0f});
  ASSERT_TRUE(crossing) << "the part in front stays";
  // The height on the window is 50 - 50 / depth for a point one unit up, which falls below zero
  // once the depth is under 1; at 0.1 it would be -450.
  EXPECT_LT(crossing->second.y, 0.0f) << "cut at the near plane, far above the window's top";
}

/// A screenshot of the test room after `keys` (F3 presses) with the overlay starting `shown`.
std::string Picture(const std::filesystem::path& folder, bool shown, int presses) {
  app::Options options;
  options.scene = "TestRoom";
  options.frames = 3;
  options.windowWidth = 320;
  options.windowHeight = 180;
  options.windowSizeGiven = true;
  options.debugOverlay = shown;
  options.dataRoot = folder.string();
  options.assetsDir = (std::filesystem::path(KURUNE_SOURCE_DIR) / "assets").string();
  options.screenshotFile = (folder / "shot.png").string();
  // The queue has to exist before the run starts, for events to be pushed into it. SDL counts the
  // users of a subsystem, so this hold keeps the presses waiting until the run polls them.
  EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  for (int i = 0; i < presses; ++i) {
    SDL_Event down = Key(SDL_KEYDOWN, SDLK_F3), up = Key(SDL_KEYUP, SDLK_F3);
    // SDL copies the event into its queue, so these locals may end with the loop pass.
    SDL_PushEvent(&down);
    SDL_PushEvent(&up);
  }
  std::ostringstream out, err;
  const int status = app::RunDesktop(options, out, err);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  // A run can succeed without a window by falling back to the demo, so the status alone is not
  // enough.
  if (status != 0 || out.str().find("running the headless demo instead") != std::string::npos) return "";
  return engine::ReadFile(folder / "shot.png").value_or("");
}

TEST(MindOverlay, F3InAWindowRunDrawsItAndASecondF3TakesItAway) {
  apptest::VirtualDisplay display;
  if (display.display().empty()) GTEST_SKIP() << "Xvfb is missing or did not start (scripts/setup installs it); not drawing";
  engine::Log::SetPrinting(false);
  enginetest::TempFolder folder;
  // Each call writes to the same shot.png, so the bytes are kept in a string before the next run
  // replaces the file.
  const std::string plain = Picture(folder.path(), false, 0);
  if (plain.empty()) GTEST_SKIP() << "no window under Xvfb";
  const std::string pressed = Picture(folder.path(), false, 1);
  EXPECT_NE(pressed, plain) << "F3 shows the panels";
  EXPECT_EQ(Picture(folder.path(), true, 0), pressed) << "--debug-overlay starts as F3 would";
  EXPECT_EQ(Picture(folder.path(), true, 1), plain) << "F3 hides what --debug-overlay showed";
}

}  // namespace
