#pragma once
// The sound of the desktop game: the audio module's mixer, pulled by an SDL
// audio device on the device's own thread, so the voices move on by the
// samples really played.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/audio/Mixer.h"

namespace app {

class SdlAudio : public engine::Mixer {
 public:
  static constexpr int kSampleRate = 48000;

  /// Null, with the reason in `error`, when there is no audio device.
  static std::unique_ptr<SdlAudio> Open(std::string& error);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  /// The device keeps the time; the engine's clock is not followed.
  void Advance(double) override {}

 private:
  SdlAudio() = default;
  static void Fill(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID device_ = 0;
  bool subsystemStarted_ = false;
};

}  // namespace app
