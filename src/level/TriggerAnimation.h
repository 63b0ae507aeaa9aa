#pragma once
// Walking into its volume the first time plays an animation and its sound.
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class TriggerAnimation : public engine::Component {
 public:
  engine::Ref<engine::Animation> AnimationObject;
  engine::AudioClipPtr AnimationSound;
  float Volume = 0.5f;
  bool isPlayed = false;

  void OnTriggerEnter(engine::Collider& other) override;
};
