// `kurune --screenshot` end to end, under a private Xvfb.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../engine/core/TempFolder.h"
#include "VirtualDisplay.h"
#include "engine/core/FileIO.h"

namespace {

// Starts the built game binary as a child process through the shell and judges it from outside, by
// its wait status, the text it printed and the files it left. RunGame joins the arguments to the
// binary and sends both output streams to one log, which the tests read back for the expected
// messages. The tests that open a window keep a VirtualDisplay alive for their whole body and skip
// when it reports no display. The last test builds its command itself, because environment
// settings must stand before the binary's name.
int RunGame(const std::string& arguments, const std::filesystem::path& log) {
  // Appended piece by piece: GCC 12 warns falsely (-Warray-bounds) on the chained + once inlined.
  std::string command = KURUNE_BINARY;
  command += " " + arguments;
  // Standard output is redirected first so that `2>&1` sends errors to the same file; `>` also
  // empties the log, which leaves only the latest run in it.
  command += " > " + log.string() + " 2>&1";
  return std::system(command.c_str());
}

TEST(ScreenshotRun, TheSameSeedGivesTheSamePictureAndAMissingSceneIsNamed) {
  apptest::VirtualDisplay display;
  if (display.display().empty()) GTEST_SKIP() << "Xvfb is missing or did not start (scripts/setup installs it); not drawing";
  enginetest::TempFolder folder;
  const auto data = (folder.path() / "home").string();
  std::string pictures[2];
  for (int run = 0; run < 2; ++run) {
    const auto file = folder.path() / ("shot" + std::to_string(run) + ".png");
    const auto log = folder.path() / "log.txt";
    int status = RunGame("--screenshot " + file.string() + " --frames 4 --seed 7 --size 320x180 --data " + data, log);
    const std::string said = engine::ReadFile(log).value_or("");
    // A failed run passes for a lack of a window only if it said "cannot"; other failures go on to
    // the assertion below.
    if (status != 0 && said.find("cannot") != std::string::npos) GTEST_SKIP() << "no window under Xvfb: " << said;
    ASSERT_EQ(status, 0) << said;
    EXPECT_NE(said.find("screenshot of frame 4 written"), std::string::npos) << said;
    pictures[run] = engine::ReadFile(file).value_or("");
    // Has to stop the test on an empty file, because substr(1, 3) would throw there. A PNG file
    // starts with one non-text byte, so its letters begin at index 1.
    ASSERT_GT(pictures[run].size(), 1000u);
    EXPECT_EQ(pictures[run].substr(1, 3), "PNG");
  }
  EXPECT_EQ(pictures[0], pictures[1]);

  const auto log = folder.path() / "missing.txt";
  EXPECT_NE(RunGame("--screenshot " + (folder.path() / "x.png").string() + " --level Nowhere --data " + data, log), 0);
  EXPECT_NE(engine::ReadFile(log).value_or("").find("no scene named 'Nowhere'"), std::string::npos);
}

TEST(WindowRun, ALevelThatCannotBeBuiltEndsTheRunAndSaysWhereTheLogIs) {
  apptest::VirtualDisplay display;
  if (display.display().empty()) GTEST_SKIP() << "Xvfb is missing or did not start (scripts/setup installs it); not drawing";
  enginetest::TempFolder folder;
  std::filesystem::create_directories(folder.path() / "empty");
  const auto home = folder.path() / "home";
  const auto log = folder.path() / "said.txt";
  const int status = RunGame("--level School --frames 3 --size 320x180 --assets " + (folder.path() / "empty").string() +
                                 " --data " + home.string(), log);
  const std::string said = engine::ReadFile(log).value_or("");
  if (said.find("running the headless demo instead") != std::string::npos) GTEST_SKIP() << "no window under Xvfb: " << said;
  // std::system returns a wait status, in which exit code 1 reads as 256 on Linux, so the code is
  // unpacked before it is compared.
  EXPECT_EQ(WEXITSTATUS(status), 1) << said;
  EXPECT_NE(said.find("The school was not built"), std::string::npos) << said;
  const auto logFile = home / "state" / "kurune.log";
  EXPECT_NE(said.find("this run's warnings and errors are in " + logFile.string()), std::string::npos) << said;
  EXPECT_NE(engine::ReadFile(logFile).value_or("").find("error: The school was not built"), std::string::npos);
}

}  // namespace

TEST(ScreenshotRun, ADisplayThatDoesNotAnswerFallsBackToTheHeadlessDemo) {
  enginetest::TempFolder folder;
  const auto log = folder.path() / "log.txt";
  // As a prefix, these settings reach this one command and leave the test's own environment alone.
  const std::string unreachable = "DISPLAY=:48611 WAYLAND_DISPLAY= SDL_VIDEODRIVER=x11 ";
  const std::string data = " --data " + (folder.path() / "home").string();
  const std::string game = unreachable + KURUNE_BINARY;
  ASSERT_EQ(std::system((game + " --frames 3" + data + " > " + log.string() + " 2>&1").c_str()), 0);
  const std::string said = engine::ReadFile(log).value_or("");
  EXPECT_NE(said.find("running the headless demo instead"), std::string::npos) << said;
  EXPECT_NE(said.find("kurune headless: scene School, 3 frames"), std::string::npos) << said;

  EXPECT_NE(std::system((game + " --screenshot " + (folder.path() / "x.png").string() + data + " > " + log.string() + " 2>&1").c_str()), 0);
  EXPECT_NE(engine::ReadFile(log).value_or("").find("no screenshot can be taken without a window"), std::string::npos);
}
