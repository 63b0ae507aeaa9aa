// The built program run as a player runs it: from a folder of their own,
// without KURUNE_ASSETS, its output kept in a file.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../engine/core/TempFolder.h"
#include "RunProgram.h"
#include "app/AssetFolder.h"
#include "engine/core/FileIO.h"

namespace {

using apptest::Outcome;
using apptest::RunIn;

// Counts line ends, so a last line without one is not counted.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(Program, RunFromAnotherFolderItFindsTheSchoolBesideItselfAndKeepsOnlyWarningsAndErrorsInTheLogAsked) {
  enginetest::TempFolder folder;
  const auto logFile = folder.path() / "run.log";
  const Outcome run = RunIn(folder.path(), KURUNE_BINARY, "--headless --scene School --frames 3 --log " + logFile.string());
  ASSERT_EQ(run.status, 0) << run.said;
  EXPECT_NE(run.said.find("School built:"), std::string::npos) << run.said;
  EXPECT_NE(run.said.find("kurune headless: scene School, 3 frames"), std::string::npos) << run.said;
  EXPECT_EQ(run.said.find("was not built"), std::string::npos) << run.said;

  // A missing file is read below as empty text, in which nothing would be found either, so the
  // file itself is asserted first.
  ASSERT_TRUE(std::filesystem::exists(logFile));
  EXPECT_EQ(engine::ReadFile(logFile).value_or("").find("School built:"), std::string::npos)
      << "information stays on the terminal";
  // RunIn sets XDG_STATE_HOME to this folder, so this is where a log of the program's own would
  // show.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "home" / "state")) << "a headless run keeps no log of its own";

  // The school itself warns of nothing on a clean start, so a bad script gives the log its error.
  const auto script = folder.path() / "bad.txt";
  ASSERT_TRUE(engine::WriteFileAtomic(script, "frobnicate 1\n"));
  const Outcome bad = RunIn(folder.path(), KURUNE_BINARY, "--headless --scene School --frames 3 --input " +
                                                              script.string() + " --log " + logFile.string());
  EXPECT_NE(engine::ReadFile(logFile).value_or("").find("error: "), std::string::npos) << bad.said;
}

TEST(Program, WithoutADataFolderItNamesTheFoldersItTriedInOneLineAndFails) {
  // The installed folder is the last place searched, and on a machine that has it the program
  // would start instead of failing.
  if (std::filesystem::is_directory(app::InstalledAssetFolder())) GTEST_SKIP() << "the game is installed on this machine";
  enginetest::TempFolder folder;
  // The program alone in a folder of its own, with no data beside it.
  const auto bin = folder.path() / "bin";
  std::filesystem::create_directories(bin);
  std::error_code linked;
  // A hard link is the same file under a second name. It holds no path back to the build tree, as
  // a symbolic link would, so the program takes bin for its home. Links cannot cross file systems,
  // and then a copy does the same job.
  std::filesystem::create_hard_link(KURUNE_BINARY, bin / "kurune", linked);
  if (linked) std::filesystem::copy_file(KURUNE_BINARY, bin / "kurune");
  const Outcome run = RunIn(folder.path(), (bin / "kurune").string(), "--headless --scene School --frames 3");
  EXPECT_EQ(run.status, 1) << run.said;
  // The text holds standard output and error together, so this also says that nothing else was
  // printed on either.
  EXPECT_EQ(Lines(run.said), 1) << run.said;
  for (const auto& tried : {bin / "assets", folder.path() / "share" / "kurune", app::InstalledAssetFolder()}) {
    EXPECT_NE(run.said.find(tried.string()), std::string::npos) << tried << " in " << run.said;
  }
}

TEST(Program, ALevelThatCannotBeBuiltIsOneLineAndStatusOneInEveryMode) {
  enginetest::TempFolder folder;
  std::filesystem::create_directories(folder.path() / "empty");
  for (const char* mode : {"--headless", "--bench"}) {
    // RunIn moves into the folder first, so the relative name "empty" is found there and comes
    // back unchanged in the message. The folder exists, so the search for assets accepts it and
    // the failure comes from the level file.
    const Outcome run = RunIn(folder.path(), KURUNE_BINARY, std::string(mode) + " --assets empty --scene School --frames 3");
    EXPECT_EQ(run.status, 1) << mode << ": " << run.said;
    EXPECT_EQ(Lines(run.said), 1) << mode << ": " << run.said;
    EXPECT_NE(run.said.find("The school was not built: empty/levels/school.json"), std::string::npos) << run.said;
  }
}

TEST(Program, VersionNamesTheProjectsVersionAndTheCommitOfACheckout) {
  enginetest::TempFolder folder;
  const Outcome run = RunIn(folder.path(), KURUNE_BINARY, "--version");
  EXPECT_EQ(run.status, 0);
  // Searching backwards from position 0 can match only at the very start, so 0 means that the text
  // begins with the name and version.
  EXPECT_EQ(run.said.rfind(std::string("kurune ") + KURUNE_VERSION, 0), 0u) << run.said;
  // A source tree without .git has no commit to name, so none is asked for.
  if (std::filesystem::exists(std::filesystem::path(KURUNE_SOURCE_DIR) / ".git")) {
    EXPECT_NE(run.said.find(" (commit "), std::string::npos) << run.said;
  }
}

}  // namespace
