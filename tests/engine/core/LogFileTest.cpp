/*
 * Checks that warnings and errors reach the log file, that the previous run's file is kept, and
 * which folders AppPaths derives from the environment. The log tests work on one process-wide Log,
 * so each holds a LogFileRun that quiets the terminal and closes the file on leaving the scope. It
 * is declared after the TempFolder, so the file is closed before the folder object goes. Results
 * are read back from disk with ReadFile or from memory with LogCapture.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "TempFolder.h"
#include "engine/core/Application.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
// Every run of a test starts and ends without a log file.
struct LogFileRun {
  LogFileRun() { Log::SetPrinting(false); }
  ~LogFileRun() {
    // Also runs when a failed ASSERT leaves the test early, so an open file does not carry over
    // into the next test.
    Log::StopFile();
    Log::SetPrinting(true);
  }
};
}  // namespace

TEST(LogFile, KeepsTheWarningsAndErrorsOfThisRunAndTheRunBeforeAsDotOne) {
  enginetest::TempFolder folder;
  const auto file = folder.path() / "state" / "kurune" / "kurune.log";
  LogFileRun run;
  std::string error;
  // Three runs are needed: after two, ".1" would hold the first run, and only the third shows that
  // the oldest is dropped instead of moving on to ".2".
  for (const char* line : {"first run", "second run", "third run"}) {
    ASSERT_TRUE(Log::StartFile(file, error)) << error;
    EXPECT_EQ(Log::File(), file);
    Log::Info(std::string(line) + ": info stays on the terminal");
    Log::Warning(std::string(line) + ": a warning");
    Log::Error(std::string(line) + ": an error");
    Log::StopFile();
  }
  EXPECT_EQ(ReadFile(file).value_or(""), "warning: third run: a warning\nerror: third run: an error\n");
  auto previous = file;
  // On a path, += appends plain text and gives kurune.log.1, where /= would name an entry inside
  // kurune.log.
  previous += ".1";
  EXPECT_EQ(ReadFile(previous).value_or(""), "warning: second run: a warning\nerror: second run: an error\n");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "state" / "kurune" / "kurune.log.2"));
  Log::Warning("after the file closed");
  EXPECT_TRUE(Log::File().empty());
  EXPECT_EQ(ReadFile(file).value_or("").find("after the file closed"), std::string::npos);
}

TEST(LogFile, ColourTagsAreLeftOutOfTheFileButKeptForWhoeverCapturesTheLine) {
  enginetest::TempFolder folder;
  const auto file = folder.path() / "kurune.log";
  LogFileRun run;
  std::string error;
  ASSERT_TRUE(Log::StartFile(file, error)) << error;
  LogCapture capture;
  // Only the colour tags go. The <b> tags and the lone "<" stay, so removal must match the tag
  // itself and not just any angle bracket.
  Log::Warning("<color=yellow>Config Warning: made anew.</color> then <b>bold</b>, a < b");
  Log::StopFile();
  EXPECT_EQ(ReadFile(file).value_or(""), "warning: Config Warning: made anew. then <b>bold</b>, a < b\n");
  EXPECT_TRUE(capture.Contains("<color=yellow>Config Warning: made anew.</color>"));
}

TEST(LogFile, AFileThatCannotBeWrittenSaysWhyAndLogsOnWithoutIt) {
  enginetest::TempFolder folder;
  // A plain file in the folder's place makes creating the folder fail even for root, which a
  // folder without write permission would not.
  ASSERT_TRUE(WriteFileAtomic(folder.path() / "plain", "a file where the log's folder should be"));
  LogFileRun run;
  std::string error;
  EXPECT_FALSE(Log::StartFile(folder.path() / "plain" / "kurune.log", error));
  EXPECT_NE(error.find(folder.path().string()), std::string::npos) << error;
  EXPECT_TRUE(Log::File().empty());
  LogCapture capture;
  Log::Warning("still logged");
  EXPECT_TRUE(capture.Contains("still logged"));
}

TEST(AppFolders, FollowTheXdgVariablesAndTheirDefaultsBelowHome) {
  enginetest::TempFolder folder;
  const std::string home = (folder.path() / "home").string();
  setenv("HOME", home.c_str(), 1);
  // Values from the user's session would otherwise win over the defaults under test.
  for (const char* name : {"XDG_DATA_HOME", "XDG_DOCUMENTS_DIR", "XDG_STATE_HOME", "XDG_PICTURES_DIR"}) unsetenv(name);
  AppPaths defaults = AppPaths::FromEnvironment("kurune");
  EXPECT_EQ(defaults.data, home + "/.local/share/kurune");
  EXPECT_EQ(defaults.documents, home + "/Documents/kurune");
  EXPECT_EQ(defaults.state, home + "/.local/state/kurune");
  EXPECT_EQ(defaults.pictures, home + "/Pictures/kurune");

  setenv("XDG_STATE_HOME", "/srv/state", 1);
  setenv("XDG_PICTURES_DIR", "/srv/pictures", 1);
  // A relative value counts as unset, so data falls back to the folder below HOME while the two
  // absolute values are taken.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  AppPaths set = AppPaths::FromEnvironment("kurune");
  EXPECT_EQ(set.state, "/srv/state/kurune");
  EXPECT_EQ(set.pictures, "/srv/pictures/kurune");
  EXPECT_EQ(set.data, home + "/.local/share/kurune") << "the XDG rules ignore relative paths";
}
