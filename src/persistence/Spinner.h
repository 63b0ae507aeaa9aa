#pragma once
// The busy indicator shown while settings are written: turns about its own z
// axis while spinning.
#include "engine/core/Engine.h"

class Spinner : public engine::Component {
 public:
  float RotateSpeed = 0.0f;  // degrees per second, clockwise on screen
  bool isSpinning = false;   // set on creation
  engine::Transform* rectTransform = nullptr;

  void Awake() override;
  void Update() override;
};
