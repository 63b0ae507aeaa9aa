// The window a run opens with: the settings file's quality, the size the last
// run left, the command line over both; and anti-aliasing under Xvfb.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "../../engine/core/TempFolder.h"
#include "VirtualDisplay.h"
#include "app/desktop/DesktopRunner.h"
#include "app/desktop/DesktopSession.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {

// Checks which window settings a run starts with and how an open window follows later changes. The
// StartWindow tests put settings files and preferences into a temporary folder, build an engine
// over it and read what app::StartWindow returns, so they need no display. The SquareWindow tests
// open a session on the private display and send requests through the engine's RenderWorld, which
// the session carries to the window as frames begin and are drawn. One more test runs the built
// program twice and compares the screenshots it writes.
class StartWindow : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::SetPrinting(false); }
  // Each call builds a new engine over the same folder, so a later one finds the files and
  // preferences an earlier one left there.
  std::unique_ptr<engine::Engine> Run() {
    engine::EngineOptions options;
    options.paths = engine::AppPaths::Under(folder.path());
    auto game = std::make_unique<engine::Engine>(options);
    content::PrepareGame(*game);
    return game;
  }
  // The name is given without its extension. The assertion here ends only this helper, not the
  // test that called it.
  void WriteSettings(const std::string& name, const std::string& text) {
    const std::filesystem::path file = folder.path() / "data" / "Data" / (name + ".cfg");
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(engine::WriteFileAtomic(file, text));
  }

  // The engines are locals of the tests, so they are gone before this folder is.
  enginetest::TempFolder folder;
  engine::LogCapture log;
};

TEST_F(StartWindow, TakesAntiAliasingAndVSyncFromTheSettingsFileTheMenuChose) {
  // The two files disagree on Antialiasing, so the result tells which of them was read.
  WriteSettings("GameConfig", "[Graphic]\nAntialiasing \"1\"\n");
  WriteSettings("Night", "[Game]\nVolume \"0.5\"\n\n[Graphic]\nAntialiasing \"2\"\nVSync \"1\"\n");
  auto game = Run();
  // The preference holds the name of the chosen file. Without it GameConfig itself is read, as the
  // next test relies on.
  game->prefs().SetString("GameConfig", "Night");
  const app::WindowSettings settings = app::StartWindow(app::Options{}, *game);
  // The file holds a level, not a number of samples: level 2 comes out as 4 samples.
  EXPECT_EQ(settings.antiAliasing, 4);
  EXPECT_EQ(settings.vSync, 1);
  // StartWindow also sets the engine's own quality, not only the settings it returns.
  const engine::QualitySettings& quality = game->System<engine::RenderWorld>().quality;
  EXPECT_EQ(quality.antiAliasing(), 4) << "the first frame is already drawn as the options say";
  EXPECT_EQ(quality.vSyncCount(), 1);
  // Nothing gives a size here, neither preferences nor command line, so the default applies.
  EXPECT_EQ(settings.width, 1280);
  EXPECT_FALSE(settings.fullScreen);
}

TEST_F(StartWindow, LeavesOutAnUnreadableValueWithALineNamingIt) {
  // One bad and one good value in the same section: the bad one falls back to 0 and must not take
  // VSync down with it.
  WriteSettings("GameConfig", "[Graphic]\nAntialiasing \"many\"\nVSync \"2\"\n");
  auto game = Run();
  const app::WindowSettings settings = app::StartWindow(app::Options{}, *game);
  EXPECT_EQ(settings.antiAliasing, 0);
  EXPECT_EQ(settings.vSync, 2);
  EXPECT_TRUE(log.Contains("Antialiasing \"many\" is not a whole number"));
}

TEST_F(StartWindow, OpensAsTheLastRunLeftItUnlessTheCommandLineSaysOtherwise) {
  {
    // The inner block destroys this engine before the next is built, so the size below has to come
    // from what was stored.
    auto game = Run();
    game->prefs().SetInt(app::ScreenPref::Width, 800);
    game->prefs().SetInt(app::ScreenPref::Height, 600);
    game->prefs().SetInt(app::ScreenPref::FullScreen, 1);
  }
  auto game = Run();
  const app::WindowSettings remembered = app::StartWindow(app::Options{}, *game);
  EXPECT_EQ(remembered.width, 800);
  EXPECT_EQ(remembered.height, 600);
  EXPECT_TRUE(remembered.fullScreen);

  app::ParseResult parsed = app::ParseOptions({"--size", "640x360", "--windowed"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  // The same engine still remembers 800 x 600 in full screen, so each of these three values shows
  // the command line winning over a preference.
  const app::WindowSettings asked = app::StartWindow(*parsed.options, *game);
  EXPECT_EQ(asked.width, 640);
  EXPECT_EQ(asked.height, 360);
  EXPECT_FALSE(asked.fullScreen);

  // Only the width is spoiled; it falls back to the default 1280 instead of opening a window 5
  // pixels wide.
  game->prefs().SetInt(app::ScreenPref::Width, 5);
  EXPECT_EQ(app::StartWindow(app::Options{}, *game).width, 1280) << "a remembered size out of range is left out";
  EXPECT_TRUE(log.Contains("ScreenWidth = 5 is out of range"));
}

// A window with a white square turned 30 degrees on black: its edges show how
// many shades anti-aliasing gives them.
class SquareWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, so the tests use the session and engine
    // without checking them.
    if (display_.display().empty()) GTEST_SKIP() << "Xvfb is missing or did not start (scripts/setup installs it); not drawing";
    std::string error;
    session_ = app::DesktopSession::Open({320, 180, false}, error);
    if (!session_) GTEST_SKIP() << "no OpenGL 3.3 window under Xvfb: " << error;
    engine::EngineOptions options;
    engine_ = std::make_unique<engine::Engine>(options);
    engine::GameObject* eye = engine_->CreateGameObject("Eye");
    eye->AddComponent<engine::Camera>()->backgroundColor = {0, 0, 0, 1};
    engine::GameObject* square = engine_->CreateGameObject("Square");
    square->transform()->setPosition({0.0f, 0.0f, 4.0f});
    // At 30 degrees no edge runs along a row or column of pixels, so the edges cut through pixels,
    // and those are what multisampling blends.
    square->transform()->setRotation(engine::Quat::Euler(0.0f, 0.0f, 30.0f));
    auto white = std::make_shared<engine::Material>("White");
    white->setColor({1, 1, 1, 1});
    square->AddComponent<engine::MeshRenderer>()->setSharedMaterial(0, white);
    // The scene has no lamp; the ambient light alone makes the square white.
    engine_->System<engine::RenderWorld>().ambientLight = {1, 1, 1, 1};
    // The first frame has no length: the scene starts without time passing.
    session_->BeginFrame(*engine_);
    engine_->Frame(0.0f);
  }

  // The distinct grey levels of the picture's pixels.
  int Shades() {
    // Draws one whole frame in the session's order. The picture is taken before Present, since
    // OpenGL leaves the back buffer undefined after a swap.
    session_->BeginFrame(*engine_);
    engine_->Frame();
    session_->Draw(*engine_);
    const app::Picture picture = session_->Capture();
    session_->Present();
    std::set<uint32_t> colours;
    // Four bytes a pixel, of which the alpha is left out. Red, green and blue are packed into one
    // number, so 1, 2, 3 becomes 65536 + 512 + 3 = 66051, and equal colours fall together in the
    // set.
    for (std::size_t i = 0; i + 3 < picture.pixels.size(); i += 4) {
      colours.insert(picture.pixels[i] << 16 | picture.pixels[i + 1] << 8 | picture.pixels[i + 2]);
    }
    return static_cast<int>(colours.size());
  }
  // Only records the wish in the engine; the window takes it up in the next frame, which Shades
  // draws.
  void Ask(int samples) { engine_->System<engine::RenderWorld>().quality.setAntiAliasing(samples); }

  // Members are destroyed from the last to the first: the engine, then the session, then the
  // display its window is on.
  apptest::VirtualDisplay display_;
  std::unique_ptr<app::DesktopSession> session_;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(SquareWindow, AChangeAtRunTimeSmoothsTheWorldsEdgesAtTheNextFrameAndCanBeTurnedOffAgain) {
  const int plain = Shades();
  EXPECT_EQ(session_->window().antiAliasing(), 0);
  Ask(4);
  const int smooth = Shades();
  EXPECT_EQ(session_->window().antiAliasing(), 4);
  EXPECT_GT(smooth, plain) << "multisampled edges blend into their background";
  // The scene does not change between the pictures, so the count must come back exactly, not just
  // drop.
  Ask(0);
  EXPECT_EQ(Shades(), plain) << "off again, the picture is as before";
  EXPECT_EQ(session_->window().antiAliasing(), 0);
}

}  // namespace

// The whole program: the settings file's anti-aliasing reaches the window's first picture.
TEST(SettingsFileRun, AntiAliasingFromTheSettingsFileChangesTheScreenshot) {
  apptest::VirtualDisplay display;
  if (display.display().empty()) GTEST_SKIP() << "Xvfb is missing or did not start (scripts/setup installs it); not drawing";
  enginetest::TempFolder folder;
  std::string pictures[2];
  // Each run has its own data folder, so the second inherits nothing from the first. The files
  // differ only in the level: 0 for the first run, 2 for the second.
  for (int entry = 0; entry < 2; ++entry) {
    const std::filesystem::path data = folder.path() / ("home" + std::to_string(entry));
    const std::filesystem::path settings = data / "data" / "Data" / "GameConfig.cfg";
    std::filesystem::create_directories(settings.parent_path());
    ASSERT_TRUE(engine::WriteFileAtomic(settings, "[Graphic]\nAntialiasing \"" + std::to_string(entry * 2) + "\"\n"));
    const std::filesystem::path shot = folder.path() / ("shot" + std::to_string(entry) + ".png");
    const std::filesystem::path log = folder.path() / "log.txt";
    // Level, frame count, seed and size are the same in both runs, which leaves the settings file
    // as the cause of a difference. The log is overwritten by each run, so it holds only that
    // run's words.
    const std::string command = std::string(KURUNE_BINARY) + " --screenshot " + shot.string() +
                                " --level TestRoom --frames 2 --seed 3 --size 320x180 --data " + data.string() + " > " + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    const std::string said = engine::ReadFile(log).value_or("");
    // A failure that says "cannot" is taken as a missing window and skips the test; any other
    // failure fails it.
    if (status != 0 && said.find("cannot") != std::string::npos) GTEST_SKIP() << "no window under Xvfb: " << said;
    ASSERT_EQ(status, 0) << said;
    pictures[entry] = engine::ReadFile(shot).value_or("");
    // A missing picture reads as empty text and would count as different from the other, so its
    // size is checked first.
    ASSERT_GT(pictures[entry].size(), 1000u) << said;
  }
  EXPECT_NE(pictures[0], pictures[1]) << "4 samples smooth the room's edges";
}

TEST_F(SquareWindow, TheScreenListsTheDisplaysSizesAndTheUsualOnesThatFitSmallestFirst) {
  const std::vector<engine::Resolution>& sizes = engine_->System<engine::RenderWorld>().screen.resolutions();
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.back(), (engine::Resolution{1920, 1080})) << "the private display is 1920 x 1080";
  EXPECT_NE(std::find(sizes.begin(), sizes.end(), engine::Resolution{1280, 720}), sizes.end());
  // Width and height make one number with the width counting first: 1280 x 720 gives 128000720,
  // 1920 x 1080 gives 192001080. The strict comparison also rules out a size listed twice.
  for (std::size_t i = 1; i < sizes.size(); ++i) EXPECT_LT(sizes[i - 1].width * 100000 + sizes[i - 1].height, sizes[i].width * 100000 + sizes[i].height);
}

TEST_F(SquareWindow, TheGamesResolutionAndFullScreenRequestsReachTheWindowAsTheyCome) {
  engine::Screen& screen = engine_->System<engine::RenderWorld>().screen;
  // The game asks during its frame, as the options screen's apply does.
  auto frameAsking = [&](auto ask) {
    // The request falls between the engine's frame and the drawing, so it has to take effect
    // within the same frame. Pumping SDL's events afterwards lets the window's changes arrive
    // before they are checked.
    session_->BeginFrame(*engine_);
    engine_->Frame();
    ask();
    session_->Draw(*engine_);
    session_->Present();
    SDL_PumpEvents();
  };
  frameAsking([&] { screen.SetResolution(640, 360, false); });
  EXPECT_EQ(session_->window().pixelWidth(), 640);
  EXPECT_EQ(session_->window().pixelHeight(), 360);

  frameAsking([&] { screen.setFullScreen(true); });
  EXPECT_TRUE(session_->window().fullScreen());
  EXPECT_EQ(session_->window().windowedWidth(), 640) << "the size full screen goes back to";
  // The engine's Screen is checked after another BeginFrame, which brings it the window's state.
  session_->BeginFrame(*engine_);
  EXPECT_TRUE(screen.fullScreen()) << "the engine's Screen reads the window back";

  frameAsking([&] { screen.setFullScreen(false); });
  EXPECT_FALSE(session_->window().fullScreen());
}
