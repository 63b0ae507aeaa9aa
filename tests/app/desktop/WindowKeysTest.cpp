// The window's own keys, pressed in a real run under a private Xvfb.
#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>

#include "../../engine/core/TempFolder.h"
#include "VirtualDisplay.h"
#include "app/desktop/DesktopRunner.h"
#include "engine/core/Log.h"

namespace {

// Queues a press followed by its release. SDL copies each event into its queue, so the local one
// may go out of scope.
void PressKey(SDL_Keycode key) {
  for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = key;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
  }
}

TEST(WindowKeys, F12WritesAScreenshotToThePicturesFolderAndSaysSo) {
  apptest::VirtualDisplay display;
  if (display.display().empty()) GTEST_SKIP() << "Xvfb is missing or did not start (scripts/setup installs it); not drawing";
  engine::Log::SetPrinting(false);
  enginetest::TempFolder folder;
  app::Options options;
  options.scene = "TestRoom";
  // Bounds the run, so RunDesktop returns without a quit event.
  options.frames = 3;
  options.windowWidth = 320;
  options.windowHeight = 180;
  options.windowSizeGiven = true;
  // Points the data root at the temporary folder, where the pictures folder is looked for below.
  options.dataRoot = folder.path().string();
  options.assetsDir = (std::filesystem::path(KURUNE_SOURCE_DIR) / "assets").string();
  // The key waits in SDL's queue for the run's first look at its events.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  PressKey(SDLK_F12);
  std::ostringstream out, err;
  const int status = app::RunDesktop(options, out, err);
  // Pairs with the SDL_InitSubSystem above. SDL counts a subsystem's users, so this hold keeps the
  // queue and its waiting key alive until the run is over.
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  // The headless fallback has no window to picture, so it is told apart before the status and the
  // file are judged.
  if (out.str().find("running the headless demo instead") != std::string::npos) GTEST_SKIP() << "no window: " << out.str();
  ASSERT_EQ(status, 0) << err.str();

  std::vector<std::filesystem::path> pictures;
  // The iterator throws if the folder was never created, which fails the test too.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path() / "pictures")) pictures.push_back(entry.path());
  ASSERT_EQ(pictures.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(pictures[0].filename().string().rfind("kurune-", 0), 0u);
  EXPECT_EQ(pictures[0].extension(), ".png");
  EXPECT_GT(std::filesystem::file_size(pictures[0]), 100u);
  EXPECT_NE(out.str().find("screenshot written to " + pictures[0].string()), std::string::npos) << out.str();
}

}  // namespace
