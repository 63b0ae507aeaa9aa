#pragma once
// The dead body's fall out of its locker. Its limbs fall under gravity once
// it lies inside; when the locker has stood open for a moment in all, the
// body is shoved out with the jump-scare sound and, once it has landed, its
// limbs go still so it stays where it fell.
//
// Times are seconds, the push newtons.
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "yandere/markup/DeadBody.h"

class ApplyForce : public BodyForceRole {
 public:
  /// Seconds the locker must stand open, over all its openings, before the body falls.
  static constexpr float kOpenSeconds = 0.45f;
  static constexpr float kPushForce = 5000.0f;
  /// Seconds from the push until the limbs go still.
  static constexpr float kSettleSeconds = 2.0f;

  std::vector<engine::Ref<engine::Rigidbody>> bodyParts;
  std::vector<engine::Ref<engine::Collider>> bodyCollider;
  /// Its own rigid body, the one pushed.
  engine::Ref<engine::Rigidbody> body;
  /// Seconds the locker has stood open.
  float timer = 0.0f;

  void FixedUpdate() override;
  engine::MessageTable Messages() const override;

  void ActivateBodyParts() override;
  /// Every limb kinematic without gravity, every collider off.
  void DisablePhysics();
};
