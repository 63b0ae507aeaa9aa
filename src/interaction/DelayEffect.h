#pragma once
// The arms' sway: while the cursor is locked they lag behind the look by a
// little, clamped, and drift back to rest. The examine and drag code and the
// drag controller switch it off (`isEnabled`) while they hold something.
// Offsets are local units per look-axis unit.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class DelayEffect : public engine::Component {
 public:
  float amount = 0.02f;
  float maxAmount = 0.03f;
  /// Interpolation factor per second towards the swayed pose.
  float smooth = 3.0f;
  /// The rest local position, taken before the first frame.
  engine::Vector3 def = engine::Vec3::zero;
  bool isEnabled = false;

  void Start() override;
  void Update() override;
};
