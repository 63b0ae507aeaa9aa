#pragma once
// A scripted runner who flees towards the exit: from the first frame it runs
// to `destination` at `speed` (units per second) and, within 2 units of it,
// switches its object off.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/nav/NavMeshAgent.h"

class ExitPlayerRunner : public engine::Component {
 public:
  static constexpr const char* kSpeedParameter = "speed";
  static constexpr float kArrivalDistance = 2.0f;

  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Transform> destination;
  engine::Ref<engine::Animator> anim;
  float speed = 7.0f;

  void Start() override;
  void FixedUpdate() override;
  void RunAway();
};
