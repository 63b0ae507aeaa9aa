#pragma once
// The on-screen movement stick. The engine's input keeps the stick's raw
// position (fed by touch, a gamepad or a script); this component is where the
// scene sets the per-axis snapping the player controller reads it with.
#include "engine/core/Component.h"
#include "engine/input/Input.h"

class FixedJoystick : public engine::Component {
 public:
  bool snapX = false;
  bool snapY = false;

  /// -1..1, snapped to -1, 0 or 1 when snapX is set.
  float Horizontal() const;
  /// -1..1, snapped to -1, 0 or 1 when snapY is set.
  float Vertical() const;

 private:
  engine::Joystick Snapped() const;
};
