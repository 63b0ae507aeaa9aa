#pragma once
// The foot of a staircase. A player pushed down the stairs lands here: the
// thud, and twelve seconds without running, said once per push.
#include "engine/core/Component.h"

class CameraMotionControllerRole;

class StairDrop : public engine::Component {
 public:
  /// Seconds a pushed player may not run.
  static constexpr float kSlowDownSeconds = 12.0f;
  static constexpr const char* kSlowedHint = "你被减慢了 12 秒！";

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<CameraMotionControllerRole> camera_;
};
