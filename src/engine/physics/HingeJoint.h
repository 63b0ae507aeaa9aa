#pragma once
// A hinge between this object's Rigidbody and another (or the world): the body
// turns about `axis` through `anchor`, optionally within limits and driven by a motor.
#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class btHingeConstraint;
class btDynamicsWorld;

namespace engine {

class Rigidbody;
struct PhysicsWorldImpl;

struct JointLimits {
  float min = 0.0f;  // degrees
  float max = 0.0f;  // degrees
};

struct JointMotor {
  float targetVelocity = 0.0f;  // degrees per second
  float force = 0.0f;           // the most torque the motor may use (newton-metres)
};

class HingeJoint : public Component {
 public:
  HingeJoint();
  ~HingeJoint() override;

  // Set before the joint is first simulated: the hinge's frames are fixed then.
  /// The other body; empty joins the hinge to the world.
  Ref<Rigidbody> connectedBody;
  /// In this object's local space: the pivot and the turning axis.
  Vector3 anchor = Vec3::zero;
  Vector3 axis = Vec3::right;
  // Read before every physics step.
  bool useLimits = false;
  JointLimits limits;
  bool useMotor = false;
  JointMotor motor;

  /// Degrees turned since the joint was made, about `axis` (-180..180).
  float angle() const;
  /// Degrees per second about `axis`.
  float velocity() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  /// Makes the constraint once both bodies are simulated.
  void Attach(PhysicsWorldImpl& impl);
  void Detach(btDynamicsWorld& world);
  bool Involves(const GameObject* object) const;
  /// Pushes limits and motor to Bullet; run before every step.
  void ApplySettings();

  std::unique_ptr<btHingeConstraint> constraint_;
  // The hinge's frames, fixed when it is first made, so that rebuilding a body
  // (switching it kinematic, freezing it) keeps the angle's zero where it was.
  bool framesKnown_ = false;
  std::array<float, 7> frameA_{}, frameB_{};  // position xyz, rotation xyzw
  bool lastMotorOn_ = false;
  JointMotor lastMotor_;
};

}  // namespace engine
