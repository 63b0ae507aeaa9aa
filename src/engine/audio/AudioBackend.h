#pragma once
// What the audio module asks of whatever makes the sound. The null back end
// (headless runs, tests) only keeps time; the desktop front end mixes the same
// voices into an SDL2 device by pulling samples from the Mixer.
#include <cstdint>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"

namespace engine {

/// A playing sound; 0 is no sound.
using VoiceId = uint64_t;

struct VoiceSettings {
  float volume = 1.0f;  // 0..1
  /// Playback rate: 2 is an octave up and ends in half the time.
  float pitch = 1.0f;
  bool loop = false;
  /// Positioned sounds fade with distance from the listener.
  bool spatial = false;
  Vector3 position = Vec3::zero;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Starts `clip` from its beginning; 0 when there is nothing to play (no clip, zero length).
  virtual VoiceId Start(const AudioClipPtr& clip, const VoiceSettings& settings) = 0;
  virtual void Change(VoiceId voice, const VoiceSettings& settings) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  /// Started, not yet at its end, not stopped and not paused.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  /// Started, not yet at its end, not stopped, but paused.
  virtual bool IsPaused(VoiceId voice) const = 0;
  /// Seconds into the clip.
  virtual double Position(VoiceId voice) const = 0;
  /// How loud the voice sounds (root mean square, 0..1, before volume and
  /// distance) over the next `windowSeconds` of listening from where it has got
  /// to; nothing when this back end cannot tell (it plays no samples for it).
  virtual std::optional<float> Loudness(VoiceId, double /*windowSeconds*/) const { return std::nullopt; }
  /// Where the ears are, and the global volume (0..1).
  virtual void SetListener(const Vector3& position, float volume) = 0;
  /// Which way the ears face; a back end that cannot pan ignores it.
  virtual void SetListenerRotation(const Quaternion&) {}
  /// The engine clock moved on by `seconds` (unscaled). A device back end keeps
  /// its own time from the samples it played and may ignore this.
  virtual void Advance(double seconds) = 0;
};

}  // namespace engine
