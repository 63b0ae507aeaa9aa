#pragma once
// Plays clips from an object. What game code sets on the fields (volume, pitch,
// loop, mute) reaches the playing sound at the end of the frame. A source plays
// for the clip's length divided by its pitch; a one-shot plays beside the clip
// and leaves it alone. Disabling or deactivating the source silences it.
#include <optional>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1.0f;  // 0..1
  /// Playback rate, -3..3; the sound takes length / |pitch| seconds.
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
  /// 0 heard the same everywhere, 1 positioned at the object.
  float spatialBlend = 0.0f;
  /// Plays `clip` whenever the source comes on.
  bool playOnAwake = false;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Plays `clip` from its start (restarting it when it was playing).
  void Play();
  /// Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  /// Plays `shot` once at volume × `volumeScale`, beside the clip.
  void PlayOneShot(const AudioClipPtr& shot, float volumeScale = 1.0f);
  /// The clip or a one-shot is sounding (not paused).
  bool isPlaying() const;
  /// Seconds into the clip.
  float time() const;
  /// How loud the clip sounds where it is playing, over the next `windowSeconds`,
  /// as the back end hears it; nothing when the back end cannot tell.
  std::optional<float> Loudness(double windowSeconds) const;

  /// Plays `clip` once at a world position, owned by no source.
  static void PlayClipAtPoint(Engine& engine, const AudioClipPtr& clip, const Vector3& position, float volume = 1.0f);

  /// Hands the fields to the playing sounds (the audio system calls this).
  void SyncVoices();

 private:
  struct OneShot {
    VoiceId voice;
    float volumeScale;
  };
  AudioBackend& backend() const;
  VoiceSettings SettingsFor(float volumeScale) const;
  bool CanPlay(const char* operation) const;

  VoiceId main_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
