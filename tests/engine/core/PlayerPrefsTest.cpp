/*
 * Checks the preference store and the file helpers it rests on. Values are stored by key together
 * with their kind and written as JSON, and a second store opened on the same path shows what
 * reached the disk. Damage is staged by writing the file before the store is built, because
 * loading, reporting and backing up happen in its constructor. The FileIO tests cover replacing a
 * file whole, cleaning up leftover temporaries and which names are accepted.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <functional>

#include "Recorder.h"
#include "TempFolder.h"
#include "engine/core/FileIO.h"

using namespace engine;

TEST(PlayerPrefs, SurviveARestartOfTheEngine) {
  enginetest::TempFolder folder;
  EngineOptions options;
  // Keeps the test away from the preferences of the user who runs it.
  options.paths = AppPaths::Under(folder.path());
  {
    // The inner scope ends the first engine before the second one opens the same folder.
    Engine engine(options);
    engine.prefs().SetInt("LoadGame", 1);
    engine.prefs().SetFloat("mouseSensitive", 2.5f);
    engine.prefs().SetString("LoadSaveName", "Save3");
    engine.prefs().SetInt("intro", 1);
    // The deletion has to reach the file as well, or the key set just above would come back after
    // the restart.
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
  // Kinds are not converted into each other, so the default is returned. It is -1 and not 0, to
  // tell it from a text parsed as zero.
  EXPECT_EQ(prefs.GetInt("Language", -1), -1);
  EXPECT_EQ(prefs.GetFloat("missing", 0.5f), 0.5f);
  prefs.SetInt("Language", 2);  // a key takes the kind of its last value
  EXPECT_EQ(prefs.GetInt("Language"), 2);
}

TEST(PlayerPrefs, ADamagedFileIsReportedKeptAsABackupAndReplacedByDefaults) {
  enginetest::TempFolder folder;
  auto file = folder.path() / "prefs.json";
  // The LoadGame entry is complete before the text breaks off, yet nothing is salvaged from a file
  // that does not parse.
  ASSERT_TRUE(WriteFileAtomic(file, "{\"LoadGame\": 1, oops"));
  // Occupies the usual backup name, so the new backup must move on to ".1" and leave the older one
  // alone.
  ASSERT_TRUE(WriteFileAtomic(folder.path() / "prefs.json.damaged", "an older backup"));
  LogCapture log;
  PlayerPrefs prefs(file);
  EXPECT_FALSE(prefs.HasKey("LoadGame"));
  EXPECT_EQ(log.Count("damaged"), 1);
  EXPECT_EQ(ReadFile(folder.path() / "prefs.json.damaged.1"), "{\"LoadGame\": 1, oops");
  EXPECT_EQ(ReadFile(folder.path() / "prefs.json.damaged"), "an older backup");
  prefs.SetInt("LoadGame", 0);
  // Read through a second store while the first still exists and without a Save, so SetInt itself
  // must have written the file. The default of 5 cannot be mistaken for the stored 0.
  EXPECT_EQ(PlayerPrefs(file).GetInt("LoadGame", 5), 0);
}

namespace {
// A missing sample comes back as empty text, which the ASSERT on original in the test below turns
// into a failure. KURUNE_SOURCE_DIR has to be defined by the build.
std::string Regression(const std::string& name) {
  return ReadFile(std::filesystem::path(KURUNE_SOURCE_DIR) / "tests/engine/core/regressions/prefs" / name).value_or("");
}

struct PrefsCase {
  const char* file;
  const char* message;  // empty: the file reads whole
  bool movedAside;      // nothing usable: the file itself becomes the backup
  // Run twice: on the store that read the sample and on one that reads what the first wrote back.
  std::function<void(const PlayerPrefs&)> check;
};
}  // namespace

TEST(PlayerPrefs, AFileWithValuesNoPreferenceCanHoldIsSaidOnceKeptBesideAndNeverWrittenAsNull) {
  // There are two degrees of damage. If single values do not fit, only those keys are lost: 1e+39
  // is above the float maximum of about 3.4e38, and 99999999999 is above the 2147483647 of a
  // 32-bit int. If nothing is usable, the store starts from defaults. An integer under a key read
  // as float is no damage at all.
  const PrefsCase cases[] = {
      {"float_out_of_range.json", "\"other\" = 1e+39 cannot be held (out of range)", false,
       [](const PlayerPrefs& p) {
         EXPECT_EQ(p.GetInt("LoadGame"), 1);
         EXPECT_FALSE(p.HasKey("other"));
       }},
      {"integer_out_of_range.json", "\"LoadGame\" = 99999999999 cannot be held (out of range)", false,
       [](const PlayerPrefs& p) {
         EXPECT_EQ(p.GetInt("LoadGame", -1), -1);
         EXPECT_EQ(p.GetString("Language"), "zh");
       }},
      {"integer_sensitivity.json", "", false,
       [](const PlayerPrefs& p) { EXPECT_FLOAT_EQ(p.GetFloat("mouseSensitive", 1.0f), 3.0f); }},
      {"boolean_value.json", "are damaged; starting from defaults", true,
       [](const PlayerPrefs& p) { EXPECT_FALSE(p.HasKey("LoadGame")); }},
      {"broken_json.json", "are damaged; starting from defaults", true,
       [](const PlayerPrefs& p) { EXPECT_FALSE(p.HasKey("LoadGame")); }},
  };
  for (const PrefsCase& c : cases) {
    SCOPED_TRACE(c.file);
    enginetest::TempFolder folder;
    const auto file = folder.path() / "data" / "prefs.json";
    const std::string original = Regression(c.file);
    ASSERT_FALSE(original.empty());
    ASSERT_TRUE(WriteFileAtomic(file, original));
    // A file beside the data folder. The list taken next is compared at the end, to show that
    // neither loading nor saving touched anything out here.
    ASSERT_TRUE(WriteFileAtomic(folder.path() / "outside" / "notes.txt", "the player's own file"));
    const auto outside = enginetest::FilesBelow(folder.path(), file.parent_path());

    // Has to exist before the store, whose constructor writes the lines counted below.
    LogCapture log;
    PlayerPrefs prefs(file);
    c.check(prefs);
    const auto backup = folder.path() / "data" / "prefs.json.damaged";
    if (*c.message) {
      EXPECT_EQ(log.Lines().size(), 1u);
      EXPECT_TRUE(log.Contains(c.message));
      EXPECT_TRUE(log.Contains("kept as " + backup.string()));
      EXPECT_EQ(ReadFile(backup), original);
      // A partly usable file is copied and stays in place; an unusable one is moved, so the
      // original path is empty until the next save.
      EXPECT_EQ(std::filesystem::exists(file), !c.movedAside);
    } else {
      EXPECT_EQ(log.Lines().size(), 0u);
      EXPECT_FALSE(std::filesystem::exists(backup));
    }

    // What the store writes back it reads whole, with the same values.
    ASSERT_TRUE(prefs.Save());
    // JSON has no way to write infinity, so a float that overflowed while being read could end up
    // as null here. The arrow is fine to use because the save was asserted first.
    EXPECT_EQ(ReadFile(file)->find("null"), std::string::npos);
    // Drops the lines of the first load, so that the count below speaks for the second load alone.
    log.Clear();
    const PlayerPrefs again(file);
    c.check(again);
    EXPECT_EQ(log.Lines().size(), 0u);
    EXPECT_EQ(enginetest::FilesBelow(folder.path(), file.parent_path()), outside);
  }
}

TEST(PlayerPrefs, ANumberTheFileCannotHoldIsRefusedWhenSet) {
  PlayerPrefs prefs;
  prefs.SetFloat("mouseSensitive", 2.0f);
  LogCapture log;
  // A refused value leaves the store as it was: the old 2.0 stays, and no key is made for "other".
  prefs.SetFloat("mouseSensitive", std::numeric_limits<float>::infinity());
  prefs.SetFloat("other", std::nanf(""));
  EXPECT_EQ(log.Count("is not a finite number"), 2);
  EXPECT_FLOAT_EQ(prefs.GetFloat("mouseSensitive"), 2.0f);
  EXPECT_FALSE(prefs.HasKey("other"));
}

TEST(FileIO, ANameOfTheLongestLegalLengthIsWritten) {
  enginetest::TempFolder folder;
  // 255 bytes is the usual Linux limit for a single name, so the temporary cannot be named by
  // adding a suffix to the target's name.
  const auto file = folder.path() / std::string(255, 'n');
  ASSERT_TRUE(WriteFileAtomic(file, "whole"));
  EXPECT_EQ(ReadFile(file), "whole");
}

TEST(FileIO, OnlyTheTemporariesOfWritersThatAreGoneAreRemoved) {
  enginetest::TempFolder folder;
  // The name of a temporary carries the process id of its writer, which is how a leftover is told
  // from a write still going on.
  const std::string gone = ".kurune-write-" + std::to_string(enginetest::GoneProcessId()) + "-7.tmp";
  const std::string alive = ".kurune-write-" + std::to_string(::getpid()) + "-7.tmp";
  // The last two must survive as well: one has no number where the process id belongs, the other
  // lacks the prefix.
  for (const std::string& name : {gone, alive, std::string(".kurune-write-x-1.tmp"), std::string("Save1.sav.tmp")})
    ASSERT_TRUE(WriteFileAtomic(folder.path() / name, "half a file"));
  EXPECT_EQ(RemoveStaleTemporaries(folder.path()), 1);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / gone));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / alive));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / ".kurune-write-x-1.tmp"));
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "Save1.sav.tmp"));
}

TEST(FileIO, AnAtomicWriteReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
  enginetest::TempFolder folder;
  auto file = folder.path() / "sub" / "GameConfig.cfg";
  // The folder "sub" does not exist yet, so the write has to create it.
  ASSERT_TRUE(WriteFileAtomic(file, "first"));
  ASSERT_TRUE(WriteFileAtomic(file, "second"));
  EXPECT_EQ(ReadFile(file), "second");
  int entries = 0;
  // The bool counts as 0 or 1. A total of 1 means that only the target is left after two writes.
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
  // "..cfg" has no separator and would be a legal name, so the rule is stricter than refusing
  // "..". The backslash is refused too, although Linux allows it in names.
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "..cfg"}) {
    EXPECT_FALSE(IsPlainFileName(bad)) << bad;
  }
}
