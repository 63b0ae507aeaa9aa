/*
 * Checks the game's voice and sound clip files against the code that uses them, and the loaders
 * against bad input. The data tests load the real files from the source tree and look at table
 * sizes, texts, clips and the links between lines. Others hand the loaded tables to her face, her
 * sounds and the sound director, and watch the log for anything reported missing. The last test
 * lets the components find the files by themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "YandereFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Resources.h"
#include "yandere/ai/SoundClipTable.h"
#include "yandere/ai/VoiceTable.h"

using namespace engine;

namespace {

std::filesystem::path Asset(const char* path) { return std::filesystem::path(KURUNE_SOURCE_DIR) / "assets" / path; }

// The fewest lines each table needs for the lines the game picks by number.
const std::map<std::string, size_t> kTablesNeeded = {
    {"voices", 20},      {"yandereTalking", 1}, {"takeHealth", 3}, {"sorry", 2},        {"iwontallow", 2},
    {"introVoices", 40}, {"badEndingVoices", 3}, {"there", 1},     {"youAreInRoom", 1}, {"foundYou", 1},
    {"notHere", 1},      {"dontHide", 4},       {"heyyou", 2},     {"iwillpunish", 3},  {"laughs", 1},
    {"surprise", 1},     {"linkedVoices", 1},   {"angryVoice", 5}, {"countToTen", 5}};

// The tables are read by fixed line numbers, so a shorter one would leave a number without a line.
// A longer one is fine, except for the opening scene's, whose size must match exactly.
TEST(VoiceTableData, EveryTableHerFaceUsesIsThereWithTheLinesPickedByNumber) {
  auto voices = VoiceTable::Load(Asset(VoiceTable::kAssetPath));
  ASSERT_TRUE(voices);
  for (const auto& [name, needed] : kTablesNeeded) EXPECT_GE(voices->Table(name).size(), needed) << name;
  EXPECT_EQ(voices->Table("introVoices").size(), 40u) << "the opening scene walks exactly forty lines";
  EXPECT_TRUE(voices->lines.contains("fullLaugh"));
  EXPECT_TRUE(voices->lines.contains("notAllow"));
}

TEST(VoiceTableData, EveryLineHasChineseTextAnEnglishTranslationAndATimedClip) {
  auto voices = VoiceTable::Load(Asset(VoiceTable::kAssetPath));
  ASSERT_TRUE(voices);
  std::set<std::string> clipNames;
  // A failed ASSERT leaves only this lambda, so the remaining lines are still checked. The two
  // range checks on translationMap must come before it is used as an index, and the clip check
  // before the clip is read.
  const auto check = [&](const LipSyncVoice& line, const std::string& where) {
    EXPECT_FALSE(line.voiceline.empty()) << where;
    ASSERT_GE(line.translationMap, 0) << where;
    ASSERT_LT(line.translationMap, static_cast<int>(voices->english.size())) << where;
    EXPECT_FALSE(voices->english[static_cast<size_t>(line.translationMap)].empty()) << where;
    ASSERT_TRUE(line.clip) << where;
    EXPECT_GT(line.clip->length(), 0.0f) << where;
    // The set is shared by all tables and single lines, so a clip name may occur only once in the
    // whole file.
    EXPECT_TRUE(clipNames.insert(line.clip->name()).second) << where << " shares its clip name";
  };
  for (const auto& [name, table] : voices->tables)
    for (size_t i = 0; i < table.size(); ++i) check(table[i], name + "[" + std::to_string(i) + "]");
  for (const auto& [name, line] : voices->lines) check(line, name);
}

TEST(VoiceTableData, LinksAndBackgroundWordsPointAtLinesThatExistAndNoChainLoops) {
  auto voices = VoiceTable::Load(Asset(VoiceTable::kAssetPath));
  auto clips = SoundClipTable::Load(Asset(SoundClipTable::kAssetPath));
  ASSERT_TRUE(voices && clips);
  const auto& linked = voices->Table("linkedVoices");
  const size_t words = clips->List("wordsBackground").size();
  const auto check = [&](const LipSyncVoice& line, const std::string& where) {
    // Only the upper bound is tested, so a negative index, meaning no background word, passes.
    EXPECT_LT(line.indexBack, static_cast<int>(words)) << where;
    std::set<int> visited;
    // Follows the links through the linkedVoices table until a negative one ends the chain. The
    // range check in the body runs before the loop's step uses the index. A chain 2, 5, 2 fails at
    // the second 2, because that index is already in the visited set; without the set it would run
    // forever.
    for (int next = line.linkedVoice; next >= 0; next = linked[static_cast<size_t>(next)].linkedVoice) {
      ASSERT_LT(next, static_cast<int>(linked.size())) << where;
      ASSERT_TRUE(visited.insert(next).second) << where << " chains into a loop";
    }
  };
  for (const auto& [name, table] : voices->tables)
    for (size_t i = 0; i < table.size(); ++i) check(table[i], name + "[" + std::to_string(i) + "]");
}

TEST(VoiceTableData, TheFaceTakesEveryTableByItsName) {
  auto voices = VoiceTable::Load(Asset(VoiceTable::kAssetPath));
  ASSERT_TRUE(voices);
  yanderetest::FaceScene scene;
  // Capturing starts after the scene is built, so only what UseVoices reports is looked at.
  LogCapture log;
  scene.face->UseVoices(*voices);
  EXPECT_FALSE(log.Contains("has no"));
  EXPECT_EQ(scene.face->introVoices.size(), 40u);
  EXPECT_EQ(scene.face->angryVoice[1].voiceline, voices->Table("angryVoice")[1].voiceline);
  EXPECT_EQ(scene.face->notAllow.voiceline, voices->lines.at("notAllow").voiceline);
}

TEST(VoiceTableData, AFileWithABadLineIsRefusedWholeAndSaysWhere) {
  struct Case {
    const char* text;
    const char* logged;
  };
  // Each text has a single fault, so the logged place is certain. A length of 0 and an empty clip
  // name are refused with the same message as a missing one, and single lines are reported by name
  // where table lines carry an index.
  const Case cases[] = {
      {"not json", "not a voice table"},
      {R"({"tables": {"voices": {}}})", "voices: not a list"},
      {R"({"tables": {"voices": [{"voiceline": "a", "clip": "c"}]}})", "voices[0]: needs a \"length\""},
      {R"({"tables": {"voices": [{"voiceline": "a", "clip": "c", "length": 0}]}})", "voices[0]: needs a \"length\""},
      {R"({"tables": {"voices": [{"voiceline": "a", "length": 1}]}})", "voices[0]: needs a \"clip\""},
      {R"({"tables": {"voices": [{"voiceline": 3, "clip": "c", "length": 1}]}})", "voices[0]: needs a \"voiceline\""},
      {R"({"tables": {"sorry": [{"voiceline": "a", "clip": "c", "length": 1, "linkedVoice": "x"}]}})",
       "sorry[0]: a field has the wrong type"},
      {R"({"tables": {}, "lines": {"notAllow": {"voiceline": "a", "clip": "", "length": 1}}})",
       "line notAllow: needs a \"clip\""},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps an earlier case's message from satisfying a later one.
    LogCapture log;
    EXPECT_FALSE(VoiceTable::FromJson(c.text, "probe")) << c.text;
    EXPECT_TRUE(log.Contains(c.logged)) << c.text;
  }
}

TEST(SoundClipData, TheDirectorsClipFileHasEveryClipItPlays) {
  auto clips = SoundClipTable::Load(Asset(SoundClipTable::kAssetPath));
  ASSERT_TRUE(clips);
  yanderetest::FaceScene scene;
  LogCapture log;
  // One file serves both the director and her sounds, so both take their clips from the same
  // table.
  scene.director->UseClips(*clips);
  scene.sounds->UseClips(*clips);
  EXPECT_FALSE(log.Contains("has no"));
  // Three stabs and two slides are the numbers the random picks draw from; fewer would leave a
  // pick without a clip.
  EXPECT_GE(scene.director->stabbingSound.size(), 3u);
  EXPECT_GE(scene.director->tableSlide.size(), 2u);
  EXPECT_GE(scene.sounds->stepSounds.size(), YandereSounds::kStepClips);
  ASSERT_TRUE(scene.director->mainBackGroundSound);
  EXPECT_GT(scene.director->mainBackGroundSound->length(), 0.0f);
  // The music and danger sources are separate objects in the scene, and UseClips has to fill their
  // clips as well.
  EXPECT_TRUE(scene.music->clip);
  EXPECT_TRUE(scene.danger->clip);
}

TEST(SoundClipData, ABadClipRefusesTheTable) {
  LogCapture log;
  // The fear clip is complete, yet the one bad entry in glassSound makes the whole table fail. The
  // message names the source, the list and the index.
  EXPECT_FALSE(SoundClipTable::FromJson(R"({"clips": {"fear": {"clip": "f", "length": 1},
                                                      "glassSound": [{"clip": "g"}]}})",
                                        "probe"));
  EXPECT_TRUE(log.Contains("probe clip glassSound[0]: needs a \"length\""));
}

}  // namespace

namespace {

TEST(VoiceTableData, AFaceAndSoundsGivenNoLinesOrClipsReadTheGamesOwnFiles) {
  Engine engine;
  // The root is set before the components exist, because they read their files from it without any
  // call to UseVoices or UseClips.
  engine.System<Resources>().SetRoot(Asset(""));
  YandereFacialControl* face = nullptr;
  YandereSounds* steps = nullptr;
  SoundManager* director = nullptr;
  {
    // The components are created inside the scope and checked after it closes. No frame runs in
    // between, so the loading has to be part of their creation.
    Engine::BuildScope scope(engine);
    GameObject* her = engine.CreateGameObject("Kurune");
    her->AddComponent<LipSync>();
    face = her->AddComponent<YandereFacialControl>();
    steps = her->AddComponent<YandereSounds>();
    GameObject* sound = engine.CreateGameObject("SoundManager");
    sound->AddComponent<AudioSource>();
    director = sound->AddComponent<SoundManager>();
  }
  EXPECT_EQ(face->voices.size(), 21u) << "lines 0 to 20, the kidnap line last";
  EXPECT_FALSE(face->fullLaugh.voiceline.empty());
  EXPECT_GE(steps->stepSounds.size(), YandereSounds::kStepClips);
  EXPECT_TRUE(director->mainBackGroundSound);
  EXPECT_EQ(director->stabbingSound.size(), 3u);
}

}  // namespace
