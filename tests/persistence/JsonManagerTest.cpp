/*
 * Exercises the static JsonManager store end to end: values gathered with UpdateArray are written
 * as indented JSON by SerializeJsonData or its queued form, read back by DeserializeData and
 * queried as text or typed values. Many tests take that same path, from BuildSave through a write
 * to a comparison with kSaveText. Since the store keeps its state in static members, a test relies
 * on the fixture's reset and sets the folder, key or switch it needs itself. Refused input is
 * checked twice, by the false or empty result and by the log line a LogCapture holds.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "../engine/core/TempFolder.h"
#include "StoreFixture.h"
#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "persistence/SaveLoadScriptable.h"

using namespace persistencetest;
using FilePath = JsonManager::FilePath;

namespace {
// Pairs one sample save with its exact text, so a change in member order, indentation or number
// format shows up as a plain text difference.
class SaveStore : public StoreTest {
 protected:
  // A small save with every kind of value a save holds.
  static void BuildSave() {
    // UpdateArray refuses a name that is already present, so the object must be emptied before the
    // same members are added again.
    JsonManager::ClearArray();
    // The value is the four-letter text and not a JSON null, so it has to come out in quotes. A
    // failing ASSERT here leaves only BuildSave; the calling test carries on with a partial save.
    ASSERT_TRUE(JsonManager::UpdateArray("zeta", "null"));
    // Added after "zeta" on purpose of the order check: a store that sorted its members would put
    // "alpha" first and no longer match kSaveText.
    ASSERT_TRUE(JsonManager::UpdateArray("alpha", 1));
    // 0.1f has no exact binary form. The text must show the short 0.1, not the widened double
    // 0.10000000149011612.
    ASSERT_TRUE(JsonManager::UpdateArray("pos", engine::Vector3(1.0f, 0.1f, -2.5f)));
    JsonObject nested = JsonObject::object();
    nested["open"] = true;
    nested["key"] = engine::KeyName(engine::KeyCode::Mouse0);
    ASSERT_TRUE(JsonManager::UpdateArray("nested", nested));
  }

  // Must change together with BuildSave. The comparison covers every byte: two spaces per level,
  // whole floats written as 1.0 and no line break after the last brace.
  static constexpr const char* kSaveText =
      "{\n"
      "  \"zeta\": \"null\",\n"
      "  \"alpha\": 1,\n"
      "  \"pos\": {\n"
      "    \"x\": 1.0,\n"
      "    \"y\": 0.1,\n"
      "    \"z\": -2.5\n"
      "  },\n"
      "  \"nested\": {\n"
      "    \"open\": true,\n"
      "    \"key\": \"Mouse0\"\n"
      "  }\n"
      "}";
};
}  // namespace

TEST_F(SaveStore, NamesWithoutADotGetTheSaveExtensionAndOthersStayAsTheyAre) {
  // Set by hand with its closing slash, because the expected paths are the folder text followed
  // directly by the name. Only strings are compared, so the folder need not exist.
  JsonManager::folderPath = "F/";
  EXPECT_EQ(JsonManager::CheckFilename("Save0"), "F/Save0.sav");
  EXPECT_EQ(JsonManager::CheckFilename("_nextSceneData.dat"), "F/_nextSceneData.dat");
  // A single dot is enough to count as an extension, whatever follows it: "Save.old" does not
  // become "Save.old.sav".
  EXPECT_EQ(JsonManager::CheckFilename("Save.old"), "F/Save.old");
  EXPECT_EQ(JsonManager::CheckFilename("a.b.c"), "F/a.b.c");
  EXPECT_EQ(JsonManager::GetCurrentPath(), "F/");
}

TEST_F(SaveStore, FoldersAreTheDataSavesAndDocumentsFolders) {
  EXPECT_EQ(JsonManager::GetFilePath(FilePath::GameDataPath), DataFolder());
  EXPECT_EQ(JsonManager::GetFilePath(FilePath::GameSavesPath), SavesFolder());
  // The documents folder lies beside the data folder, not below it, and has its own SavedGame
  // folder.
  EXPECT_EQ(JsonManager::GetFilePath(FilePath::DocumentsPath), (root / "documents").string() + "/SavedGame/");
}

TEST_F(SaveStore, AWriteBeforeSettingsGoesToTheSavesFolderAsIndentedJsonInMemberOrder) {
  BuildSave();
  // The fixture left folderPath empty and pathSet false, so the write has to choose a folder
  // itself. The lines below show that it also stores that choice in folderPath.
  ASSERT_TRUE(JsonManager::SerializeJsonData("Save0", false));
  EXPECT_EQ(JsonManager::fullPath, SavesFolder() + "Save0.sav");
  EXPECT_EQ(JsonManager::folderPath, SavesFolder());
  EXPECT_EQ(Slurp(JsonManager::fullPath), kSaveText);
}

TEST_F(SaveStore, TheFolderFormWritesThereAndKeepsThatFolder) {
  BuildSave();
  ASSERT_TRUE(JsonManager::SerializeJsonData(FilePath::GameDataPath, "_nextSceneData.dat", false));
  EXPECT_EQ(JsonManager::fullPath, DataFolder() + "_nextSceneData.dat");
  // The folder named for this one write becomes the store's folder. The queued form and the
  // reading form with a folder leave folderPath alone.
  EXPECT_EQ(JsonManager::folderPath, DataFolder());
  EXPECT_EQ(Slurp(JsonManager::fullPath), kSaveText);
}

TEST_F(SaveStore, SettingsTakeTheKeyTheSwitchAndTheFolderFromTheAsset) {
  const auto asset = root / "SaveLoad.json";
  // The key has 16 characters, one of the accepted lengths; with encryption switched on, another
  // length would make the write further down fail.
  ASSERT_TRUE(engine::WriteFileAtomic(
      asset, R"({"enableEncryption": true, "filePath": "DocumentsPath", "cipherKey": "0123456789abcdef"})"));
  const std::optional<SaveLoadScriptable> settings = SaveLoadScriptable::Load(asset);
  ASSERT_TRUE(settings);
  // The second argument ends up in enableDebug, while the other values come from the asset.
  JsonManager::Settings(*settings, true);
  EXPECT_TRUE(JsonManager::enableEncryption);
  EXPECT_TRUE(JsonManager::enableDebug);
  EXPECT_TRUE(JsonManager::pathSet);
  EXPECT_EQ(JsonManager::cipherKey, "0123456789abcdef");
  EXPECT_EQ(JsonManager::folderPath, (root / "documents").string() + "/SavedGame/");

  engine::LogCapture log;
  BuildSave();
  // Encryption is on by now, so this write and the read after it also prove that the key from the
  // asset works both ways.
  ASSERT_TRUE(JsonManager::SerializeJsonData("Save3", false));
  EXPECT_TRUE(log.Contains("<color=green>Game Saved: </color> " + JsonManager::folderPath + "Save3.sav"));
  ASSERT_TRUE(JsonManager::DeserializeData("Save3"));
  EXPECT_EQ(JsonManager::JsonOut(), kSaveText);
  EXPECT_TRUE(log.Contains("<color=green>Json string readed successfully</color>"));
}

TEST_F(SaveStore, ABrokenSettingsAssetNamesTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* fragment;
  };
  // The first two texts fail before a field matters. The others have one fault each: a missing
  // switch, an unknown folder name and a number where the key must be text.
  const Case cases[] = {
      {"not json", "is not valid JSON"},
      {"[]", "is not a JSON object"},
      {R"({"filePath": "GameSavesPath", "cipherKey": ""})", "\"enableEncryption\""},
      {R"({"enableEncryption": false, "filePath": "Desktop", "cipherKey": ""})", "\"filePath\""},
      {R"({"enableEncryption": false, "filePath": "GameSavesPath", "cipherKey": 7})", "\"cipherKey\""},
  };
  const auto asset = root / "SaveLoad.json";
  for (const Case& c : cases) {
    ASSERT_TRUE(engine::WriteFileAtomic(asset, c.text));
    // A fresh capture for each case keeps a line logged by an earlier case from satisfying the
    // checks of this one.
    engine::LogCapture log;
    EXPECT_FALSE(SaveLoadScriptable::Load(asset)) << c.text;
    EXPECT_TRUE(log.Contains(asset.string())) << c.text;
    EXPECT_TRUE(log.Contains(c.fragment)) << c.text;
  }
  engine::LogCapture log;
  EXPECT_FALSE(SaveLoadScriptable::Load(root / "missing.json"));
  EXPECT_TRUE(log.Contains("cannot be read"));
}

TEST_F(SaveStore, ARepeatedMemberIsRefusedAndTheFirstValueKept) {
  ASSERT_TRUE(JsonManager::UpdateArray("level", 2));
  engine::LogCapture log;
  EXPECT_FALSE(JsonManager::UpdateArray("level", 3));
  EXPECT_TRUE(log.Contains("\"level\" is already in the save"));
  // The refusal must also leave the object untouched: level stays 2, not 3.
  EXPECT_EQ(JsonManager::DimensionalArray["level"], 2);
}

TEST_F(SaveStore, ClearArrayEmptiesTheObjectAndTheTextRead) {
  BuildSave();
  // Stands in for text left by an earlier read, so the check below can tell that ClearArray resets
  // both members.
  JsonManager::jsonString = "{}";
  JsonManager::ClearArray();
  EXPECT_TRUE(JsonManager::DimensionalArray.empty());
  EXPECT_EQ(JsonManager::jsonString, "");
  // An object without members is still a valid save and gives the two characters {}, not null and
  // not an empty file.
  ASSERT_TRUE(JsonManager::SerializeJsonData("Empty", false));
  EXPECT_EQ(Slurp(JsonManager::fullPath), "{}");
}

TEST_F(SaveStore, ReadingAMissingFileLogsItAndKeepsThePreviousText) {
  BuildSave();
  ASSERT_TRUE(JsonManager::SerializeJsonData("Save0", false));
  ASSERT_TRUE(JsonManager::DeserializeData("Save0"));
  engine::LogCapture log;
  // Save0 was read just before, so there is old text that a failed read could wrongly replace.
  EXPECT_FALSE(JsonManager::DeserializeData("Save9"));
  EXPECT_TRUE(log.Contains("File (" + SavesFolder() + "Save9.sav) does not exist!"));
  EXPECT_EQ(JsonManager::JsonOut(), kSaveText);
  // fullPath has already moved on to the missing file while the text is still that of Save0. After
  // a failed read the two no longer belong together.
  EXPECT_EQ(JsonManager::fullPath, SavesFolder() + "Save9.sav");
  EXPECT_FALSE(JsonManager::DeserializeJsonData());
}

TEST_F(SaveStore, TheFolderAndListingFormsReadTheSameFile) {
  BuildSave();
  ASSERT_TRUE(JsonManager::SerializeJsonData("Save1", false));
  // A folder that holds no save: the read below can only succeed by using the folder it is given.
  JsonManager::folderPath = "elsewhere/";
  ASSERT_TRUE(JsonManager::DeserializeData(FilePath::GameSavesPath, "Save1"));
  EXPECT_EQ(JsonManager::folderPath, "elsewhere/");
  EXPECT_EQ(JsonManager::JsonOut(), kSaveText);
  // Without this the last check would pass on the text left by the read before it.
  JsonManager::jsonString.clear();
  ASSERT_TRUE(JsonManager::DeserializeData(std::filesystem::directory_entry(SavesFolder() + "Save1.sav")));
  EXPECT_EQ(JsonManager::JsonOut(), kSaveText);
}

TEST_F(SaveStore, TheTextReadIsQueryableAndConvertsToValues) {
  BuildSave();
  ASSERT_TRUE(JsonManager::SerializeJsonData("Save0", false));
  ASSERT_TRUE(JsonManager::DeserializeData("Save0"));
  const JsonObject tree = JsonManager::Json();
  EXPECT_EQ(tree["pos"].get<engine::Vector3>(), engine::Vector3(1.0f, 0.1f, -2.5f));
  EXPECT_EQ(tree["nested"]["key"], "Mouse0");
  // The JSON members are matched by name while the constructor takes w first, so w = 1 in the text
  // equals Quaternion(1, 0, 0, 0).
  EXPECT_EQ(JsonManager::JsonString<engine::Quaternion>(R"({"x":0,"y":0,"z":0,"w":1})"), engine::Quaternion(1, 0, 0, 0));
  EXPECT_EQ(JsonManager::JsonString<engine::Vector2>(R"({"x":3,"y":4})"), engine::Vector2(3, 4));

  engine::LogCapture log;
  // The text read is a whole object, which has no int form. The result is an empty optional and a
  // log line rather than an exception.
  EXPECT_FALSE(JsonManager::Json<int>());
  EXPECT_TRUE(log.Contains("does not convert"));
  // Broken text gives a discarded tree, so a caller has to test is_discarded before using the
  // result.
  EXPECT_TRUE(JsonManager::Json("{broken").is_discarded());
  EXPECT_TRUE(log.Contains("is not valid JSON"));
}

TEST_F(SaveStore, NumbersOutOfTheAskedTypesRangeGiveNothingInsteadOfWrapping) {
  engine::LogCapture log;
  EXPECT_EQ(JsonManager::JsonString<int>("2.5e24"), std::nullopt);
  // One above the largest int, 2147483647. A plain cast to 32 bits would give -2147483648.
  EXPECT_EQ(JsonManager::JsonString<int>("2147483648"), std::nullopt);
  EXPECT_EQ(JsonManager::JsonString<int>("-2147483649"), std::nullopt);
  EXPECT_EQ(JsonManager::JsonString<uint32_t>("4294967296"), std::nullopt);
  EXPECT_EQ(JsonManager::JsonString<uint32_t>("-1"), std::nullopt);
  EXPECT_EQ(JsonManager::JsonString<uint8_t>("256"), std::nullopt);
  // Fits an unsigned 64-bit number but lies above the signed limit 9223372036854775807; wrapping
  // would give -7115710369496108309.
  EXPECT_EQ(JsonManager::JsonString<int64_t>("11331033704213443307"), std::nullopt);  // found by fuzzing
  EXPECT_EQ(JsonManager::JsonString<float>("1e39"), std::nullopt);
  // The range check has to reach the elements too: 4294967296 is 2 to the power of 32, and its low
  // 32 bits are 0.
  EXPECT_EQ(JsonManager::JsonString<std::vector<int>>("[1, 4294967296]"), std::nullopt);
  EXPECT_EQ(JsonManager::JsonString<engine::Vector3>(R"({"x": 1e39, "y": 0, "z": 0})"), std::nullopt);
  // Ten conversions were refused above, and each logs exactly one line, the vector and the Vector3
  // included. Adding a case means raising this count.
  EXPECT_EQ(log.Count("is out of the range of the asked type"), 10);
  // The edges themselves still convert, and whole numbers read as floats.
  EXPECT_EQ(JsonManager::JsonString<int>("2147483647"), 2147483647);
  // The literal needs LL because 2147483648 alone does not fit an int before the minus sign is
  // applied.
  EXPECT_EQ(JsonManager::JsonString<int>("-2147483648"), -2147483648LL);
  EXPECT_EQ(JsonManager::JsonString<uint32_t>("4294967295"), 4294967295u);
  EXPECT_EQ(JsonManager::JsonString<int64_t>("9223372036854775807"), INT64_MAX);
  EXPECT_EQ(JsonManager::JsonString<uint64_t>("18446744073709551615"), UINT64_MAX);
  EXPECT_EQ(JsonManager::JsonString<float>("3"), 3.0f);
  EXPECT_EQ(JsonManager::JsonString<double>("1e39"), 1e39);
}

TEST_F(SaveStore, TwoEncryptionsOfOneTextDifferAndBothDecrypt) {
  // The three accepted key lengths: 16, 24 and 32 bytes.
  for (const char* key : {"0123456789abcdef", "0123456789abcdef01234567", "0123456789abcdef0123456789abcdef"}) {
    JsonManager::cipherKey = key;
    const std::optional<std::string> first = JsonManager::EncryptData(kSaveText);
    const std::optional<std::string> second = JsonManager::EncryptData(kSaveText);
    ASSERT_TRUE(first && second) << key;
    // Equal output would mean both calls used the same IV, which would show when two saves begin
    // with the same text.
    EXPECT_NE(*first, *second);
    EXPECT_EQ(JsonManager::DecryptString(*first), kSaveText);
    EXPECT_EQ(JsonManager::DecryptString(*second), kSaveText);
  }
}

TEST_F(SaveStore, EncryptionWithAKeyOfAnotherLengthIsRefusedAndNothingIsWritten) {
  // Lengths 0, 5, 15 and 17, so both neighbours of the shortest accepted length are covered.
  for (const char* key : {"", "short", "0123456789abcde", "0123456789abcdef0"}) {
    JsonManager::cipherKey = key;
    JsonManager::enableEncryption = true;
    engine::LogCapture log;
    EXPECT_FALSE(JsonManager::EncryptData("text")) << key;
    EXPECT_TRUE(log.Contains("16, 24 or 32 bytes")) << key;
    EXPECT_FALSE(JsonManager::SerializeJsonData("Save0", false)) << key;
    // A failed encryption must not fall back to writing the save as plain text, nor leave an empty
    // file.
    EXPECT_FALSE(std::filesystem::exists(SavesFolder() + "Save0.sav")) << key;
  }
}

TEST_F(SaveStore, AnEncryptedSaveIsBase64OnDiskAndReadsBack) {
  JsonManager::cipherKey = "0123456789abcdef";
  JsonManager::enableEncryption = true;
  BuildSave();
  ASSERT_TRUE(JsonManager::SerializeJsonData("Save0", false));
  const std::string onDisk = Slurp(JsonManager::fullPath);
  // Searches for the first character outside the Base64 alphabet and its padding sign; npos means
  // there is none, not even a line break.
  EXPECT_EQ(onDisk.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
  EXPECT_EQ(onDisk.size() % 4, 0u);
  ASSERT_TRUE(JsonManager::DeserializeData("Save0"));
  EXPECT_EQ(JsonManager::JsonOut(), kSaveText);

  // The store does not guess the form: read with encryption off, it is no JSON.
  JsonManager::enableEncryption = false;
  EXPECT_FALSE(JsonManager::DeserializeData("Save0"));
  // The failed plain read keeps the text that the encrypted read had produced.
  EXPECT_EQ(JsonManager::JsonOut(), kSaveText);
}

TEST_F(SaveStore, AHiddenSaveIsOpenToItsOwnerOnly) {
  BuildSave();
  ASSERT_TRUE(JsonManager::SerializeJsonData("Save0", true));
  struct stat info {};
  ASSERT_EQ(::stat(JsonManager::fullPath.c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions: 0600 is read and write for the
  // owner and nothing for group or others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // get() waits for the queued write to end, so the stat below looks at a finished file.
  ASSERT_TRUE(JsonManager::SerializeJsonDataAsync("Save1", true).get());
  ASSERT_EQ(::stat(JsonManager::fullPath.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SaveStore, TheQueuedFolderFormWritesThereAndLeavesTheStoresFolderAlone) {
  BuildSave();
  // Puts the store in the state of a folder already chosen, so that a change made by the queued
  // write would show in folderPath.
  JsonManager::pathSet = true;
  JsonManager::folderPath = SavesFolder();
  ASSERT_TRUE(JsonManager::SerializeJsonDataAsync(JsonManager::FilePath::GameDataPath, "_nextSceneData.dat", true).get());
  EXPECT_EQ(JsonManager::fullPath, DataFolder() + "_nextSceneData.dat");
  EXPECT_TRUE(std::filesystem::exists(DataFolder() + "_nextSceneData.dat"));
  EXPECT_EQ(JsonManager::folderPath, SavesFolder());
  // A refused name still returns a usable future, one that holds false.
  EXPECT_FALSE(JsonManager::SerializeJsonDataAsync(JsonManager::FilePath::GameDataPath, "../x.dat", false).get());
}

TEST_F(SaveStore, NamesWithAFolderOrDotsAreRefusedAndNothingIsReadOrWritten) {
  BuildSave();
  ASSERT_TRUE(JsonManager::SerializeJsonData("Save0", false));
  ASSERT_TRUE(JsonManager::DeserializeData("Save0"));
  const std::string before = JsonManager::fullPath;
  // Covers a parent folder, a subfolder, an absolute path, bare dots, an empty name, two dots
  // inside a name and a backslash. "a..b" is refused although "a.b.c" is a good name.
  for (const char* name : {"../Save0", "sub/Save0", "/tmp/Save0", "..", "", "a..b", "back\\slash"}) {
    engine::LogCapture log;
    EXPECT_FALSE(JsonManager::SerializeJsonData(name, false)) << name;
    EXPECT_FALSE(JsonManager::SerializeJsonDataAsync(name, false).get()) << name;
    EXPECT_FALSE(JsonManager::DeserializeData(name)) << name;
    EXPECT_FALSE(JsonManager::DeserializeData(FilePath::GameSavesPath, name)) << name;
    // One line from each of the four calls above. The refusal comes before any state changes, so
    // fullPath and the text stay as they were.
    EXPECT_EQ(log.Count("only a plain file name is allowed"), 4) << name;
    EXPECT_EQ(JsonManager::fullPath, before) << name;
    EXPECT_EQ(JsonManager::JsonOut(), kSaveText) << name;
  }
  // The saves folder lies directly inside the data folder, so "../Save0" would have landed here.
  EXPECT_FALSE(std::filesystem::exists(DataFolder() + "Save0.sav"));
  EXPECT_FALSE(std::filesystem::exists(SavesFolder() + "sub"));
}

TEST_F(SaveStore, QueuedSavesLandInCallOrderWithTheValuesOfTheirCall) {
  std::vector<std::shared_future<bool>> writes;
  for (int i = 0; i < 30; ++i) {
    JsonManager::ClearArray();
    ASSERT_TRUE(JsonManager::UpdateArray("turn", i));
    writes.push_back(JsonManager::SerializeJsonDataAsync("Save0", false));
  }
  // The object may change at once: each write took its text at its call.
  JsonManager::ClearArray();
  // If a queued write read the shared object when it ran instead of at its call, -1 could end up
  // in the file.
  ASSERT_TRUE(JsonManager::UpdateArray("turn", -1));
  JsonManager::WaitForWrites();
  for (auto& write : writes) EXPECT_TRUE(write.get());
  // The loop counts from 0 to 29, so the write queued last has to be the one that remains.
  EXPECT_EQ(Slurp(SavesFolder() + "Save0.sav"), "{\n  \"turn\": 29\n}");

  // A save written now is not overtaken by one queued before it.
  JsonManager::ClearArray();
  ASSERT_TRUE(JsonManager::UpdateArray("turn", 30));
  auto queued = JsonManager::SerializeJsonDataAsync("Save0", false);
  JsonManager::ClearArray();
  ASSERT_TRUE(JsonManager::UpdateArray("turn", 31));
  // The direct write has to take its place behind the queued one. If it went first, the older text
  // with 30 would replace 31.
  ASSERT_TRUE(JsonManager::SerializeJsonData("Save0", false));
  JsonManager::WaitForWrites();
  EXPECT_TRUE(queued.get());
  EXPECT_EQ(Slurp(SavesFolder() + "Save0.sav"), "{\n  \"turn\": 31\n}");
}

TEST_F(SaveStore, BothStoresRemoveTheTemporariesOfKilledWritesWhenTheyOpenTheirFolder) {
  // The process id is part of the name, and here it belongs to a process that no longer runs, so
  // the file cannot be part of a write still under way.
  const std::string leftOver = ".kurune-write-" + std::to_string(enginetest::GoneProcessId()) + "-0.tmp";
  ASSERT_TRUE(engine::WriteFileAtomic(SavesFolder() + leftOver, "half a save"));
  ASSERT_TRUE(engine::WriteFileAtomic(DataFolder() + leftOver, "half a settings file"));
  SaveLoadScriptable settings;
  settings.filePath = JsonManager::FilePath::GameSavesPath;
  // No save is read or written in this test: Settings and SetFilename alone have to clear the
  // leftovers.
  JsonManager::Settings(settings, false);
  ConfigManager::SetFilename("GameConfig");
  EXPECT_FALSE(std::filesystem::exists(SavesFolder() + leftOver));
  EXPECT_FALSE(std::filesystem::exists(DataFolder() + leftOver));
}

TEST_F(SaveStore, ASaveThatCannotBeWrittenEndsFalseAndLeavesNoTemporaryFileBehind) {
  // A folder in the save's place cannot be replaced by the finished file.
  std::filesystem::create_directories(SavesFolder() + "Save0.sav/inside");
  BuildSave();
  engine::LogCapture log;
  EXPECT_FALSE(JsonManager::SerializeJsonDataAsync("Save0", false).get());
  EXPECT_FALSE(JsonManager::SerializeJsonData("Save0", false));
  // One line from the queued write and one from the direct write.
  EXPECT_EQ(log.Count("could not replace"), 2);
  EXPECT_TRUE(std::filesystem::is_directory(SavesFolder() + "Save0.sav/inside"));
  int files = 0;
  // Each regular file adds 1. The folder named Save0.sav is not counted, so anything above 0 is a
  // temporary file left by a failed write.
  for (const auto& entry : std::filesystem::directory_iterator(SavesFolder())) files += entry.is_regular_file();
  EXPECT_EQ(files, 0);
}
