// The SDL sound device, on SDL's dummy driver (no sound card needed).
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/desktop/SdlAudio.h"

TEST(SdlAudio, PlaysTheMixersVoicesByTheDevicesClockNotTheEngines) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto audio = app::SdlAudio::Open(error);
  ASSERT_TRUE(audio) << error;
  auto clip = engine::AudioClip::FromSamples("beep", std::vector<float>(480000, 0.5f), 1, 48000);
  engine::VoiceId voice = audio->Start(clip, {});
  ASSERT_NE(voice, 0u);
  audio->Advance(20.0);
  EXPECT_TRUE(audio->IsPlaying(voice)) << "ten seconds of sound ended by the engine's clock";
}

TEST(SdlAudio, ADeviceThatCannotOpenIsReportedNotFatal) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::string error;
  EXPECT_FALSE(app::SdlAudio::Open(error));
  EXPECT_FALSE(error.empty());
}
