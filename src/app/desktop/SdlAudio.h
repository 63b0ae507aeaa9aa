#pragma once
// The sound of the desktop game: the audio module's mixer, pulled by an SDL
// audio device on the device's own thread, so the voices move on by the
// samples really played.
//
// The game's clips are names and lengths only; here a clip without samples
// plays as the sound made for its name (ClipSynth.h), of the same length, so
// everything the game times stays as it was. Sounds are made (or read from the
// cache folder) on a thread of their own: a clip whose sound is not ready yet
// starts silent, keeping its time, and takes up its sound from where it has got
// to as soon as it is ready (checked every frame, when the listener moves).
#include <SDL.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/desktop/ClipSynthCache.h"
#include "app/desktop/ClipSynthList.h"
#include "engine/audio/Mixer.h"

namespace app {

class SdlAudio : public engine::Mixer {
 public:
  static constexpr int kSampleRate = 48000;

  /// Null, with the reason in `error`, when there is no audio device. Made
  /// sounds are kept in `cacheFolder` between runs (empty: made every run).
  static std::unique_ptr<SdlAudio> Open(std::string& error,
                                        std::filesystem::path cacheFolder = ClipSynthCache::DefaultFolder());
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  engine::VoiceId Start(const engine::AudioClipPtr& clip, const engine::VoiceSettings& settings) override;
  void SetListener(const engine::Vector3& position, float volume) override;
  /// The device keeps the time; the engine's clock is not followed.
  void Advance(double) override {}
  /// Every voice here is heard from samples, so this always tells: a voice
  /// whose sound is still being made is silent, 0.
  std::optional<float> Loudness(engine::VoiceId voice, double windowSeconds) const override;

  /// Makes these sounds ahead, in the background, after any the game is waiting for.
  void Prepare(const std::vector<NamedClip>& clips);
  ClipSynthCache& madeSounds() { return madeSounds_; }
  /// Voices still playing silent while their sound is made.
  int waitingVoices() const { return static_cast<int>(waiting_.size()); }

 private:
  explicit SdlAudio(std::filesystem::path cacheFolder);
  static void Fill(void* self, Uint8* stream, int bytes);
  void MakeInBackground(std::stop_token stop);
  void Request(const NamedClip& clip, bool first);
  /// Gives waiting voices the sounds that are ready, and forgets those that ended.
  void TakeUpMadeSounds();

  struct Waiting {
    engine::VoiceId voice;
    NamedClip clip;
  };

  SDL_AudioDeviceID device_ = 0;
  bool subsystemStarted_ = false;
  ClipSynthCache madeSounds_;
  std::vector<Waiting> waiting_;  // the game's thread only
  std::mutex queueMutex_;
  std::condition_variable_any wake_;
  std::deque<NamedClip> queue_;
  std::jthread maker_;  // last: it stops before what it uses goes away
};

}  // namespace app
