#pragma once
// Turns a head towards a target after the animators have run (in the look-at
// pass). Enabled and aimed by game code; disabled, the head returns to rest.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class LookAtIK : public Component {
 public:
  /// What to look at; nothing to look at leaves the head at rest.
  Ref<Transform> target;
  /// 0 rest .. 1 facing the target.
  float weight = 1.0f;
  /// The farthest the head turns from its rest pose (degrees).
  float maxAngle = 80.0f;

  /// The bone to turn; its pose now is taken as its rest pose.
  void setHead(Transform* head);
  Transform* head() const { return head_.get(); }
  bool IsAimingAt(const Transform* candidate) const { return candidate && target.get() == candidate; }

  void Awake() override;
  void OnDisable() override;
  /// The look-at pass (the animation system calls this).
  void Solve();

 private:
  Ref<Transform> head_;
  Quaternion rest_ = Quat::identity;
};

}  // namespace engine
