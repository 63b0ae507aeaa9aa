// The SDL sound device, on SDL's dummy driver (no sound card needed).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/desktop/SdlAudio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/LipSync.h"
#include "engine/core/Engine.h"

namespace {

// Opens the SDL sound device on the dummy driver, with a fresh cache folder for each fixture test,
// and follows voices from start to end. A clip with samples plays as it is; one without starts as
// a voice that only keeps time while its sound is made in the background, and a later listener
// update or engine frame hands the sound over. The tests therefore wait with Get before they look
// at the voice. The mouth test pulls the mixed sound itself to move time on.
class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to be set before the device opens, as SDL picks its driver then; the 1 replaces a value
    // already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string pattern = (std::filesystem::temp_directory_path() / "kurune-device-XXXXXX").string();
    // mkdtemp writes the folder's real name over the six X's in place, so the same string serves
    // as the path afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    cacheFolder = pattern;
    std::string error;
    audio = app::SdlAudio::Open(error, cacheFolder);
    ASSERT_TRUE(audio) << error;
  }
  void TearDown() override {
    // The device goes before the folder it was given. After the mouth test this pointer is already
    // empty and the reset does nothing.
    audio.reset();
    std::filesystem::remove_all(cacheFolder);
  }

  std::filesystem::path cacheFolder;
  std::unique_ptr<app::SdlAudio> audio;
};

TEST_F(SdlAudioTest, PlaysTheMixersVoicesByTheDevicesClockNotTheEngines) {
  // 480000 samples in one channel at 48000 a second last ten seconds, so the 20 seconds advanced
  // below would end the voice if the engine's clock counted.
  auto clip = engine::AudioClip::FromSamples("beep", std::vector<float>(480000, 0.5f), 1, 48000);
  engine::VoiceId voice = audio->Start(clip, {});
  ASSERT_NE(voice, 0u);
  audio->Advance(20.0);
  EXPECT_TRUE(audio->IsPlaying(voice)) << "ten seconds of sound ended by the engine's clock";
  EXPECT_EQ(audio->ClipOf(voice), clip) << "a clip with samples plays as it is";
}

TEST_F(SdlAudioTest, AClipWithoutSamplesPlaysAsItsMadeSoundOfTheSameLength) {
  auto timed = engine::AudioClip::Silent("door_close", 0.8f);
  engine::VoiceId first = audio->Start(timed, {});
  ASSERT_NE(first, 0u);
  EXPECT_TRUE(audio->IsPlaying(first)) << "the voice keeps its time while its sound is made";
  // Waits for the background maker; the next frame's listener update hands it over.
  ASSERT_TRUE(audio->madeSounds().Get("door_close", 0.8f));
  audio->SetListener(engine::Vec3::zero, 1.0f);
  EXPECT_EQ(audio->waitingVoices(), 0);
  // The device's clock runs on meanwhile, so this 0.8 second voice may already be over; its clip
  // is checked only while it plays.
  if (audio->IsPlaying(first)) {
    ASSERT_TRUE(audio->ClipOf(first));
    EXPECT_TRUE(audio->ClipOf(first)->hasSamples());
  }
  engine::VoiceId second = audio->Start(timed, {});
  ASSERT_TRUE(audio->ClipOf(second));
  EXPECT_TRUE(audio->ClipOf(second)->hasSamples()) << "a sound already made plays at once";
  EXPECT_EQ(audio->ClipOf(second)->length(), 0.8f);
  // Two starts and one Get of the same name and length share one made sound.
  EXPECT_EQ(audio->madeSounds().counts().made, 1);
}

TEST_F(SdlAudioTest, SoundsPreparedAheadAreMadeOnce) {
  audio->Prepare({{"stab_1", 0.6f}, {"door_close", 0.8f}});
  // Get waits for a sound already ordered and does not order another, so the count below stays at
  // two.
  ASSERT_TRUE(audio->madeSounds().Get("door_close", 0.8f));
  ASSERT_TRUE(audio->madeSounds().Get("stab_1", 0.6f));
  EXPECT_EQ(audio->madeSounds().counts().made, 2);
}

TEST_F(SdlAudioTest, HerMouthMovesWithHerMadeVoiceLineAndClosesAfterIt) {
  engine::Engine game;
  // Taken before the move below, which leaves the fixture's pointer empty; the engine owns the
  // device from then on.
  app::SdlAudio& sound = *audio;
  game.System<engine::AudioSystem>().SetBackend(std::move(audio));
  auto* lips = game.CreateGameObject("Kurune")->AddComponent<engine::LipSync>();
  lips->Play(engine::AudioClip::Silent("kurune_voice_00", 2.0f));
  EXPECT_FLOAT_EQ(lips->mouthOpen(), 0.0f) << "her line is silent while its sound is made";
  ASSERT_TRUE(sound.madeSounds().Get("kurune_voice_00", 2.0f));
  game.Frame();  // hands the made sound to her voice
  // The test moves the voice on a video frame at a time (the dummy device only adds to that).
  std::vector<float> heard(2 * app::SdlAudio::kSampleRate / 30);
  std::vector<float> mouth;
  // Two seconds at 30 steps a second make about 60 rounds, fewer if the device takes some itself.
  // The limit of 200 ends the loop if the voice never does.
  while (lips->IsPlaying() && mouth.size() < 200) {
    mouth.push_back(lips->mouthOpen());
    sound.Pull(heard.data(), static_cast<int>(heard.size() / 2), app::SdlAudio::kSampleRate);
  }
  ASSERT_GT(mouth.size(), 10u);
  const auto [least, most] = std::minmax_element(mouth.begin(), mouth.end());
  EXPECT_GT(*most, 0.5f) << "she opens her mouth to speak";
  EXPECT_LT(*least, *most - 0.3f) << "and closes it between syllables";
  EXPECT_FALSE(lips->IsPlaying());
  EXPECT_FLOAT_EQ(lips->mouthOpen(), 0.0f);
}

TEST(SdlAudio, ADeviceThatCannotOpenIsReportedNotFatal) {
  // A plain test, since the fixture insists on a device that opens. The name stays in the
  // environment, but the fixture's SetUp sets its own again.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::string error;
  EXPECT_FALSE(app::SdlAudio::Open(error, {}));
  EXPECT_FALSE(error.empty());
}

}  // namespace
