// Settings files that cannot be read whole: each is said once, kept beside as
// it was before the next write replaces it, and nothing outside the data
// folder is touched. The files are the regression cases of the fuzz corpus.
#include <gtest/gtest.h>

#include <functional>

#include "../engine/core/TempFolder.h"
#include "StoreFixture.h"

using namespace persistencetest;

namespace {
std::string Regression(const std::string& name) {
  return Slurp(std::filesystem::path(KURUNE_SOURCE_DIR) / "tests/persistence/fuzz/regressions/config" / name);
}

struct DamagedCase {
  const char* name;
  std::function<std::string()> file;
  const char* message;   // empty: the file reads whole, nothing is kept beside
  const char* kept;      // a [Game] key read before the damage, or empty
};

class DamagedConfig : public StoreTest, public ::testing::WithParamInterface<DamagedCase> {};
}  // namespace

TEST_P(DamagedConfig, IsSaidOnceAndKeptBesideBeforeTheNextWrite) {
  const DamagedCase& c = GetParam();
  const std::string original = c.file();
  const std::string file = DataFolder() + "GameConfig.cfg";
  ASSERT_TRUE(engine::WriteFileAtomic(file, original));
  ASSERT_TRUE(engine::WriteFileAtomic(root / "outside" / "notes.txt", "the player's own file"));
  const auto outside = enginetest::FilesBelow(root, DataFolder());

  engine::LogCapture log;
  ConfigManager::SetFilename("GameConfig");
  const std::string backup = file + ".damaged";
  if (*c.message) {
    EXPECT_EQ(log.Count("Config Error"), 1);
    EXPECT_TRUE(log.Contains(c.message));
    EXPECT_TRUE(log.Contains("the file is kept as " + backup));
  } else {
    EXPECT_EQ(log.Lines().size(), 0u);
  }
  if (*c.kept) {
    EXPECT_EQ(ConfigManager::Deserialize("Game", c.kept), "0.8");
  }

  // The next change rewrites the file from what was read; the backup stays as the file was.
  ConfigManager::Serialize("Game", "Sensitivity", "3");
  ConfigManager::WaitForWrites();
  EXPECT_EQ(std::filesystem::exists(backup), *c.message != '\0');
  if (*c.message) {
    EXPECT_EQ(Slurp(backup), original);
  }
  EXPECT_NE(Slurp(file).find("Sensitivity \"3\""), std::string::npos);
  EXPECT_EQ(enginetest::FilesBelow(root, DataFolder()), outside);

  // The same damaged file read again is not copied a second time.
  if (*c.message) {
    ASSERT_TRUE(engine::WriteFileAtomic(file, original));
    ConfigManager::ReadFromConfig();
    EXPECT_FALSE(std::filesystem::exists(file + ".damaged.1"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    SettingsStore, DamagedConfig,
    ::testing::Values(
        DamagedCase{"Latin1Byte", [] { return Regression("latin1_byte.cfg"); }, " is not UTF-8 text", ""},
        DamagedCase{"Utf16", [] { return Regression("utf16.cfg"); }, " is not UTF-8 text", ""},
        DamagedCase{"CommentLine", [] { return Regression("comment_line.cfg"); },
                    "line 3 of ", "Volume"},
        DamagedCase{"UnclosedHeader", [] { return Regression("unclosed_header.cfg"); },
                    "line 4 of ", "Volume"},
        DamagedCase{"CrOnlyLineEnds", [] { return Regression("cr_only.cfg"); }, "", "Volume"},
        DamagedCase{"LargerThan32MiB",
                    [] { return "[Game]\nVolume \"0.8\"\n" + std::string(33u << 20, ' '); },
                    "bytes, more than the 32 MiB a settings file may have", ""},
        DamagedCase{"MoreThanAMillionEntries",
                    [] {
                      std::string text = "[Game]\nVolume \"0.8\"\n";
                      for (std::size_t i = 0; i < Corvane::Configuration::kMostEntries; ++i) text += "k \"v\"\n";
                      return text;
                    },
                    " entries; line 1048578 and the rest of the file were not read", "Volume"}),
    [](const ::testing::TestParamInfo<DamagedCase>& test) { return std::string(test.param.name); });

TEST_F(StoreTest, CrOnlyLineEndsReadAsLinesWithEveryEntry) {
  ASSERT_TRUE(engine::WriteFileAtomic(DataFolder() + "GameConfig.cfg", Regression("cr_only.cfg")));
  ConfigManager::SetFilename("GameConfig");
  EXPECT_EQ(ConfigManager::Deserialize("Game", "Sensitivity"), "2");
  EXPECT_EQ(ConfigManager::Deserialize("Input", "Use"), "E");
  EXPECT_EQ(ConfigManager::state.ConfigKeysCache.size(), 3u);
}
