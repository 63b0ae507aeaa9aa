// Damaged saves of every kind end in one clear log line and no data; the text
// read before stays, the file stays as it was and nothing else is touched.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "../engine/core/TempFolder.h"
#include "StoreFixture.h"
#include "engine/core/Log.h"
#include "persistence/Corvane/JsonManager/Cipher.h"

using namespace persistencetest;

namespace {
// 16 bytes, so EncryptData accepts it.
constexpr const char* kKey = "0123456789abcdef";
// Valid JSON that differs from kGoodText, so the checks can tell old text that was kept from text
// that was loaded.
constexpr const char* kPrevious = "{\"previous\": true}";
constexpr const char* kGoodText = "{\n  \"level\": 2\n}";

std::string Regression(const std::string& name) {
  return Slurp(std::filesystem::path(KURUNE_SOURCE_DIR) / "tests/persistence/fuzz/regressions/save" / name);
}

std::string Garbage(std::size_t size) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

// The Base64 of `ivAndCipher` after `change` altered its bytes.
std::string Tampered(const std::string& base64, const std::function<void(std::string&)>& change) {
  // Decodes, changes and encodes again, so the result is still proper Base64 and the damage lies
  // in the bytes beneath it. The input must decode, because the optional is used unchecked.
  std::string bytes = *Corvane::JsonManager::Base64Decode(base64);
  change(bytes);
  return Corvane::JsonManager::Base64Encode(bytes);
}

// One kind of damage: how to make the file, how to read it and what the log must say.
struct DamageCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* name;
  // The switch used for reading, not the form of the file; the two differ on purpose in
  // PlainSaveReadAsEncrypted and EncryptedSaveReadAsPlain.
  bool encrypted;
  // The file's text, made from a good encrypted save of kGoodText.
  std::function<std::string(const std::string& sealed)> file;
  const char* fragment;
};

class DamagedSave : public StoreTest, public ::testing::WithParamInterface<DamageCase> {};
}  // namespace

TEST_P(DamagedSave, IsReportedAndLoadsNothing) {
  const DamageCase& c = GetParam();
  JsonManager::cipherKey = kKey;
  // The key must be set first. EncryptData works although enableEncryption is still off; that
  // switch is set only for the read.
  const std::string sealed = *JsonManager::EncryptData(kGoodText);
  const std::string file = c.file(sealed);
  ASSERT_TRUE(engine::WriteFileAtomic(SavesFolder() + "Save0.sav", file));
  ASSERT_TRUE(engine::WriteFileAtomic(root / "outside" / "notes.txt", "the player's own file"));
  // Taken after both files are in place and before the read, so any difference afterwards comes
  // from the read.
  const auto outside = enginetest::FilesBelow(root, DataFolder());
  JsonManager::enableEncryption = c.encrypted;
  JsonManager::jsonString = kPrevious;

  engine::LogCapture log;
  EXPECT_FALSE(JsonManager::DeserializeData("Save0"));
  EXPECT_EQ(JsonManager::JsonOut(), kPrevious);
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts on a failure, and some of
  // these files exceed 10 MB.
  EXPECT_TRUE(Slurp(SavesFolder() + "Save0.sav") == file) << c.name;
  EXPECT_EQ(enginetest::FilesBelow(root, DataFolder()), outside);
  EXPECT_TRUE(log.Contains("Save file " + SavesFolder() + "Save0.sav")) << c.name;
  EXPECT_TRUE(log.Contains(c.fragment)) << c.name;
  EXPECT_TRUE(log.Contains("nothing was loaded")) << c.name;
}

// Runs the test above once for each case. FlippedByteInTheLastBlock expects only the file name in
// the log: the flip scrambles the whole last block, and since the IV differs per run, so may the
// reason given for the refusal.
INSTANTIATE_TEST_SUITE_P(
    SaveStore, DamagedSave,
    ::testing::Values(
        DamageCase{"TruncatedBase64", true, [](const std::string& s) { return s.substr(0, s.size() - 3); },
                   "not Base64"},
        DamageCase{"Base64WithForeignCharacters", true, [](const std::string& s) { return "*" + s.substr(1); },
                   "not Base64"},
        DamageCase{"WrongKey", true,
                   [](const std::string&) {
                     // Swaps the key only while sealing. It must be put back, or the read would
                     // use the matching key and succeed.
                     JsonManager::cipherKey = "fedcba9876543210";
                     std::string other = *JsonManager::EncryptData(kGoodText);
                     JsonManager::cipherKey = kKey;
                     return other;
                   },
                   "cannot be decrypted"},
        // CBC turns a flipped IV byte into the same flip of the first text
        // byte: '{' becomes 'z', which is no JSON.
        DamageCase{"FlippedByteInTheIv", true,
                   [](const std::string& s) { return Tampered(s, [](std::string& b) { b[0] ^= 0x01; }); },
                   "is not valid JSON"},
        DamageCase{"FlippedByteInTheLastBlock", true,
                   [](const std::string& s) { return Tampered(s, [](std::string& b) { b.back() ^= 0x20; }); },
                   "Save0.sav"},
        DamageCase{"CiphertextCutToAPartBlock", true,
                   [](const std::string& s) { return Tampered(s, [](std::string& b) { b.resize(b.size() - 5); }); },
                   "not an IV and whole cipher blocks"},
        DamageCase{"EmptyEncryptedFile", true, [](const std::string&) { return std::string(); },
                   "cannot be decrypted"},
        DamageCase{"EmptyPlainFile", false, [](const std::string&) { return std::string(); }, "is not valid JSON"},
        DamageCase{"PlainFileCutShort", false, [](const std::string&) { return std::string(kGoodText).substr(0, 9); },
                   "is not valid JSON"},
        DamageCase{"PlainFileNotUtf8", false, [](const std::string&) { return std::string("{\"a\": \"\xC3\x28\"}"); },
                   "is not UTF-8 text"},
        DamageCase{"EncryptedSaveReadAsPlain", false, [](const std::string& s) { return s; }, "is not valid JSON"},
        DamageCase{"PlainSaveReadAsEncrypted", true, [](const std::string&) { return std::string(kGoodText); },
                   "not Base64"},
        DamageCase{"TenMegabytesOfGarbageEncrypted", true, [](const std::string&) { return Garbage(10 << 20); },
                   "cannot be decrypted"},
        DamageCase{"TenMegabytesOfGarbagePlain", false, [](const std::string&) { return Garbage(10 << 20); },
                   "is not UTF-8 text"},
        DamageCase{"TruncatedFile", false, [](const std::string&) { return Regression("truncated.sav"); },
                   "is not valid JSON"},
        DamageCase{"Latin1Byte", false, [](const std::string&) { return Regression("latin1_byte.sav"); },
                   "is not UTF-8 text"},
        DamageCase{"Utf16", false, [](const std::string&) { return Regression("utf16.sav"); }, "is not UTF-8 text"},
        DamageCase{"LargerThan32MiB", false,
                   [](const std::string&) { return "{\"level\": 2}" + std::string(33u << 20, ' '); },
                   "bytes, more than the 32 MiB a save may have"},
        DamageCase{"MoreThanAMillionValues", false,
                   [](const std::string&) {
                     // One leading 0 plus kMostValues more makes 1048577 elements, just past the
                     // limit of 1048576.
                     std::string text = "[0";
                     for (std::size_t i = 0; i < JsonManager::kMostValues; ++i) text += ",0";
                     return text + "]";
                   },
                   "holds more than 1048576 values"}),
    [](const ::testing::TestParamInfo<DamageCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(StoreTest, AWrongKeyIsRefusedEvenWhenThePaddingHappensToCheckOut) {
  // One wrong key in 256 leaves valid padding; whatever comes out must still
  // be refused rather than loaded.
  JsonManager::cipherKey = kKey;
  const std::string sealed = *JsonManager::EncryptData(kGoodText);
  ASSERT_TRUE(engine::WriteFileAtomic(SavesFolder() + "Save0.sav", sealed));
  JsonManager::enableEncryption = true;
  // At a chance of 1 in 256 per key, 300 keys give a little over one valid padding per run on
  // average.
  for (int i = 0; i < 300; ++i) {
    // Eight letters and eight digits make 16 bytes. Starting at 10000000 keeps the number at eight
    // digits for each i.
    JsonManager::cipherKey = "wrongkey" + std::to_string(10000000 + i);
    // With another length the key itself would be refused and the padding never be reached.
    ASSERT_EQ(JsonManager::cipherKey.size(), 16u);
    engine::LogCapture log;
    EXPECT_FALSE(JsonManager::DeserializeData("Save0"));
    EXPECT_TRUE(log.Contains("nothing was loaded"));
  }
}
