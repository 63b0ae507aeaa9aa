#pragma once
// Scenes carry this so that a level never starts frozen by a pause left over
// from the scene before.
#include "engine/core/Engine.h"

class DefaultTimeScale : public engine::Component {
 public:
  void Awake() override { time().setTimeScale(1.0f); }
};
