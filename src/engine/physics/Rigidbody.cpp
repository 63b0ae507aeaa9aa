/*
 * Keeps a body's settings and queued pushes in its own fields and passes them to the Bullet body
 * that the physics world holds for it. Setters for mass, drag, gravity, constraints and detection
 * store the value and mark the body for a rebuild, while a new velocity also goes straight to a
 * live dynamic body. Forces and torques only add up here until ApplyPending hands them over and
 * clears them.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A non-number would poison the whole simulation: refuse it at the door.
bool Accepts(const Rigidbody& body, const char* what, const Vector3& v) {
  if (Finite(v)) return true;
  Log::Error("Rigidbody on '" + body.name() + "': " + what + " is not a number; ignored");
  return false;
}

}  // namespace

void Rigidbody::OnEnable() { engine()->System<PhysicsWorld>().Add(*this); }

void Rigidbody::OnDisable() { engine()->System<PhysicsWorld>().Remove(*this); }

// Null without an object, an engine, a physics world or a body built for this component, so
// callers test the result before use.
btRigidBody* Rigidbody::live() const {
  if (!gameObject() || !engine()) return nullptr;
  PhysicsWorld* world = engine()->FindSystem<PhysicsWorld>();
  return world ? world->impl().BodyOf(this) : nullptr;
}

void Rigidbody::Changed() {
  if (!isActiveAndEnabled()) return;
  // The rebuild must not lose the current motion, so the velocities Bullet has reached are copied
  // into the fields before the body is marked.
  if (btRigidBody* body = live(); body && !isKinematic_) {
    velocity_ = FromBullet(body->getLinearVelocity());
    angularVelocity_ = FromBullet(body->getAngularVelocity());
  }
  engine()->System<PhysicsWorld>().MarkChanged(*this);
}

void Rigidbody::setMass(float kilograms) {
  // Written as a negated test so that NaN, which fails the comparison, is replaced as well.
  if (!(kilograms >= 0.0001f)) {
    Log::Warning("Rigidbody on '" + name() + "': mass " + std::to_string(kilograms) + " is too small; 0.0001 used");
    kilograms = 0.0001f;
  }
  mass_ = kilograms;
  Changed();
}

void Rigidbody::setDrag(float drag) {
  drag_ = std::max(drag, 0.0f);
  Changed();
}

void Rigidbody::setAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
  Changed();
}

void Rigidbody::setUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  Changed();
}

void Rigidbody::setIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  isKinematic_ = kinematic;
  // A body switched either way starts from rest where it stands.
  velocity_ = Vec3::zero;
  angularVelocity_ = Vec3::zero;
  // Changed() is bypassed here: on a switch to dynamic it would copy the old body's velocity over
  // the zeros just set.
  if (isActiveAndEnabled()) engine()->System<PhysicsWorld>().MarkChanged(*this);
}

void Rigidbody::setConstraints(uint32_t constraints) {
  if (constraints == constraints_) return;
  constraints_ = constraints;
  Changed();
}

void Rigidbody::setFreezeRotation(bool freeze) {
  // Touches only the three rotation bits (112 together): with FreezePositionY (4) set, freezing
  // gives 116 and unfreezing leaves 4.
  setConstraints(freeze ? (constraints_ | FreezeRotation) : (constraints_ & ~static_cast<uint32_t>(FreezeRotation)));
}

void Rigidbody::setCollisionDetectionMode(CollisionDetectionMode mode) {
  if (mode == detection_) return;
  detection_ = mode;
  Changed();
}

Vector3 Rigidbody::velocity() const {
  btRigidBody* body = live();
  return body ? FromBullet(body->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const Vector3& velocity) {
  if (!Accepts(*this, "velocity", velocity)) return;
  velocity_ = velocity;
  if (btRigidBody* body = live(); body && !isKinematic_) {
    body->setLinearVelocity(ToBullet(velocity));
    body->activate(true);
  }
}

Vector3 Rigidbody::angularVelocity() const {
  btRigidBody* body = live();
  return body ? FromBullet(body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vector3& velocity) {
  if (!Accepts(*this, "angular velocity", velocity)) return;
  angularVelocity_ = velocity;
  if (btRigidBody* body = live(); body && !isKinematic_) {
    body->setAngularVelocity(ToBullet(velocity));
    body->activate(true);
  }
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
  if (!Accepts(*this, "force", force)) return;
  // The sums are in newtons and newton-seconds, so the modes that ignore mass are multiplied by it
  // at the time of the call: a VelocityChange of 3 on a 2 kg body queues an impulse of 6, which
  // Bullet divides by 2 again.
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    case ForceMode::Acceleration: pendingForce_ += force * mass_; break;
    case ForceMode::Impulse: pendingImpulse_ += force; break;
    case ForceMode::VelocityChange: pendingImpulse_ += force * mass_; break;
  }
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
  if (!Accepts(*this, "torque", torque)) return;
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: pendingTorque_ += torque; break;
    case ForceMode::Impulse:
    case ForceMode::VelocityChange: pendingAngularImpulse_ += torque; break;
  }
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode) {
  AddForce(force, mode);
  // The lever arm runs from the transform's position: a force of (0, 0, 10) applied 1 unit along
  // world x adds a torque of (0, -10, 0).
  AddTorque(glm::cross(position - transform()->position(), force), mode);
}

void Rigidbody::MovePosition(const Vector3& position) { transform()->setPosition(position); }

void Rigidbody::MoveRotation(const Quaternion& rotation) { transform()->setRotation(rotation); }

void Rigidbody::WakeUp() {
  if (btRigidBody* body = live()) body->activate(true);
}

bool Rigidbody::IsSleeping() const {
  btRigidBody* body = live();
  return body && !isKinematic_ && !body->isActive();
}

void Rigidbody::ApplyPending(btRigidBody& body) {
  bool pushed = pendingForce_ != Vec3::zero || pendingTorque_ != Vec3::zero || pendingImpulse_ != Vec3::zero ||
                pendingAngularImpulse_ != Vec3::zero;
  // With all four sums zero the body is not activated, so a resting one can stay asleep.
  if (pushed && !isKinematic_) {
    body.applyCentralForce(ToBullet(pendingForce_));
    body.applyTorque(ToBullet(pendingTorque_));
    body.applyCentralImpulse(ToBullet(pendingImpulse_));
    body.applyTorqueImpulse(ToBullet(pendingAngularImpulse_));
    body.activate(true);
  }
  // Cleared for kinematic bodies too; otherwise their pushes would pile up and all act at once
  // after a switch to dynamic.
  pendingForce_ = pendingTorque_ = pendingImpulse_ = pendingAngularImpulse_ = Vec3::zero;
}

}  // namespace engine
