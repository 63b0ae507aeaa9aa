// The sounds made for the game's clips: every clip it names, the families, the
// loops, and the cache that keeps them between runs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/desktop/ClipSynth.h"
#include "app/desktop/ClipSynthCache.h"
#include "app/desktop/ClipSynthList.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace {

using app::ClipFamily;
using app::Surface;

// Read from the assets themselves, so a clip added there is tested without a change here.
std::vector<app::NamedClip> GameClips() { return app::ClipsNamedIn(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets"); }

// Root mean square of the samples from `from` up to but not including `to`. The default end is cut
// to the sound's length, and an empty range gives 0 instead of dividing by zero.
double Rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  to = std::min(to, s.size());
  double sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

/// How bright a sound is: the loudness of its sample-to-sample change against
/// its loudness (about 2 pi times its mean frequency over the sample rate).
double Brightness(const std::vector<float>& s) {
  // The first entry stays 0, as the first sample has none before it. For 1, -1, 1, -1 the changes
  // are 0, -2, 2, -2 and the result is about 1.73; a slow wave gives a value near 0. The sound
  // must not be silent, or this divides by zero.
  std::vector<float> change(s.size());
  for (size_t i = 1; i < s.size(); ++i) change[i] = s[i] - s[i - 1];
  return Rms(change) / Rms(s);
}

/// Share of the energy in the first `fraction` of the sound.
double EnergyIn(const std::vector<float>& s, double fraction) {
  // A squared Rms times its number of samples is the sum of the squares. For 1, 1, 0, 0 and a
  // fraction of 0.5 that is 2 over 2, so 1: all the energy is in the first half. An even sound
  // gives about the fraction itself.
  const auto split = static_cast<size_t>(static_cast<double>(s.size()) * fraction);
  const double head = Rms(s, 0, split), all = Rms(s);
  return head * head * static_cast<double>(split) / (all * all * static_cast<double>(s.size()));
}

TEST(ClipSynth, EveryClipTheGameNamesSoundsForExactlyItsLengthWithinFullScale) {
  const std::vector<app::NamedClip> clips = GameClips();
  ASSERT_GT(clips.size(), 100u) << "the sound director's table and her voice tables";
  for (const app::NamedClip& clip : clips) {
    SCOPED_TRACE(clip.name);
    // Fallback is what an unknown name gets, so a new clip in the assets fails here until its name
    // is recognised.
    EXPECT_NE(app::RecipeFor(clip.name).family, ClipFamily::Fallback) << "a clip of the game with no recipe of its own";
    const std::vector<float> samples = app::MakeClipSamples(clip.name, clip.length);
    ASSERT_EQ(static_cast<int>(samples.size()), static_cast<int>(std::lround(clip.length * app::kClipSampleRate)));
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float x) { return std::fabs(x) <= 1.0f; }));
    EXPECT_GT(Rms(samples), 0.01) << "silent";
  }
}

TEST(ClipSynth, TheSameNameMakesTheSameSoundAndAnotherNameAnother) {
  // The comparison is sample for sample. The cache tests lean on this, as they make a sound again
  // and expect the very same one.
  EXPECT_EQ(app::MakeClipSamples("stab_1", 0.6f), app::MakeClipSamples("stab_1", 0.6f));
  EXPECT_NE(app::MakeClipSamples("stab_1", 0.6f), app::MakeClipSamples("stab_2", 0.6f));
  EXPECT_TRUE(app::MakeClipSamples("door_close", 0.0f).empty());
}

TEST(ClipSynth, NamesAreReadAsTheirFamilyAndFloor) {
  struct Case {
    const char* name;
    ClipFamily family;
    Surface surface;
    bool loop;
  };
  // Some names hold words of two families, and the table fixes which wins: words_whisper_steps is
  // a whisper and not a footstep, and kurune_angry_door is a slam and not a voice. Tile is the
  // surface wherever no other floor is named, and ambient_opening_dread loops without the word
  // loop in its name.
  const Case cases[] = {
      {"glass_step_1", ClipFamily::Footstep, Surface::Glass, false},
      {"footstep_wood_2", ClipFamily::Footstep, Surface::Wood, false},
      {"kurune_step_1", ClipFamily::Footstep, Surface::Tile, false},
      {"words_whisper_steps", ClipFamily::Whisper, Surface::Tile, false},
      {"ambient_opening_dread", ClipFamily::Drone, Surface::Tile, true},
      {"music_chase_loop", ClipFamily::Music, Surface::Tile, true},
      {"menu_lullaby_loop", ClipFamily::Lullaby, Surface::Tile, true},
      {"danger_heartbeat_loop", ClipFamily::Heartbeat, Surface::Tile, true},
      {"door_locked_rattle", ClipFamily::LockRattle, Surface::Tile, false},
      {"door_unlock", ClipFamily::Unlock, Surface::Tile, false},
      {"kurune_angry_door", ClipFamily::DoorSlam, Surface::Tile, false},
      {"kurune_voice_03", ClipFamily::Voice, Surface::Tile, false},
      {"kurune_laugh_00", ClipFamily::Laugh, Surface::Tile, false},
      {"player_neck_stabbed", ClipFamily::Stab, Surface::Tile, false},
      {"fear_sting", ClipFamily::Dread, Surface::Tile, false},
      {"pistol_shot", ClipFamily::Gunshot, Surface::Tile, false},
      {"pistol_reload", ClipFamily::Reload, Surface::Tile, false},
      {"pistol_dry_click", ClipFamily::Switch, Surface::Tile, false},
      {"a_sound_nobody_named", ClipFamily::Fallback, Surface::Tile, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const app::ClipRecipe recipe = app::RecipeFor(c.name);
    EXPECT_EQ(recipe.family, c.family);
    EXPECT_EQ(recipe.surface, c.surface);
    EXPECT_EQ(recipe.loop, c.loop);
  }
}

TEST(ClipSynth, AStepIsAShortHitTheDroneIsLowAndTheUnknownIsQuiet) {
  const std::vector<float> step = app::MakeClipSamples("kurune_step_1", 0.35f);
  const std::vector<float> drone = app::MakeClipSamples("ambient_school_night", 20.0f);
  const std::vector<float> glass = app::MakeClipSamples("glass_step_1", 0.4f);
  const std::vector<float> unknown = app::MakeClipSamples("a_sound_nobody_named", 1.0f);
  EXPECT_GT(EnergyIn(step, 0.3), 0.8) << "a step is over almost as soon as it lands";
  // A perfectly even sound would have 0.3 of its energy in the first 0.3 of its length, so 0.4
  // leaves a little room for swells.
  EXPECT_LT(EnergyIn(drone, 0.3), 0.4) << "the drone goes on evenly";
  EXPECT_LT(Brightness(drone) * 4.0, Brightness(step));
  EXPECT_LT(Brightness(step), Brightness(glass)) << "glass crunches higher than tiles";
  const float loudestUnknown = *std::max_element(unknown.begin(), unknown.end());
  EXPECT_LE(loudestUnknown, 0.15f);
}

TEST(ClipSynth, AShotCracksAtOnceAndAReloadIsClicksSpreadOverItsLength) {
  const std::vector<float> shot = app::MakeClipSamples("pistol_shot", 0.9f);
  const std::vector<float> reload = app::MakeClipSamples("pistol_reload", 1.4f);
  EXPECT_GT(EnergyIn(shot, 0.2), 0.8) << "the blast is over early; only its echo follows";
  // Compared by size without sign, since the peak of a wave may well be a negative sample.
  const auto loudest = std::max_element(shot.begin(), shot.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); });
  EXPECT_GT(std::fabs(*loudest), 0.9f) << "the loudest thing the player makes";
  EXPECT_LT(EnergyIn(reload, 0.3), 0.7) << "the magazine and the slide come later in the clip";
}

TEST(ClipSynth, HerLinesSpeakAcrossTheirWholeLengthInSyllables) {
  const std::vector<float> line = app::MakeClipSamples("kurune_voice_04", 3.5f);
  // Loudness over 50 ms windows: speech comes and goes, and it lasts to near the end.
  const size_t window = app::kClipSampleRate / 20;
  std::vector<double> loudness;
  // 3.5 seconds make 70 windows of 50 ms; a piece at the end shorter than a window is left out.
  for (size_t at = 0; at + window <= line.size(); at += window) loudness.push_back(Rms(line, at, at + window));
  const double loudest = *std::max_element(loudness.begin(), loudness.end());
  size_t lastSounding = 0;
  int quietGaps = 0;
  for (size_t i = 0; i < loudness.size(); ++i) {
    if (loudness[i] > 0.3 * loudest) lastSounding = i;
    // Counts only the step from sounding to quiet, so a long pause is one gap however many windows
    // it fills. The limits are shares of the loudest window, which keeps the test free of the
    // clip's overall volume.
    if (i > 0 && loudness[i] < 0.2 * loudest && loudness[i - 1] >= 0.2 * loudest) ++quietGaps;
  }
  // An index times 0.05 is the start of that window in seconds, so the last sounding one must
  // begin at about 2.9 seconds or later.
  EXPECT_GE(static_cast<double>(lastSounding) * 0.05, 3.5 - 0.6) << "the voice stops well before its subtitle";
  EXPECT_GE(quietGaps, 3) << "no syllables";
}

TEST(ClipSynth, LoopsMeetThemselvesWithoutASeam) {
  for (auto [name, length] : {std::pair{"music_chase_loop", 9.6f}, std::pair{"ambient_never_fear", 12.0f},
                              std::pair{"danger_heartbeat_loop", 8.0f},
                              std::pair{"menu_lullaby_loop", 40.0f}}) {
    SCOPED_TRACE(name);
    const std::vector<float> s = app::MakeClipSamples(name, length);
    float largestStep = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    // When a loop comes round, the last sample is followed by the first. That jump is held to the
    // largest one between neighbours inside the sound, so it cannot stand out as a click.
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep) << "the seam jumps more than the sound ever does";
  }
}

// Gives each test an empty folder of its own and removes it afterwards, so no test finds sounds
// cached by another.
class ClipSynthCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kurune-sounds-XXXXXX").string();
    // mkdtemp writes the name it chose over the XXXXXX, so it needs the string's own writable
    // characters, and the folder is taken from the string only afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::filesystem::path folder;
};

TEST_F(ClipSynthCacheTest, ASoundIsMadeOnceAndReadBackOnTheNextStart) {
  app::ClipSynthCache firstRun(folder);
  engine::AudioClipPtr made = firstRun.Get("door_close", 0.8f);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->length(), 0.8f);
  EXPECT_EQ(made->frequency(), app::kClipSampleRate);
  // The same pointer, not just equal samples: within a run the clip is kept and shared.
  EXPECT_EQ(firstRun.Get("door_close", 0.8f), made) << "made twice in one run";
  EXPECT_EQ(firstRun.counts().made, 1);
  EXPECT_TRUE(std::filesystem::exists(firstRun.FileFor("door_close", 0.8f)));
  // The length is part of what names the file, so a clip whose length changes is not served its
  // old sound.
  EXPECT_NE(firstRun.FileFor("door_close", 0.8f), firstRun.FileFor("door_close", 0.9f));

  // A second cache on the same folder stands for the next start of the program: it shares the
  // files with the first but not the clips held in memory.
  app::ClipSynthCache nextRun(folder);
  // The file is already on disk, yet Ready gives nothing: it answers only for clips that Get has
  // brought in.
  EXPECT_FALSE(nextRun.Ready("door_close", 0.8f)) << "nothing is ready before it is asked for";
  engine::AudioClipPtr read = nextRun.Get("door_close", 0.8f);
  EXPECT_EQ(nextRun.counts().read, 1);
  EXPECT_EQ(nextRun.counts().made, 0);
  EXPECT_EQ(read->samples(), made->samples());
  EXPECT_EQ(nextRun.Ready("door_close", 0.8f), read);
  EXPECT_FALSE(nextRun.Get("door_close", 0.0f));
}

TEST_F(ClipSynthCacheTest, ADamagedCacheFileIsMadeAgainAndRewritten) {
  const std::string name = "stab_2";
  const float length = 0.7f;
  const std::filesystem::path file = app::ClipSynthCache(folder).FileFor(name, length);
  const std::string good = app::EncodeClipFile(app::MakeClipSamples(name, length));
  std::string flipped = good;
  // Flips a single bit and keeps the size, so the damage cannot be told from the file's length.
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x10);
  for (const std::string& damage : {good.substr(0, good.size() - 100), flipped, std::string("not a sound")}) {
    ASSERT_TRUE(engine::WriteFileAtomic(file, damage));
    engine::LogCapture log;
    // A new cache for each kind of damage. One that had already served the clip would hand back
    // the one it holds, and its counts would not start at 0.
    app::ClipSynthCache cache(folder);
    engine::AudioClipPtr clip = cache.Get(name, length);
    EXPECT_EQ(cache.counts().remade, 1);
    EXPECT_TRUE(log.Contains("damaged"));
    EXPECT_EQ(clip->samples(), app::MakeClipSamples(name, length));
    // Byte for byte the file a clean start would have written, so the next run can read it.
    EXPECT_EQ(engine::ReadFile(file), good) << "the damaged file was not replaced";
  }
}

TEST(ClipSynthFile, DecodesWhatItEncodesAndNothingOfAnotherLength) {
  const std::vector<float> samples = {0.0f, 0.5f, -1.0f, 0.25f};
  const std::string bytes = app::EncodeClipFile(samples);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(app::DecodeClipFile(bytes, 4), samples);
  // The caller says how many samples it expects, and a sound file that is whole but holds another
  // number is refused.
  EXPECT_FALSE(app::DecodeClipFile(bytes, 5));
}

}  // namespace

namespace {

// door_close is named twice, once in an object and once inside an array, and is listed once. The
// broken file costs only its own clips: it is named in the log and the others are still returned.
TEST_F(ClipSynthCacheTest, TheClipListTakesEveryNamedClipOnceAndSkipsAFileThatDoesNotParse) {
  std::filesystem::create_directories(folder / "audio");
  std::filesystem::create_directories(folder / "voice");
  ASSERT_TRUE(engine::WriteFileAtomic(folder / "audio" / "Sounds.json",
                                      R"({"clips": {"a": {"clip": "door_close", "length": 0.8},
                                          "b": [{"clip": "stab_1", "length": 0.6}, {"clip": "door_close", "length": 0.8}]}})"));
  ASSERT_TRUE(engine::WriteFileAtomic(folder / "voice" / "Broken.json", "{\"lines\": ["));
  engine::LogCapture log;
  const std::vector<app::NamedClip> clips = app::ClipsNamedIn(folder);
  // Asserted before the entries are read, since indexing a shorter list would be undefined.
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips[0].name, "door_close");
  EXPECT_EQ(clips[1].name, "stab_1");
  EXPECT_FLOAT_EQ(clips[1].length, 0.6f);
  EXPECT_TRUE(log.Contains("Broken.json"));
}

}  // namespace
