/*
 * Checks the settings store ConfigManager, whose static calls share one state: the chosen folder
 * and file, the settings read so far and the list of keys read. SetFilename chooses a file and
 * reads it into that state; without a chosen file, changes have nowhere to go. Serialize changes
 * the settings in memory at once and queues a write of the whole file, so a test calls
 * WaitForWrites before it looks at the disk. Removals, copies and existence checks take account of
 * queued writes themselves.
 */
#include <gtest/gtest.h>

#include "StoreFixture.h"
#include "engine/core/Log.h"

using namespace persistencetest;
using FilePath = ConfigManager::FilePath;

namespace {
class ConfigStore : public StoreTest {
 protected:
  std::string ConfigFile(const std::string& name = "GameConfig.cfg") const { return DataFolder() + name; }

  // Chooses GameConfig in the data folder after writing `text` there.
  void Open(const std::string& text) {
    // A failed ASSERT here leaves only Open, and the calling test runs on.
    ASSERT_TRUE(engine::WriteFileAtomic(ConfigFile(), text));
    ASSERT_TRUE(ConfigManager::SetFilename("GameConfig"));
  }

  std::string WrittenFile() {
    ConfigManager::WaitForWrites();
    return Slurp(ConfigFile());
  }
};
}  // namespace

TEST_F(ConfigStore, NamesWithoutADotGetTheConfigExtension) {
  // Only a name without a dot gets ".cfg"; "Custom.ini" stays as it is.
  EXPECT_EQ(ConfigManager::CheckExtension("GameConfig"), "GameConfig.cfg");
  EXPECT_EQ(ConfigManager::CheckExtension("Custom.ini"), "Custom.ini");
  EXPECT_EQ(ConfigManager::GetFileAndPath(FilePath::GameDataPath, "GameConfig"), ConfigFile());
  EXPECT_EQ(ConfigManager::GetFileAndPath(FilePath::DocumentsPath, "A.cfg"), (root / "documents").string() + "/A.cfg");
  EXPECT_EQ(ConfigManager::GetFilepathRoot(FilePath::GameDataPath), (root / "data").string());
  EXPECT_EQ(ConfigManager::GetFileAndPathFolder(FilePath::GameDataPath, "Backup", "Old"),
            (root / "data").string() + "/Backup/Old.cfg");
}

TEST_F(ConfigStore, ChoosingAFileBeforeAFolderUsesTheDataFolderAndReadsIt) {
  // Open never calls SetFilePath, so SetFilename has to fall back to the data folder by itself and
  // record it in the state.
  Open("[Game]\nVolume \"0.8\"\n");
  EXPECT_EQ(ConfigManager::state.folderPath, DataFolder());
  EXPECT_EQ(ConfigManager::state.fullPath, ConfigFile());
  EXPECT_EQ(ConfigManager::Deserialize("Game", "Volume"), "0.8");
  EXPECT_FLOAT_EQ(ConfigManager::Deserialize<float>("Game", "Volume"), 0.8f);
}

TEST_F(ConfigStore, TheDocumentsFolderIsTheProductsDocumentsFolder) {
  // The folder is chosen before the file, because SetFilename builds the full path from it and
  // reads there at once.
  ConfigManager::SetFilePath(FilePath::DocumentsPath);
  ASSERT_TRUE(ConfigManager::SetFilename("GameConfig"));
  EXPECT_EQ(ConfigManager::state.fullPath, (root / "documents").string() + "/GameConfig.cfg");
  EXPECT_TRUE(std::filesystem::is_directory(root / "documents"));
}

TEST_F(ConfigStore, EachChangeRewritesTheWholeFileAndIsReadableAtOnce) {
  // No file exists yet; SetFilename still succeeds, since choosing a missing file is how a new one
  // begins.
  ASSERT_TRUE(ConfigManager::SetFilename("GameConfig"));
  ConfigManager::Serialize("Game", "Volume", "0.8");
  EXPECT_EQ(ConfigManager::Deserialize("Game", "Volume"), "0.8");
  ConfigManager::Serialize("Game", "Sensitivity", "2");
  ConfigManager::Serialize("Graphic", {{"PostP_Grain", "True"}, {"GraphicQuality", "3"}});
  // A changed key keeps its place, so Volume still stands before Sensitivity in the file.
  ConfigManager::Serialize("Game", "Volume", "0.5");
  EXPECT_EQ(WrittenFile(), "[Game]\nVolume \"0.5\"\nSensitivity \"2\"\n\n[Graphic]\nPostP_Grain \"True\"\nGraphicQuality \"3\"\n");
}

TEST_F(ConfigStore, ManyQuickChangesLandInOrderAndTheLastWins) {
  ASSERT_TRUE(ConfigManager::SetFilename("GameConfig"));
  for (int i = 0; i <= 50; ++i) ConfigManager::Serialize("Game", "Volume", std::to_string(i));
  // 51 writes were queued; if the last were lost or overtaken by an earlier one, the file would
  // hold less than 50.
  EXPECT_EQ(WrittenFile(), "[Game]\nVolume \"50\"\n");
}

TEST_F(ConfigStore, AValueWithALineBreakIsStoredWithASpace) {
  ASSERT_TRUE(ConfigManager::SetFilename("GameConfig"));
  ConfigManager::Serialize("Game", "Name", "two\nlines");
  // The break is replaced before the value is stored, so memory and file agree; a raw break would
  // split the entry over two lines.
  EXPECT_EQ(ConfigManager::Deserialize("Game", "Name"), "two lines");
  EXPECT_EQ(WrittenFile(), "[Game]\nName \"two lines\"\n");
}

TEST_F(ConfigStore, RemovingTheLastKeyOfASectionRemovesItsHeaderToo) {
  Open("[Game]\nVolume \"0.8\"\n\n[Input]\nUse \"E\"\nRun \"LeftShift\"\n");
  engine::LogCapture log;
  ConfigManager::RemoveSectionKey("Game", "Volume");
  // The count is taken before the removal: Volume is the only key, so the section goes with it.
  EXPECT_TRUE(log.Contains("section \"Game\" has 1 keys"));
  EXPECT_FALSE(ConfigManager::ContainsSection("Game"));
  // The rewriter after a removal puts no empty lines between sections.
  EXPECT_EQ(Slurp(ConfigFile()), "[Input]\nUse \"E\"\nRun \"LeftShift\"\n");
  ConfigManager::RemoveSectionKey("Input", "Use");
  EXPECT_EQ(Slurp(ConfigFile()), "[Input]\nRun \"LeftShift\"\n");
  ConfigManager::RemoveSection("Input");
  EXPECT_EQ(Slurp(ConfigFile()), "");
}

TEST_F(ConfigStore, RemovalsAndCountsOnAMissingSectionAreErrorsThatChangeNothing) {
  Open("[Game]\nVolume \"0.8\"\n");
  engine::LogCapture log;
  ConfigManager::RemoveSectionKey("Nope", "Volume");
  EXPECT_TRUE(log.Contains("no section \"Nope\""));
  EXPECT_EQ(ConfigManager::GetSectionKeys("Nope"), 0);
  // One line comes from RemoveSectionKey and one from GetSectionKeys, whose 0 alone could also
  // mean an empty section.
  EXPECT_EQ(log.Count("no section \"Nope\""), 2);
  ConfigManager::RemoveSectionKey("Game", "Missing");
  ConfigManager::RemoveSection("Nope");
  EXPECT_EQ(ConfigManager::GetSectionKeys("Game"), 1);
  EXPECT_EQ(Slurp(ConfigFile()), "[Game]\nVolume \"0.8\"\n");
}

TEST_F(ConfigStore, MissingSectionsAndKeysGiveNothingOrTheDefaultWithDebugLines) {
  Open("[Game]\nVolume \"0.8\"\nGrain \"maybe\"\n");
  // The untyped call returns nullopt, so a caller can tell a missing setting from one that holds a
  // text like "0"; the typed calls below give 0 or false.
  EXPECT_EQ(ConfigManager::Deserialize("Nope", "Volume"), std::nullopt);
  EXPECT_EQ(ConfigManager::DeserializeSection("Nope"), nullptr);

  ConfigManager::EnableDebugging(true);
  engine::LogCapture log;
  EXPECT_EQ(ConfigManager::Deserialize<int>("Nope", "Volume"), 0);
  EXPECT_TRUE(log.Contains("<color=yellow>No section with this name found</color>"));
  EXPECT_FALSE(ConfigManager::Deserialize<bool>("Game", "Missing"));
  EXPECT_TRUE(log.Contains("<color=yellow>No key in this section found</color>"));
  EXPECT_FALSE(ConfigManager::ContainsSectionKey("Nope", "Volume"));
  EXPECT_TRUE(ConfigManager::ContainsSectionKey("Game", "Volume"));

  // A text that is not the asked kind is an error and gives the default.
  EXPECT_FALSE(ConfigManager::Deserialize<bool>("Game", "Grain"));
  EXPECT_TRUE(log.Contains("[Game] Grain is \"maybe\""));
  EXPECT_EQ(ConfigManager::Deserialize<int>("Game", "Volume"), 0);
}

TEST_F(ConfigStore, ReadingAnotherFileKeepsWhatTheFirstHadUnlessItSaysOtherwise) {
  Open("[Game]\nVolume \"0.8\"\nSensitivity \"2\"\n");
  ASSERT_TRUE(engine::WriteFileAtomic(ConfigFile("Other.cfg"), "[Game]\nVolume \"0.3\"\n"));
  ASSERT_TRUE(ConfigManager::SetFilename("Other"));
  EXPECT_EQ(ConfigManager::Deserialize("Game", "Volume"), "0.3");
  EXPECT_EQ(ConfigManager::Deserialize("Game", "Sensitivity"), "2");
  // The list grows with each file read and keeps repeats: two keys from the first file, then
  // Volume from the second.
  EXPECT_EQ(ConfigManager::state.ConfigKeysCache, (std::vector<std::string>{"Volume", "Sensitivity", "Volume"}));
}

TEST_F(ConfigStore, ADamagedFileIsReportedAndWhatCameBeforeTheFaultStays) {
  engine::LogCapture log;
  Open("[Game]\nVolume \"0.8\"\n<garbage>\nSensitivity \"2\"\n");
  EXPECT_TRUE(log.Contains("Config Error: line 3 of " + ConfigFile()));
  EXPECT_TRUE(log.Contains("(<garbage>); the rest of the file was not read"));
  EXPECT_EQ(ConfigManager::Deserialize("Game", "Volume"), "0.8");
  EXPECT_FALSE(ConfigManager::ContainsSectionKey("Game", "Sensitivity"));

  // Reading adds to the settings already held, so the earlier [Game] must go before the map can be
  // expected empty.
  ConfigManager::state.ConfigDictionary.clear();
  // The bytes FF and FE never occur in UTF-8, and the whole file is refused: not even the valid
  // [Game] header gets in.
  Open("[Game]\nVolume \"\xFF\xFE\"\n");
  EXPECT_TRUE(log.Contains("is not UTF-8 text"));
  EXPECT_TRUE(ConfigManager::state.ConfigDictionary.empty());
}

TEST_F(ConfigStore, NamesWithAFolderOrDotsAreRefusedAndNothingIsWritten) {
  for (const char* name : {"../GameConfig", "sub/GameConfig", "/etc/passwd", "", ".."}) {
    engine::LogCapture log;
    EXPECT_FALSE(ConfigManager::SetFilename(name)) << name;
    EXPECT_TRUE(ConfigManager::state.fullPath.empty()) << name;
    EXPECT_FALSE(ConfigManager::ExistFile(name)) << name;
    EXPECT_FALSE(ConfigManager::RemoveFile(FilePath::GameDataPath, name)) << name;
    EXPECT_FALSE(ConfigManager::DuplicateFile(FilePath::GameDataPath, "GameConfig", name)) << name;
    // SetFilename, ExistFile, RemoveFile and DuplicateFile each refuse once; in the copy the
    // source name is plain and only the target is refused.
    EXPECT_EQ(log.Count("only a plain file name is allowed"), 4) << name;
    ConfigManager::Serialize("Game", "Volume", "1");
    EXPECT_TRUE(log.Contains("no settings file is chosen")) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(root / "data" / "GameConfig.cfg"));
  EXPECT_FALSE(std::filesystem::exists(DataFolder() + "sub"));
}

TEST_F(ConfigStore, AnExistingSectionCannotBeCreatedAgain) {
  EXPECT_TRUE(ConfigManager::CreateSection("Input"));
  engine::LogCapture log;
  EXPECT_FALSE(ConfigManager::CreateSection("Input"));
  EXPECT_TRUE(log.Contains("\"Input\" already exists"));
  EXPECT_EQ(ConfigManager::GetSectionKeys("Input"), 0);
}

TEST_F(ConfigStore, FilesCanBeFoundCopiedAndRemovedAfterTheirQueuedWrites) {
  ASSERT_TRUE(ConfigManager::SetFilename("GameConfig"));
  ConfigManager::EnableDebugging(true);
  engine::LogCapture log;
  ConfigManager::Serialize("Game", "Volume", "0.8");
  // The write may still be queued; ExistFile must answer as if it had landed.
  EXPECT_TRUE(ConfigManager::ExistFile("GameConfig"));
  EXPECT_TRUE(log.Contains("<color=green>" + ConfigFile() + "</color> "));
  EXPECT_FALSE(ConfigManager::ExistFile("Other"));
  EXPECT_TRUE(log.Contains("<color=red>" + ConfigFile("Other.cfg") + "</color> "));

  EXPECT_TRUE(ConfigManager::DuplicateFile(FilePath::GameDataPath, "GameConfig", "Backup"));
  EXPECT_EQ(Slurp(ConfigFile("Backup.cfg")), "[Game]\nVolume \"0.8\"\n");
  EXPECT_TRUE(ConfigManager::ExistFileWithPath(DataFolder(), "Backup"));
  EXPECT_FALSE(ConfigManager::DuplicateFile(FilePath::GameDataPath, "Missing", "Copy"));
  EXPECT_TRUE(log.Contains("<color=yellow>Config File Not Found:</color> " + ConfigFile("Missing.cfg")));

  // Queues a write just before the removal; if it ran after the removal, it would bring the file
  // back.
  ConfigManager::Serialize("Game", "Volume", "0.1");
  EXPECT_TRUE(ConfigManager::RemoveFile(FilePath::GameDataPath, "GameConfig"));
  EXPECT_TRUE(log.Contains("<color=red>Config File Removed:</color> " + ConfigFile()));
  ConfigManager::WaitForWrites();
  EXPECT_FALSE(std::filesystem::exists(ConfigFile()));
  EXPECT_FALSE(ConfigManager::RemoveFile(FilePath::GameDataPath, "GameConfig"));
  EXPECT_TRUE(log.Contains("<color=yellow>Config File Not Found:</color> " + ConfigFile()));
}

TEST_F(ConfigStore, AnEmptyChangeListOnlyLogsWhenDebugging) {
  ASSERT_TRUE(ConfigManager::SetFilename("GameConfig"));
  ConfigManager::EnableDebugging(true);
  engine::LogCapture log;
  ConfigManager::Serialize("Game", Corvane::Configuration::SectionKeys{});
  EXPECT_TRUE(log.Contains("<color=yellow>Dictionary is Empty!</color>"));
  // Without the wait the missing file would prove little, as a queued write could still be
  // pending.
  ConfigManager::WaitForWrites();
  EXPECT_FALSE(std::filesystem::exists(ConfigFile()));
}
