// How far the mouth opens: from the line's own samples, else from what the back
// end says it plays, else open while the line plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/LipSync.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

/// Keeps time like the headless back end and says how loud every voice is.
class LoudnessBackend : public NullAudioBackend {
 public:
  std::optional<float> answer;
  std::optional<float> Loudness(VoiceId, double) const override { return answer; }
};

/// A second of sound at `level` for the first half and silence after it.
AudioClipPtr HalfLoud(float level) {
  std::vector<float> samples(1000, 0.0f);
  std::fill(samples.begin(), samples.begin() + 500, level);
  return AudioClip::FromSamples("voice_15", samples, 1, 1000);
}

struct LipSyncFixture : ::testing::Test {
  Engine engine;
  LoudnessBackend* backend = nullptr;
  LipSync* lips = nullptr;

  void SetUp() override {
    auto made = std::make_unique<LoudnessBackend>();
    backend = made.get();
    engine.System<AudioSystem>().SetBackend(std::move(made));
    lips = engine.CreateGameObject("face")->AddComponent<LipSync>();
  }
};

struct LoudnessCase {
  float loudness;
  float mouth;
};

class MouthFollowsTheBackEnd : public LipSyncFixture, public ::testing::WithParamInterface<LoudnessCase> {};

TEST_P(MouthFollowsTheBackEnd, ALineWithoutSamplesOpensTheMouthAsLoudAsTheBackEndPlaysIt) {
  backend->answer = GetParam().loudness;
  lips->Play(AudioClip::Silent("voice_16", 1.0f));
  EXPECT_FLOAT_EQ(lips->mouthOpen(), GetParam().mouth);
}

// A quarter of full scale counts as wide open.
INSTANTIATE_TEST_SUITE_P(Levels, MouthFollowsTheBackEnd,
                         ::testing::Values(LoudnessCase{0.0f, 0.0f}, LoudnessCase{0.125f, 0.5f},
                                           LoudnessCase{0.25f, 1.0f}, LoudnessCase{0.9f, 1.0f}),
                         [](const ::testing::TestParamInfo<LoudnessCase>& param) {
                           return "Level" + std::to_string(param.index);
                         });

TEST_F(LipSyncFixture, TheLinesOwnSamplesWinOverTheBackEnd) {
  backend->answer = 0.0f;
  lips->Play(HalfLoud(0.5f));
  EXPECT_FLOAT_EQ(lips->mouthOpen(), 1.0f);
  backend->answer = 0.25f;
  engine.RunSeconds(0.7f);
  EXPECT_FLOAT_EQ(lips->mouthOpen(), 0.0f) << "the clip is silent here, whatever the back end says";
}

TEST_F(LipSyncFixture, WhenNothingTellsTheMouthIsOpenWhileTheLinePlaysAndClosedAfter) {
  lips->Play(AudioClip::Silent("voice_17", 0.5f));
  EXPECT_FLOAT_EQ(lips->mouthOpen(), 1.0f);
  engine.RunSeconds(0.6f);
  EXPECT_FALSE(lips->IsPlaying());
  EXPECT_FLOAT_EQ(lips->mouthOpen(), 0.0f);
}

TEST(MixerLoudness, IsTheVoicesSamplesAtItsPlayheadAndNothingForAClipWithout) {
  Mixer mixer;
  VoiceId voice = mixer.Start(HalfLoud(0.5f), {});
  EXPECT_FLOAT_EQ(mixer.Loudness(voice, 0.1).value_or(-1.0f), 0.5f);
  mixer.Advance(0.45);
  EXPECT_NEAR(mixer.Loudness(voice, 0.1).value_or(-1.0f), 0.5f * std::sqrt(0.5f), 1e-4f) << "half the window is loud";
  mixer.SetPaused(voice, true);
  EXPECT_FLOAT_EQ(mixer.Loudness(voice, 0.1).value_or(-1.0f), 0.0f) << "a paused voice is silent";
  mixer.SetPaused(voice, false);
  mixer.Advance(0.1);
  EXPECT_FLOAT_EQ(mixer.Loudness(voice, 0.1).value_or(-1.0f), 0.0f);

  VoiceSettings fast;
  fast.pitch = 2.0f;  // the window hears twice as much of the clip
  VoiceId twice = mixer.Start(HalfLoud(0.5f), fast);
  mixer.Advance(0.2);  // 0.4 s into the clip
  EXPECT_NEAR(mixer.Loudness(twice, 0.1).value_or(-1.0f), 0.5f * std::sqrt(0.5f), 1e-4f);

  EXPECT_FALSE(mixer.Loudness(mixer.Start(AudioClip::Silent("voice_16", 1.0f), {}), 0.1));
  EXPECT_FALSE(mixer.Loudness(12345, 0.1)) << "no such voice";
}

}  // namespace
