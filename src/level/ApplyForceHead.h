#pragma once
// The severed head's fall out of its furniture: once the furniture has stood
// open for half a second in all, the head drops out with the jump-scare
// sound, pushed along the furniture's forward. It rolls where it may.
#include "engine/physics/Rigidbody.h"
#include "interaction/DynamicObject.h"

class ApplyForceHead : public engine::Component {
 public:
  static constexpr float kOpenSeconds = 0.5f;
  /// Newtons along the furniture's forward.
  static constexpr float kPushForce = 200.0f;

  /// The door of the furniture the head lies in; set by the door-and-key placement.
  engine::Ref<DynamicObject> interaction;
  /// The head's rigid body, kinematic until it falls.
  engine::Ref<engine::Rigidbody> body;
  /// Seconds the furniture has stood open.
  float timer = 0.0f;

  void FixedUpdate() override;
};
