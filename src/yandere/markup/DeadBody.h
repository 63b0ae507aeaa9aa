#pragma once
// The body door-and-key placement hides in a locker. Until it is put away its
// limbs hang kinematic; inside the locker they fall under gravity so the body
// tumbles out when the locker is opened.
#include "engine/core/Component.h"

class DynamicObject;

/// The body's fall out of its locker (one of the traps), as the body and the placement see it.
class BodyForceRole : public engine::Component {
 public:
  /// The locker door the body lies behind; set by the door-and-key placement.
  engine::Ref<DynamicObject> locker;
  /// Every limb falls under gravity.
  virtual void ActivateBodyParts() = 0;
};

class DeadBody : public engine::Component {
 public:
  /// Pose inside the locker, local to it (units, Euler degrees).
  engine::Vector3 pos = engine::Vec3::zero;
  engine::Vector3 rot = engine::Vec3::zero;
  engine::Vector3 scale = engine::Vec3::one;
  /// Its fall out of the locker, set by the level.
  engine::Ref<BodyForceRole> bodyForce;

  void PutInsideLocker(engine::Transform& locker);
};
