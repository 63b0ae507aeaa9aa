/*
 * These tests start voices on a Mixer and pull stereo blocks from it, comparing samples with gains
 * worked out by hand. Pull both mixes and moves the playheads on, so the number of frames pulled
 * is also the clock. Because the clips hold one constant level, where a voice has got to does not
 * affect the expected value until it ends.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Mixer.h"

using namespace engine;

namespace {

// A clip that holds one level, so what comes out shows the gain applied.
AudioClipPtr Level(float value, float seconds, int frequency = 100) {
  return AudioClip::FromSamples("level", std::vector<float>(static_cast<size_t>(seconds * frequency), value), 1,
                                frequency);
}

// Output is interleaved, left then right, so frame n starts at out[2 * n]. Each call also advances
// the mixer by frames / rate seconds, 0.01 s a frame at the default rate.
std::vector<float> PullFrames(Mixer& mixer, int frames, int rate = 100) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  mixer.Pull(out.data(), frames, rate);
  return out;
}

TEST(Mixer, MixesVoicesAtTheirVolumeTimesTheListenerVolume) {
  Mixer mixer;
  VoiceSettings half;
  half.volume = 0.5f;
  mixer.Start(Level(0.4f, 1.0f), half);
  mixer.Start(Level(0.2f, 1.0f), {});
  mixer.SetListener(Vec3::zero, 0.5f);
  std::vector<float> out = PullFrames(mixer, 10);
  // Both voices contribute 0.2, and the listener volume halves their sum to 0.2.
  EXPECT_NEAR(out[0], (0.4f * 0.5f + 0.2f) * 0.5f, 1e-6f);
  EXPECT_FLOAT_EQ(out[0], out[1]);  // a mono clip reaches both ears
}

TEST(Mixer, PullingSamplesMovesTheVoicesOnAndEndsThem) {
  Mixer mixer;
  VoiceSettings fast;
  fast.pitch = 2.0f;
  VoiceId voice = mixer.Start(Level(0.3f, 1.0f), fast);
  // 25 frames are 0.25 s, which at pitch 2 covers 0.5 s of the clip. The other half lasts 25
  // frames more, so in the next block frame 20 still sounds and frame 30 is silent.
  PullFrames(mixer, 25);
  EXPECT_NEAR(mixer.Position(voice), 0.5, 1e-9);
  std::vector<float> out = PullFrames(mixer, 50);
  EXPECT_FALSE(mixer.IsPlaying(voice));
  EXPECT_FLOAT_EQ(out[2 * 20], 0.3f);  // still sounding before its end
  EXPECT_FLOAT_EQ(out[2 * 30], 0.0f);  // silent after it
}

TEST(Mixer, PositionedSoundsFadeWithDistanceFromTheListener) {
  Mixer mixer;
  VoiceSettings far;
  far.spatial = true;
  far.position = Vector3{0, 0, 4};
  mixer.Start(Level(0.8f, 1.0f), far);
  // Gain falls as one over the distance: 0.8 / 4 = 0.2. At half a unit it is capped at full
  // volume, giving 0.8 and not 1.6.
  EXPECT_NEAR(PullFrames(mixer, 1)[0], 0.2f, 1e-6f);
  mixer.SetListener(Vector3{0, 0, 3.5f}, 1.0f);
  EXPECT_NEAR(PullFrames(mixer, 1)[0], 0.8f, 1e-6f);
}

TEST(Mixer, NothingStartsForAClipWithoutLength) {
  Mixer mixer;
  // Id 0 means no voice, so callers can test the result of Start for failure.
  EXPECT_EQ(mixer.Start(AudioClip::Silent("empty", 0.0f), {}), 0u);
  EXPECT_EQ(mixer.Start(nullptr, {}), 0u);
  EXPECT_FALSE(mixer.IsPlaying(0));
}

}  // namespace

namespace {

TEST(Mixer, APositionedSoundToOneSideIsSofterInTheFarEarAndTurningSwapsThem) {
  Mixer mixer;
  VoiceSettings right;
  right.spatial = true;
  right.position = Vector3{2, 0, 0};
  mixer.Start(Level(0.8f, 1.0f), right);
  std::vector<float> out = PullFrames(mixer, 1);
  // Distance 2 halves 0.8 to 0.4 for the right ear; the left ear gets 0.3 of that, 0.12. A half
  // turn puts the sound on the listener's left and swaps the two.
  EXPECT_NEAR(out[1], 0.4f, 1e-6f) << "the near ear hears it as distance alone says";
  EXPECT_NEAR(out[0], 0.4f * 0.3f, 1e-6f);
  mixer.SetListenerRotation(Quat::Euler(0, 180, 0));
  out = PullFrames(mixer, 1);
  EXPECT_NEAR(out[0], 0.4f, 1e-5f);
  EXPECT_NEAR(out[1], 0.4f * 0.3f, 1e-5f);
  mixer.SetListenerRotation(Quat::Euler(0, 90, 0));  // facing it
  out = PullFrames(mixer, 1);
  EXPECT_NEAR(out[0], out[1], 1e-5f);
}

TEST(Mixer, AVoiceTakesUpAClipOfTheSameLengthFromWhereItHasGot) {
  Mixer mixer;
  VoiceId voice = mixer.Start(AudioClip::Silent("timed", 1.0f), {});
  PullFrames(mixer, 40);
  AudioClipPtr sound = Level(0.3f, 1.0f);
  // The refusal must leave the voice as it was, since the next call still replaces its clip and
  // finds the position at 0.4 s.
  EXPECT_FALSE(mixer.ReplaceClip(voice, Level(0.3f, 2.0f))) << "another length would change when it ends";
  EXPECT_TRUE(mixer.ReplaceClip(voice, sound));
  EXPECT_EQ(mixer.ClipOf(voice), sound);
  EXPECT_NEAR(mixer.Position(voice), 0.4, 1e-9);
  EXPECT_FLOAT_EQ(PullFrames(mixer, 1)[0], 0.3f);
  EXPECT_FALSE(mixer.ReplaceClip(voice + 1, sound));
}

}  // namespace
