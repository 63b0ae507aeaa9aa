/*
 * These tests run an engine frame by frame with one AudioSource on an object, then check both what
 * the source reports and what the null back end was asked to play. Durations are measured by
 * counting frames until isPlaying turns false, so most expected values are seconds times 60. Clips
 * are silent wherever only their length matters; the lip sync test builds one with real samples
 * because the mouth follows them.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/LipSync.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

struct AudioFixture : ::testing::Test {
  // Members initialise in declaration order, so the engine must come first: speaker and source are
  // made from it.
  Engine engine;
  GameObject* speaker = engine.CreateGameObject("SoundManager");
  AudioSource* source = speaker->AddComponent<AudioSource>();
  AudioClipPtr second = AudioClip::Silent("fear", 1.0f);

  // The cast is unchecked and relies on the engine having a NullAudioBackend; a test that installs
  // an unrelated back end must not call this.
  NullAudioBackend& played() { return static_cast<NullAudioBackend&>(engine.System<AudioSystem>().backend()); }
  /// Frames until the source stops reporting playing (at most `limit`).
  int FramesPlaying(int limit = 1000) {
    int frames = 0;
    // The limit ends the loop for a source that never stops, such as a looping one; the caller
    // then gets the limit itself.
    while (source->isPlaying() && frames < limit) {
      engine.Frame();
      ++frames;
    }
    return frames;
  }
};

struct PitchCase {
  float pitch;
  int frames;  // at 60 frames a second, for a clip of one second
};

class PlayingTime : public AudioFixture, public ::testing::WithParamInterface<PitchCase> {};

// A one-second clip at pitch 2 lasts half a second, or 30 frames. Pitch -1 still takes 60, so only
// the size of the pitch sets the duration. The tolerance of one covers the frame in which the end
// is noticed.
TEST_P(PlayingTime, ASourceReportsPlayingForClipLengthOverPitch) {
  source->clip = second;
  source->pitch = GetParam().pitch;
  source->Play();
  EXPECT_NEAR(FramesPlaying(), GetParam().frames, 1);
}

INSTANTIATE_TEST_SUITE_P(Pitches, PlayingTime,
                         ::testing::Values(PitchCase{1.0f, 60}, PitchCase{2.0f, 30}, PitchCase{0.5f, 120},
                                           PitchCase{-1.0f, 60}),
                         [](const ::testing::TestParamInfo<PitchCase>& param) {
                           // Named by index because test names may hold only letters, digits and
                           // underscores, which rules out a value like -1.0.
                           return "Pitch" + std::to_string(param.index);
                         });

TEST_F(AudioFixture, APitchChangeWhilePlayingTakesEffectFromThatFrame) {
  source->clip = second;
  source->Play();
  engine.RunFrames(30);
  source->pitch = 0.5f;  // the remaining half second now takes a whole one
  EXPECT_NEAR(FramesPlaying(), 60, 1);
}

TEST_F(AudioFixture, AOneShotDoesNotReplaceTheSourcesClip) {
  AudioClipPtr music = AudioClip::Silent("chase", 2.0f);
  source->clip = music;
  source->Play();
  engine.RunFrames(6);
  source->PlayOneShot(AudioClip::Silent("slice", 0.25f), 0.5f);
  EXPECT_EQ(source->clip, music);
  EXPECT_EQ(played().TimesPlayed("slice"), 1);
  EXPECT_FLOAT_EQ(played().played().back().settings.volume, 0.5f);
  // The 0.25 s slice is over after 15 of these 30 frames while the two-second clip goes on. With
  // the 6 frames before it, the clip stands at 36/60 = 0.6 s.
  engine.RunFrames(30);
  EXPECT_EQ(source->clip, music);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 36.0f / 60.0f, 0.02f);  // the clip was never restarted
}

TEST_F(AudioFixture, AOneShotAloneCountsAsPlayingUntilItEnds) {
  source->PlayOneShot(AudioClip::Silent("word", 0.5f));
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(FramesPlaying(), 30, 1);
}

TEST_F(AudioFixture, StopSilencesTheClipAndEveryOneShot) {
  source->clip = second;
  source->Play();
  source->PlayOneShot(AudioClip::Silent("laugh", 1.0f));
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(played().voiceCount(), 0);
}

TEST_F(AudioFixture, ALoopingClipPlaysOnUntilTheLoopIsTurnedOff) {
  source->clip = second;
  source->loop = true;
  source->Play();
  // After 3.5 s the one-second clip has wrapped three times and is halfway through its fourth
  // pass. Turning the loop off lets that pass finish, which takes about 30 more frames.
  engine.RunSeconds(3.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 0.03f);
  source->loop = false;
  EXPECT_NEAR(FramesPlaying(), 30, 2);
}

TEST_F(AudioFixture, PauseHoldsThePlaceAndUnPauseGoesOn) {
  source->clip = second;
  source->Play();
  engine.RunFrames(30);
  source->Pause();
  // Two seconds is longer than the whole clip, so a playhead that kept moving during the pause
  // would have nothing left to play afterwards.
  engine.RunFrames(120);
  EXPECT_FALSE(source->isPlaying());
  source->UnPause();
  EXPECT_NEAR(FramesPlaying(), 30, 1);
}

TEST_F(AudioFixture, SwitchedOffSourcesNeitherPlayNorKeepPlaying) {
  LogCapture log;
  source->clip = second;
  source->setEnabled(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log.Contains("AudioSource on SoundManager: Play on a source that is switched off"));
  source->setEnabled(true);
  source->Play();
  // Switching off the object, not just the component, must also stop a sound that is already
  // playing.
  speaker->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  // Cleared while the object is off, so the Play after reactivation finds no clip and logs that
  // instead of starting a sound.
  source->clip = nullptr;
  speaker->SetActive(true);
  source->Play();
  EXPECT_TRUE(log.Contains("AudioSource on SoundManager: Play without a clip"));
}

TEST_F(AudioFixture, ADestroyedSourceStopsItsSound) {
  source->clip = AudioClip::Silent("ambient", 10.0f);
  source->Play();
  engine.Destroy(speaker);
  // Destroy takes effect at the end of a frame, so one has to run before the voice is gone.
  engine.Frame();
  EXPECT_EQ(played().voiceCount(), 0);
}

TEST_F(AudioFixture, SoundsKeepRealTimeWhenTheGameIsPaused) {
  source->clip = second;
  source->Play();
  // With scaled time standing still, the clip can only end after its usual 60 frames if audio
  // advances by unscaled time.
  engine.time().setTimeScale(0.0f);
  EXPECT_NEAR(FramesPlaying(), 60, 1);
}

TEST_F(AudioFixture, PlayOnAwakeStartsTheClipWhenTheSourceComesOn) {
  GameObject* other = engine.CreateGameObject("ambience");
  // Switched off first, because a component added to an active object wakes at once, before clip
  // and playOnAwake could be set.
  other->SetActive(false);
  auto* ambience = other->AddComponent<AudioSource>();
  ambience->clip = second;
  ambience->playOnAwake = true;
  EXPECT_FALSE(ambience->isPlaying());
  other->SetActive(true);
  EXPECT_TRUE(ambience->isPlaying());
}

TEST_F(AudioFixture, PlayClipAtPointPlaysAPositionedSoundOwnedByNoSource) {
  AudioSource::PlayClipAtPoint(engine, AudioClip::Silent("LockedTry", 0.4f), {3, 0, 4}, 0.8f);
  ASSERT_EQ(played().TimesPlayed("LockedTry"), 1);
  const PlayedSound& sound = played().played().back();
  EXPECT_TRUE(sound.settings.spatial);
  EXPECT_EQ(sound.settings.position, (Vector3{3, 0, 4}));
  EXPECT_FLOAT_EQ(sound.settings.volume, 0.8f);
  EXPECT_EQ(played().voiceCount(), 1);
  // Half a second outlasts the 0.4 s clip, so its voice must have been released without any source
  // to stop it.
  engine.RunSeconds(0.5f);
  EXPECT_EQ(played().voiceCount(), 0);
}

TEST_F(AudioFixture, TheListenerVolumeIsClampedAndANonNumberIsRefused) {
  LogCapture log;
  AudioListener::setVolume(engine, 0.4f);
  EXPECT_FLOAT_EQ(AudioListener::volume(engine), 0.4f);
  AudioListener::setVolume(engine, 1.5f);
  EXPECT_FLOAT_EQ(AudioListener::volume(engine), 1.0f);
  AudioListener::setVolume(engine, -2.0f);
  EXPECT_FLOAT_EQ(AudioListener::volume(engine), 0.0f);
  AudioListener::setVolume(engine, std::nanf(""));
  // The refused value leaves the previous volume in place, which is the 0 that -2 was clamped to.
  EXPECT_FLOAT_EQ(AudioListener::volume(engine), 0.0f);
  EXPECT_TRUE(log.Contains("AudioListener volume is not a number"));
}

TEST_F(AudioFixture, LipSyncPlaysTheLineOnTheFaceAndReportsWhileItPlays) {
  GameObject* face = engine.CreateGameObject("face");
  auto* lipSync = face->AddComponent<LipSync>();
  // Only LipSync was added, so finding an AudioSource here shows that LipSync brings its own.
  ASSERT_TRUE(face->GetComponent<AudioSource>());
  // Loud for the first half second, then silence.
  std::vector<float> samples(1000, 0.0f);
  // 1000 mono samples at 1000 a second make one second, with the first 500 loud. At 0.7 s the line
  // is therefore still playing with the mouth shut, and at 1.05 s it has ended.
  std::fill(samples.begin(), samples.begin() + 500, 0.5f);
  lipSync->Play(AudioClip::FromSamples("voice_15", samples, 1, 1000));
  EXPECT_TRUE(lipSync->IsPlaying());
  EXPECT_FLOAT_EQ(lipSync->mouthOpen(), 1.0f);
  engine.RunSeconds(0.7f);
  EXPECT_TRUE(lipSync->IsPlaying());
  EXPECT_FLOAT_EQ(lipSync->mouthOpen(), 0.0f);
  engine.RunSeconds(0.35f);
  EXPECT_FALSE(lipSync->IsPlaying());

  lipSync->Play(AudioClip::Silent("voice_16", 5.0f));
  lipSync->Stop();
  EXPECT_FALSE(lipSync->IsPlaying());
}

}  // namespace
