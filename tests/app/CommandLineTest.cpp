/*
 * Gives ParseOptions lists of arguments and RunHeadless options filled in by hand, then checks
 * what comes back. The parsing tests look at the options read or at the one-line error. The run
 * tests play the source tree's assets for a set number of frames with their data in a temporary
 * folder, and judge the run by its return value, the text on its two streams and the files it
 * leaves. Where two runs share a folder the second opens what the first saved, so their order
 * matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "../engine/core/TempFolder.h"
#include "app/HeadlessRunner.h"
#include "app/Options.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "persistence/Corvane/FileWriteQueue.h"

using app::Mode;
using app::ParseOptions;

TEST(CommandLine, ReadsModesAndValues) {
  auto parsed = ParseOptions({"--headless", "--frames", "120", "--seed", "42", "--input", "walk.txt"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->mode, Mode::Headless);
  EXPECT_EQ(parsed.options->frames, 120);
  EXPECT_EQ(parsed.options->seed, 42u);
  EXPECT_EQ(parsed.options->inputFile, "walk.txt");
  // No arguments at all is a valid command line and means the desktop game.
  EXPECT_EQ(ParseOptions({}).options->mode, Mode::Desktop);
  EXPECT_EQ(ParseOptions({"--version"}).options->mode, Mode::Version);
  // As they are read: the later of two wins.
  auto twice = ParseOptions({"--bench", "--frames", "5", "--assets", "/srv/kurune", "--log", "run.log", "--headless", "--frames=7"});
  // The second count is written in the joined form, --frames=7, which must be read like the
  // two-word form and replace the 5.
  ASSERT_TRUE(twice.options) << twice.error;
  EXPECT_EQ(twice.options->mode, Mode::Headless);
  EXPECT_EQ(twice.options->frames, 7);
  EXPECT_EQ(twice.options->assetsDir, "/srv/kurune");
  EXPECT_EQ(twice.options->logFile, "run.log");
}

TEST(CommandLine, HelpListsEveryOptionInItsOrder) {
  const std::string help = app::HelpText();
  std::size_t at = 0;
  for (const char* line : {"usage: kurune [options]", "(no mode)", "--headless", "--bench", "--soak", "--frames N", "--seconds S",
                           "--seed N", "--input FILE", "--record FILE", "--scene NAME", "--data DIR", "--assets DIR", "--log FILE",
                           "--screenshot FILE", "--size WxH", "--fullscreen", "--windowed", "--version", "--help"}) {
    // Searching from the last match is what checks the order: a line that stands earlier in the
    // help than the one before it is not found.
    at = help.find(line, at);
    ASSERT_NE(at, std::string::npos) << line << " missing or out of order in\n" << help;
  }
}

TEST(CommandLine, RefusesBadInputWithOneClearLine) {
  struct Bad {
    std::vector<std::string> args;
    const char* message;
  };
  // The values sit at the edges of what is allowed. 4294967296 is 2 to the 32nd, one more than a
  // 32-bit seed can hold. "nan" does parse as a floating-point number, and a plain test for values
  // below zero would let it through, since comparisons with it are false. --level is another
  // spelling of --scene, so its error speaks of --scene.
  for (const Bad& b : {Bad{{"--fast"}, "unknown option '--fast'"},
                       Bad{{"--frames"}, "--frames needs"},
                       Bad{{"--frames", "ten"}, "--frames needs"},
                       Bad{{"--frames", "0"}, "--frames needs"},
                       Bad{{"--seconds", "-1"}, "--seconds needs"},
                       Bad{{"--seconds", "nan"}, "--seconds needs"},
                       Bad{{"--seed", "4294967296"}, "--seed needs"},
                       Bad{{"--assets"}, "--assets needs a folder"},
                       Bad{{"--log", ""}, "--log needs a file name"},
                       Bad{{"--level"}, "--scene needs a scene name"},
                       Bad{{"stray"}, "unknown option 'stray'"},
                       Bad{{"--frames", "5", "--seconds", "1"}, "not both"}}) {
    auto parsed = ParseOptions(b.args);
    EXPECT_FALSE(parsed.options) << b.message;
    EXPECT_NE(parsed.error.find(b.message), std::string::npos) << parsed.error;
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
  }
}

namespace {
// Options for a run that keeps its data inside the test's folder and takes its assets from the
// source tree. Runs given the same folder share one home, so a save made by one can be loaded by
// the next.
app::Options Headless(const enginetest::TempFolder& folder, int frames) {
  app::Options options;
  options.mode = Mode::Headless;
  options.frames = frames;
  options.dataRoot = (folder.path() / "home").string();
  options.assetsDir = (std::filesystem::path(KURUNE_SOURCE_DIR) / "assets").string();
  return options;
}
}  // namespace

TEST(HeadlessRun, RunsTheSchoolForTheFramesAskedAndSummarisesInOneLine) {
  enginetest::TempFolder folder;
  std::ostringstream out, err;
  app::RunReport report;
  ASSERT_EQ(app::RunHeadless(Headless(folder, 600), out, err, &report), 0) << err.str();
  EXPECT_EQ(report.frames, 600);
  // 600 frames at 60 a second are 10 seconds, and 10 seconds in physics steps of 0.02 are 500
  // steps: frames and physics steps are counted apart.
  EXPECT_NEAR(report.gameSeconds, 10.0, 1e-3);
  EXPECT_EQ(report.physicsSteps, 500u);
  EXPECT_NE(out.str().find("kurune headless: scene School, 600 frames, 10.00 s of game time, 500 physics steps"),
            std::string::npos)
      << out.str();
}

TEST(HeadlessRun, AMissingOrBadInputFileFailsWithTheFileNamed) {
  enginetest::TempFolder folder;
  std::ostringstream out, err;
  app::Options options = Headless(folder, 10);
  options.inputFile = (folder.path() / "missing.txt").string();
  EXPECT_EQ(app::RunHeadless(options, out, err), 1);
  EXPECT_NE(err.str().find("cannot read input file"), std::string::npos);

  auto bad = folder.path() / "bad.txt";
  ASSERT_TRUE(engine::WriteFileAtomic(bad, "0 down E\n5 dance\n"));
  options.inputFile = bad.string();
  // A fresh stream, so that the message of the first failure cannot answer for the second.
  std::ostringstream err2;
  EXPECT_EQ(app::RunHeadless(options, out, err2), 1);
  EXPECT_NE(err2.str().find("bad.txt:2: unknown verb"), std::string::npos) << err2.str();
}

TEST(HeadlessRun, ARecordedRunWritesTheInputItPlayed) {
  enginetest::TempFolder folder;
  auto script = folder.path() / "in.txt";
  auto record = folder.path() / "out.txt";
  ASSERT_TRUE(engine::WriteFileAtomic(script, "2 tap InteractBtn\n3 joystick 0 1\n"));
  app::Options options = Headless(folder, 10);
  options.inputFile = script.string();
  options.recordFile = record.string();
  std::ostringstream out, err;
  ASSERT_EQ(app::RunHeadless(options, out, err), 0) << err.str();
  auto text = engine::ReadFile(record);
  ASSERT_TRUE(text);
  // The record holds what was played, not the script's own words: the tap at frame 2 becomes a
  // down at 2 and an up at 3, and that up is written before the joystick move of the same frame.
  EXPECT_NE(text->find("2 down InteractBtn\n3 up InteractBtn\n3 joystick 0 1\n"), std::string::npos) << *text;
}

TEST(CommandLine, ReadsTheWindowOptions) {
  auto parsed = ParseOptions({"--screenshot", "room.png", "--frames", "30", "--size", "640x360", "--level", "TestRoom", "--fullscreen"});
  ASSERT_TRUE(parsed.options) << parsed.error;
  EXPECT_EQ(parsed.options->screenshotFile, "room.png");
  EXPECT_EQ(parsed.options->windowWidth, 640);
  EXPECT_EQ(parsed.options->windowHeight, 360);
  EXPECT_EQ(parsed.options->scene, "TestRoom");
  EXPECT_TRUE(parsed.options->fullScreen);
  struct Bad {
    std::vector<std::string> args;
    const char* message;
  };
  // 10x10 has the right form and is refused for its values, while 640x360x2 is refused for what
  // follows a good size. The last two are options that are fine alone but not together: a
  // screenshot needs a window, and its moment is counted in frames, not seconds.
  for (const Bad& b : {Bad{{"--screenshot"}, "--screenshot needs a file name"}, Bad{{"--size", "640"}, "--size needs"},
                       Bad{{"--size", "10x10"}, "--size needs"}, Bad{{"--size", "640x360x2"}, "--size needs"},
                       Bad{{"--headless", "--screenshot", "a.png"}, "--screenshot needs the window"},
                       Bad{{"--screenshot", "a.png", "--seconds", "2"}, "counts --frames"}}) {
    auto bad = ParseOptions(b.args);
    EXPECT_FALSE(bad.options) << b.message;
    EXPECT_NE(bad.error.find(b.message), std::string::npos) << bad.error;
  }
}

TEST(HeadlessRun, AScriptedLapOfTheMovementYardEndsWithWhereThePlayerIs) {
  enginetest::TempFolder folder;
  app::Options options = Headless(folder, 60);
  options.scene = "MovementYard";
  std::ostringstream out, err;
  ASSERT_EQ(app::RunHeadless(options, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("kurune headless: player at ("), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("standing, health 100"), std::string::npos) << out.str();
}

TEST(HeadlessRun, FromTheMenuByClicksTheSchoolOpensOnItsDifficultyInItsLanguageAndASaveComesBackThroughTheLoadList) {
  enginetest::TempFolder folder;
  // 45 seconds at 60 frames a second, 2700 frames for the whole tour.
  app::Options options = Headless(folder, 45 * 60);
  options.scene = "MainMenu";
  options.inputFile = (std::filesystem::path(KURUNE_SOURCE_DIR) / "assets" / "scripts" / "menu-tour.txt").string();
  std::ostringstream out, err;
  // Must exist before the run, since the check at the end asks about what was logged during it.
  engine::LogCapture log;
  ASSERT_EQ(app::RunHeadless(options, out, err), 0) << err.str();
  const std::string seen = out.str();
  std::size_t at = 0;
  for (const char* line : {"scene MainMenu\n", "scene School, difficulty Easy\n", "subtitle: 早上好，亲爱的。\n",
                           "scene MainMenu\n", "scene School, difficulty Normal\n", "subtitle: Good morning, darling.\n",
                           "scene MainMenu\n", "scene Loading\n", "prompt: Press any key to continue\n",
                           "scene School, difficulty Normal, restored from Save0.sav\n"}) {
    // Each search starts at the previous match. MainMenu comes three times, but another line
    // stands between each two, so an earlier one cannot be counted again. The line end in each
    // text matters too: without it, "difficulty Normal" would also match the line that goes on
    // with "restored from".
    at = seen.find(std::string("kurune headless: ") + line, at);
    ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << line << "in\n" << seen;
  }
  EXPECT_FALSE(log.Contains("shows to click")) << "a click of the tour found nothing to click";
}

TEST(HeadlessRun, APickupAndAKeyTakenBeforeTheAutosaveAreNotInTheLevelAgainWhenTheSaveIsOpened) {
  enginetest::TempFolder folder;
  const auto scripts = std::filesystem::path(KURUNE_SOURCE_DIR) / "assets" / "scripts";
  // Plays one script in one scene and returns what it printed. Both calls use the same folder,
  // which is how the second run finds the first one's save, and each has its own streams, so the
  // text returned belongs to that run alone.
  auto run = [&](const char* scene, const char* script, int frames, unsigned seed) {
    app::Options options = Headless(folder, frames);
    options.scene = scene;
    options.seed = seed;
    options.inputFile = (scripts / script).string();
    std::ostringstream out, err;
    EXPECT_EQ(app::RunHeadless(options, out, err), 0) << err.str();
    return out.str();
  };
  // Cuts the first inventory line out of a run's output, without its line end. It gives an empty
  // text when there is none; two such would compare equal at the end, so the saving run is first
  // checked to hold an item.
  const auto items = [](const std::string& seen) {
    const std::size_t at = seen.find("kurune headless: inventory:");
    return at == std::string::npos ? std::string() : seen.substr(at, seen.find('\n', at) - at);
  };
  const std::string saving = run("School", "take-and-save.txt", 12 * 60, 2);
  // Written by the save store's own thread: the file, not the line saying so a few frames later, is certain
  // once the writes are over, as they are when the game quits.
  Corvane::FileWriteQueue::DrainAll();
  // Stops here if there is no save, because the second run would have nothing to load and its
  // failure would say less.
  ASSERT_TRUE(std::filesystem::exists(folder.path() / "home" / "data" / "Data" / "SavedGame" / "Save0.sav")) << saving;
  ASSERT_NE(items(saving).find("手电筒 1;"), std::string::npos) << saving;
  // Another seed would draw another layout: the save's own comes back.
  const std::string loading = run("MainMenu", "load-taken.txt", 8 * 60, 1);
  ASSERT_NE(loading.find("restored from Save0.sav"), std::string::npos) << loading;
  // The whole line is compared, so an item lost in loading shows as well as one gained.
  EXPECT_EQ(items(loading), items(saving));
}
