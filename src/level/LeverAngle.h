#pragma once
// A physical lever the player holds: kinematic exactly while held, and kept
// from colliding with the objects it is fixed between.
#include <vector>

#include "engine/core/Component.h"

class LeverAngle : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> IgnoreColliders;
  /// Logs the lever's x angle every frame.
  bool DebugEulerAngle = false;
  bool hold = false;

  void Start() override;
  void Update() override;
};
