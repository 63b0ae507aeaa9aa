#pragma once
// A sound the player switches: a radio, a tap. `Once` starts it unless it is
// already playing; `Switch` clicks and turns it on or off.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class InteractAudio : public engine::Component {
 public:
  enum class AudioType { Once = 0, Switch = 1 };

  engine::Ref<engine::AudioSource> audioS;
  AudioType audioType = AudioType::Once;
  engine::AudioClipPtr switchSound;
  float switchVolume = 1.0f;
  bool isPlaying = false;

  engine::MessageTable Messages() const override;
  void UseObject();

 private:
  void Switch(engine::AudioSource& source);
};
