#pragma once
// Speaks a voice clip on a face: the clip plays on the face's audio source
// (added when the object has none) and the mouth opens with the loudness of the
// clip where it is playing.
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
  /// How far the mouth is open, 0..1: the clip's loudness at the playhead, or
  /// fully open while a clip without samples plays.
  float mouthOpen() const;

 private:
  AudioSource* Source(const char* operation) const;
};

}  // namespace engine
