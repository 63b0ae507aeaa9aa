#pragma once
// Something the player uses once to set it moving: its clip plays at its
// speed, with its sound.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class InteractAnimation : public engine::Component {
 public:
  static constexpr float kAudioVolume = 0.75f;

  engine::Ref<engine::Animation> AnimationObject;
  /// The clip's name.
  std::string Animation;
  float animationSpeed = 1.0f;
  engine::AudioClipPtr AnimationAudio;
  bool isInteracted = false;

  engine::MessageTable Messages() const override;
  void Interact();
};
