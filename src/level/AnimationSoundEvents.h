#pragma once
// Sounds on an animation's events: an event names a sound entry, which plays
// every time or only the first time, on the object's own source or, without
// one, where the object is.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class AnimationSoundEvents : public engine::Component {
 public:
  enum class SoundMode { Default = 0, Once = 1 };
  struct events {
    std::string eventName;
    engine::AudioClipPtr eventSound;
    SoundMode playMode = SoundMode::Default;
    bool isPlayed = false;
  };

  float soundVolume = 0.75f;
  std::vector<events> SoundEvents;
  /// Its own audio source; found on the same object when the level leaves it empty.
  engine::Ref<engine::AudioSource> Audio;

  void Awake() override;
  engine::MessageTable Messages() const override;
  void EventPlaySound(const std::string& SoundEvent);

 private:
  void Play(const engine::AudioClipPtr& sound);
};
