#pragma once
// A trigger volume beside the player's body. The controller counts how many of
// them touch scenery to tell when the player is backed into a corner.
#include "engine/core/Component.h"

class CollideTrigger : public engine::Component {
 public:
  bool isTriggered = false;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  /// The player's own capsule and volumes, and other trigger volumes, never corner anyone.
  bool Counts(const engine::Collider& other) const;
};
