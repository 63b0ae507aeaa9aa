#pragma once
// The bloody sink's plug. Used once, it drains: the blood's surface sinks
// from its start height to its end height over ten seconds, gurgling until
// it is down.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

class BloodClog : public engine::Component {
 public:
  /// Seconds the blood takes to drain.
  static constexpr float kDrainSeconds = 10.0f;

  /// The blood's surface, moved by its local height.
  engine::Ref<engine::Transform> bloodClog;
  /// Local heights (units) of the surface full and drained.
  float start = 0.0f;
  float end = 0.0f;
  bool isUnClogging = false;
  engine::Ref<engine::AudioSource> source;

  void FixedUpdate() override;
  engine::MessageTable Messages() const override;

  void UseObject();

 private:
  /// 0 full, 1 drained.
  float drained_ = 0.0f;
  bool done_ = false;
};
