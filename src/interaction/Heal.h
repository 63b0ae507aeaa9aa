#pragma once
// The kit's simple heal object: used where it lies, it heals through the
// player's health manager and is used up, unless the health manager is at its
// ceiling afterwards.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class HealthManager;

class Heal : public engine::Component {
 public:
  float HealAmout = 0.0f;
  engine::AudioClipPtr HealSound;
  /// The player's health manager, found before the first frame on the main camera's root.
  engine::Ref<HealthManager> hm;

  void Start() override;
  void UseObject();

  engine::MessageTable Messages() const override;
};
