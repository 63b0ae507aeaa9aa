#pragma once
// The body door-and-key placement hides in a locker. Until it is put away its
// limbs hang kinematic; inside the locker they fall under gravity so the body
// tumbles out when the locker is opened.
#include "engine/core/Component.h"

class DeadBody : public engine::Component {
 public:
  /// Pose inside the locker, local to it (units, Euler degrees).
  engine::Vector3 pos = engine::Vec3::zero;
  engine::Vector3 rot = engine::Vec3::zero;
  engine::Vector3 scale = engine::Vec3::one;

  void PutInsideLocker(engine::Transform& locker);

 private:
  void ActivateBodyParts();
};
