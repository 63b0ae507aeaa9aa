#pragma once
// Brings a tilt holder back to rest after the frame's updates: a landing or a
// blow tilts it, and this turns it back level a share of the way each frame.
#include "engine/core/Component.h"

class StabilizeKickback : public engine::Component {
 public:
  /// The holder that returns; this object's transform when the scene leaves it empty.
  engine::Ref<engine::Transform> myTransform;
  /// Interpolation factor per second towards rest.
  float returnSpeed = 2.0f;

  void Awake() override;
  void LateUpdate() override;
};
