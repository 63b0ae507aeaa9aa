#pragma once
// Turns her head towards a point through the animator's look-at: the look
// point swings towards the target at most a full turn per second, and the
// look-at weight eases in and out over the heat and cool times (seconds).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Animator;
}

class NPCLookAt : public engine::Component {
 public:
  /// Radians per second the look direction may turn.
  static constexpr float kTurnRate = 6.28f;
  static constexpr float kBodyWeight = 0.2f;
  static constexpr float kHeadWeight = 0.5f;
  static constexpr float kEyesWeight = 0.7f;
  static constexpr float kClampWeight = 0.5f;

  engine::Ref<engine::Transform> head;
  engine::Vector3 lookAtTargetPosition = engine::Vec3::zero;
  engine::Vector3 lookAtPosition = engine::Vec3::zero;
  float lookAtCoolTime = 0.2f;
  float lookAtHeatTime = 0.2f;
  bool looking = true;
  float lookAtWeight = 0.0f;
  /// The animator on this object when not set.
  engine::Ref<engine::Animator> animator;

  void Start() override;
  void OnAnimatorIK(int layer) override;
};
