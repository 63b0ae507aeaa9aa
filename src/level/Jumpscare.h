#pragma once
// A fright waiting in a room: the first time the player walks in, its
// animation plays, its sound sounds at the player's ear and the view shakes
// for a long while.
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "kit/ScareEffects.h"

class Jumpscare : public engine::Component {
 public:
  /// The kit's scare effects on the player; found before the first frame when the level leaves it empty.
  engine::Ref<kit::ScareEffects> effects;
  engine::Ref<engine::Animation> AnimationObject;
  engine::AudioClipPtr AnimationSound;
  float SoundVolume = 0.5f;
  /// Seconds the view shakes.
  float ScareLevelSec = 33.0f;
  bool isPlayed = false;

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
