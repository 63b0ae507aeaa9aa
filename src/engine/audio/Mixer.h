#pragma once
// The voices that are playing, how far each has got, and how they sound
// together. Time moves either by the engine clock (Advance) or by the samples a
// device pulls (Pull, from the device's own thread); every call takes the lock.
#include <array>
#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class Mixer : public AudioBackend {
 public:
  VoiceId Start(const AudioClipPtr& clip, const VoiceSettings& settings) override;
  void Change(VoiceId voice, const VoiceSettings& settings) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  bool IsPlaying(VoiceId voice) const override;
  bool IsPaused(VoiceId voice) const override;
  double Position(VoiceId voice) const override;
  /// From the voice's samples; nothing for a clip without them. Paused is silent.
  std::optional<float> Loudness(VoiceId voice, double windowSeconds) const override;
  void SetListener(const Vector3& position, float volume) override;
  void SetListenerRotation(const Quaternion& rotation) override;
  void Advance(double seconds) override;

  /// Plays `clip` in place of the voice's clip from where the voice has got to;
  /// refused (false) unless the voice is there and the clips are the same length.
  bool ReplaceClip(VoiceId voice, const AudioClipPtr& clip);
  /// The clip a voice plays; null when the voice is not there.
  AudioClipPtr ClipOf(VoiceId voice) const;

  /// Mixes the next `frames` stereo frames at `sampleRate` into `out` (interleaved
  /// left/right, -1..1) and moves every voice on by that much time.
  void Pull(float* out, int frames, int sampleRate);
  int voiceCount() const;

 private:
  struct Voice {
    VoiceId id;
    AudioClipPtr clip;
    VoiceSettings settings;
    double position = 0.0;  // seconds into the clip
    bool paused = false;
  };
  float GainOf(const Voice& voice) const;
  /// The left and right ear's share of a voice (a positioned sound to one side is softer in the far ear).
  std::array<float, 2> EarsOf(const Voice& voice) const;
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  /// Moves the voices on; those past their end (and not looping) are removed.
  void MoveOn(double seconds);
  void MixVoice(const Voice& voice, float* out, int frames, int sampleRate) const;

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  Vector3 listenerPosition_ = Vec3::zero;
  Quaternion listenerRotation_ = Quat::identity;
  float listenerVolume_ = 1.0f;
};

}  // namespace engine
