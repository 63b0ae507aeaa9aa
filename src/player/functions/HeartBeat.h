#pragma once
// The heart beside the health number on the HUD: its clip beats faster as the
// number falls. `heartBeatSpeeds` runs from the highest health down; every
// entry at or above the shown health sets the speed, so the lowest one wins.
// At or above the first entry's health the heart beats at `beatSpeed`.
//
// A health text that is not a whole number is reported once per text and the
// beat stays as it was.
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class HeartBeat : public engine::Component {
 public:
  struct HeartBeatSpeed {
    int health = 0;
    float speed = 1.0f;
  };

  engine::Ref<engine::Animation> m_animation;
  std::string heartAnimation;
  engine::Ref<engine::Text> healthText;
  float beatSpeed = 1.0f;
  /// In descending order of health.
  std::vector<HeartBeatSpeed> heartBeatSpeeds;

  void Start() override;
  void Update() override;

  /// The clip speed for a shown health of `health`.
  float SpeedFor(int health) const;

 private:
  std::string unreadText_;
  bool reportedNoClip_ = false;
};
