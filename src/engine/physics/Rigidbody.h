#pragma once
// A body the simulation moves (dynamic) or that scripts move (kinematic). Its
// shape is every solid collider on its own object. Dynamic bodies write their pose
// back to the transform after each physics step; kinematic ones follow it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;

namespace engine {

enum class ForceMode {
  Force,          // newtons, spread over the next step
  Acceleration,   // units/s², whatever the mass
  Impulse,        // newton-seconds, at once
  VelocityChange  // units/s, at once, whatever the mass
};

enum RigidbodyConstraints : uint32_t {
  FreezeNone = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation
};

enum class CollisionDetectionMode { Discrete, Continuous };

class Rigidbody : public Component {
 public:
  /// Kilograms; at least 0.0001.
  float mass() const { return mass_; }
  void setMass(float kilograms);
  /// Linear and angular drag: the fraction of speed lost per second, roughly.
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  /// Switching at run time keeps the pose and starts the body at rest.
  bool isKinematic() const { return isKinematic_; }
  void setIsKinematic(bool kinematic);
  uint32_t constraints() const { return constraints_; }
  void setConstraints(uint32_t constraints);
  bool freezeRotation() const { return (constraints_ & FreezeRotation) == FreezeRotation; }
  void setFreezeRotation(bool freeze);
  CollisionDetectionMode collisionDetectionMode() const { return detection_; }
  void setCollisionDetectionMode(CollisionDetectionMode mode);

  /// Units per second, world space.
  Vector3 velocity() const;
  void setVelocity(const Vector3& velocity);
  /// Radians per second, world space.
  Vector3 angularVelocity() const;
  void setAngularVelocity(const Vector3& velocity);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  /// A force through a world point: the part off the centre of mass turns the body.
  void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
  /// Places the body (and its object) at once.
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);
  /// Wakes a sleeping body, as motor changes and pushes need.
  void WakeUp();
  bool IsSleeping() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend struct PhysicsWorldImpl;
  void Changed();  // the world rebuilds the body before the next step or query
  btRigidBody* live() const;  // the simulated body, or null before the first step
  void ApplyPending(btRigidBody& body);

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  uint32_t constraints_ = FreezeNone;
  CollisionDetectionMode detection_ = CollisionDetectionMode::Discrete;

  // What the world applies at the start of the next step (world space).
  Vector3 pendingForce_ = Vec3::zero;
  Vector3 pendingTorque_ = Vec3::zero;
  Vector3 pendingImpulse_ = Vec3::zero;
  Vector3 pendingAngularImpulse_ = Vec3::zero;
  // Kept while no simulated body exists (before the first step, across rebuilds).
  Vector3 velocity_ = Vec3::zero;
  Vector3 angularVelocity_ = Vec3::zero;
};

}  // namespace engine
