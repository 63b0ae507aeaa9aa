#pragma once
// Speaks a voice clip on a face: the clip plays on the face's audio source
// (added when the object has none) and the mouth opens with the loudness of the
// clip where it is playing: from the clip's samples, or, for a clip that is only
// a name and a length, from the sound the audio back end plays for it.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource;

class LipSync : public Component {
 public:
  /// Where the voice plays; found or added on Awake when not set.
  Ref<AudioSource> source;

  void Awake() override;

  void Play(const AudioClipPtr& clip);
  void Stop();
  bool IsPlaying() const;
  /// How far the mouth is open, 0..1: the loudness at the playhead of the clip's
  /// samples or of the back end's sound for it; fully open while a clip plays
  /// whose loudness nothing can tell (headless runs).
  float mouthOpen() const;

 private:
  AudioSource* Source(const char* operation) const;
};

}  // namespace engine
