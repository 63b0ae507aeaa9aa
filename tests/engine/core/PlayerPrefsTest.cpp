#include <gtest/gtest.h>

#include "Recorder.h"
#include "TempFolder.h"
#include "engine/core/FileIO.h"

using namespace engine;

TEST(PlayerPrefs, SurviveARestartOfTheEngine) {
  enginetest::TempFolder folder;
  EngineOptions options;
  options.paths = AppPaths::Under(folder.path());
  {
    Engine engine(options);
    engine.prefs().SetInt("LoadGame", 1);
    engine.prefs().SetFloat("mouseSensitive", 2.5f);
    engine.prefs().SetString("LoadSaveName", "Save3");
    engine.prefs().SetInt("intro", 1);
    engine.prefs().DeleteKey("intro");
  }
  Engine engine(options);
  EXPECT_EQ(engine.prefs().GetInt("LoadGame"), 1);
  EXPECT_FLOAT_EQ(engine.prefs().GetFloat("mouseSensitive"), 2.5f);
  EXPECT_EQ(engine.prefs().GetString("LoadSaveName"), "Save3");
  EXPECT_FALSE(engine.prefs().HasKey("intro"));
}

TEST(PlayerPrefs, AKeyReadAsAnotherKindGivesTheDefault) {
  PlayerPrefs prefs;
  prefs.SetString("Language", "zh");
  EXPECT_EQ(prefs.GetInt("Language", -1), -1);
  EXPECT_EQ(prefs.GetFloat("missing", 0.5f), 0.5f);
  prefs.SetInt("Language", 2);  // a key takes the kind of its last value
  EXPECT_EQ(prefs.GetInt("Language"), 2);
}

TEST(PlayerPrefs, ADamagedFileIsReportedKeptAsABackupAndReplacedByDefaults) {
  enginetest::TempFolder folder;
  auto file = folder.path() / "prefs.json";
  ASSERT_TRUE(WriteFileAtomic(file, "{\"LoadGame\": 1, oops"));
  ASSERT_TRUE(WriteFileAtomic(folder.path() / "prefs.json.damaged", "an older backup"));
  LogCapture log;
  PlayerPrefs prefs(file);
  EXPECT_FALSE(prefs.HasKey("LoadGame"));
  EXPECT_EQ(log.Count("damaged"), 1);
  EXPECT_EQ(ReadFile(folder.path() / "prefs.json.damaged.1"), "{\"LoadGame\": 1, oops");
  EXPECT_EQ(ReadFile(folder.path() / "prefs.json.damaged"), "an older backup");
  prefs.SetInt("LoadGame", 0);
  EXPECT_EQ(PlayerPrefs(file).GetInt("LoadGame", 5), 0);
}

TEST(FileIO, AnAtomicWriteReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  enginetest::TempFolder folder;
  auto file = folder.path() / "sub" / "GameConfig.cfg";
  ASSERT_TRUE(WriteFileAtomic(file, "first"));
  ASSERT_TRUE(WriteFileAtomic(file, "second"));
  EXPECT_EQ(ReadFile(file), "second");
  int entries = 0;
  for (auto& entry : std::filesystem::directory_iterator(file.parent_path())) entries += entry.is_regular_file();
  EXPECT_EQ(entries, 1);
}

TEST(FileIO, AFailedWriteKeepsTheOldFile) {
  enginetest::TempFolder folder;
  LogCapture log;
  auto file = folder.path() / "Save1.sav";
  ASSERT_TRUE(WriteFileAtomic(file, "old"));
  std::filesystem::create_directories(folder.path() / "Save1.sav.blocked");
  // A directory where the file should go: the write fails and says so.
  EXPECT_FALSE(WriteFileAtomic(folder.path() / "Save1.sav.blocked", "new"));
  EXPECT_EQ(ReadFile(file), "old");
  EXPECT_TRUE(log.Contains("Save1.sav.blocked"));
}

TEST(FileIO, OnlyPlainFileNamesAreAccepted) {
  EXPECT_TRUE(IsPlainFileName("Save1.sav"));
  EXPECT_TRUE(IsPlainFileName("GameConfig"));
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "..cfg"}) {
    EXPECT_FALSE(IsPlainFileName(bad)) << bad;
  }
}
