#include "app/desktop/SdlAudio.h"

namespace app {

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string& error) {
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  audio->subsystemStarted_ = true;
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudio::Fill;
  want.userdata = audio.get();
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to whatever the device wants.
  audio->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (audio->device_ == 0) {
    error = SDL_GetError();
    return nullptr;
  }
  SDL_PauseAudioDevice(audio->device_, 0);
  return audio;
}

SdlAudio::~SdlAudio() {
  // The device thread stops before the voices it reads go away.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Fill(void* self, Uint8* stream, int bytes) {
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  static_cast<SdlAudio*>(self)->Pull(reinterpret_cast<float*>(stream), frames, kSampleRate);
}

}  // namespace app
