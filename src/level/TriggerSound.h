#pragma once
// A sound waiting in a volume: the player walking in switches the volume off
// and plays the sound where it is. TriggerAnimSound also plays the animation
// on its own object.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class TriggerSound : public engine::Component {
 public:
  engine::AudioClipPtr m_Sound;

  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  /// The class's name, for the log line about a missing sound.
  virtual std::string Kind() const { return "TriggerSound"; }
  virtual void PlayOwnAnimation() {}
};

class TriggerAnimSound : public TriggerSound {
 protected:
  std::string Kind() const override { return "TriggerAnimSound"; }
  void PlayOwnAnimation() override;
};
