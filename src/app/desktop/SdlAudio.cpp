/*
 * Plays the mixer's voices through SDL while three threads share the work. The game's thread
 * starts voices and queues the names of sounds to make, the maker thread empties that queue into
 * the cache, and the device's thread pulls mixed samples through Fill. Each SetListener call then
 * swaps finished sounds into the voices waiting for them.
 */
#include "app/desktop/SdlAudio.h"

#include <algorithm>

namespace app {

// The maker thread starts here and uses the queue at once; being declared last, it begins when the
// other members are built.
SdlAudio::SdlAudio(std::filesystem::path cacheFolder)
    : madeSounds_(std::move(cacheFolder)), maker_([this](std::stop_token stop) { MakeInBackground(stop); }) {}

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string& error, std::filesystem::path cacheFolder) {
  // Built before SDL starts because the callback needs its address. On a failed step the
  // unique_ptr destroys it, and the destructor undoes only what had begun.
  std::unique_ptr<SdlAudio> audio(new SdlAudio(std::move(cacheFolder)));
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
  // SDL opens a device paused; Fill is not called before this.
  SDL_PauseAudioDevice(audio->device_, 0);
  return audio;
}

SdlAudio::~SdlAudio() {
  // The device thread stops before the voices it reads go away.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

engine::VoiceId SdlAudio::Start(const engine::AudioClipPtr& clip, const engine::VoiceSettings& settings) {
  // Only a named clip with a length and no samples needs a made sound; the rest goes straight to
  // the mixer.
  if (!clip || clip->hasSamples() || clip->length() <= 0.0f) return Mixer::Start(clip, settings);
  if (engine::AudioClipPtr made = madeSounds_.Ready(clip->name(), clip->length())) return Mixer::Start(made, settings);
  const engine::VoiceId voice = Mixer::Start(clip, settings);
  NamedClip wanted{clip->name(), clip->length()};
  Request(wanted, true);
  waiting_.push_back({voice, std::move(wanted)});
  return voice;
}

std::optional<float> SdlAudio::Loudness(engine::VoiceId voice, double windowSeconds) const {
  return Mixer::Loudness(voice, windowSeconds).value_or(0.0f);
}

void SdlAudio::SetListener(const engine::Vector3& position, float volume) {
  Mixer::SetListener(position, volume);
  TakeUpMadeSounds();
}

void SdlAudio::TakeUpMadeSounds() {
  // Returning true drops the entry: either its sound was handed over or the voice no longer has a
  // clip.
  auto settled = [this](const Waiting& waiting) {
    if (engine::AudioClipPtr made = madeSounds_.Ready(waiting.clip.name, waiting.clip.length)) {
      ReplaceClip(waiting.voice, made);  // refused when the voice ended meanwhile
      return true;
    }
    return !ClipOf(waiting.voice);
  };
  waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), settled), waiting_.end());
}

void SdlAudio::Prepare(const std::vector<NamedClip>& clips) {
  for (const NamedClip& clip : clips) Request(clip, false);
}

// With A and B prepared, a voice that needs C makes the queue C, A, B. Among urgent requests the
// newest is made first.
void SdlAudio::Request(const NamedClip& clip, bool first) {
  {
    std::lock_guard lock(queueMutex_);
    if (first) {
      queue_.push_front(clip);
    } else {
      queue_.push_back(clip);
    }
  }
  wake_.notify_one();
}

void SdlAudio::MakeInBackground(std::stop_token stop) {
  while (true) {
    NamedClip next;
    {
      std::unique_lock lock(queueMutex_);
      // The wait gives false only when a stop is asked and the queue is empty, so names still
      // queued are made before the thread ends.
      if (!wake_.wait(lock, stop, [this] { return !queue_.empty(); })) return;
      next = std::move(queue_.front());
      queue_.pop_front();
    }
    // Made outside the lock, so Request does not wait for it. The result stays in the cache, where
    // Ready finds it.
    madeSounds_.Get(next.name, next.length);
  }
}

void SdlAudio::Fill(void* self, Uint8* stream, int bytes) {
  // A stereo frame is two floats, 8 bytes, so 8192 bytes are 1024 frames.
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  static_cast<SdlAudio*>(self)->Pull(reinterpret_cast<float*>(stream), frames, kSampleRate);
}

}  // namespace app
