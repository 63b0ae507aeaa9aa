/*
 * Turns the hinge's settings into a Bullet constraint between this object's body and a second one,
 * or the world when none is connected. Enabling only registers the joint; Attach makes the
 * constraint, and returns without effect while a needed body is missing, so it can be tried again.
 * The frames are worked out once and reused by later attaches, while ApplySettings passes on
 * limits and motor each time it runs. Without a constraint, angle and velocity read 0.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

std::array<float, 7> Pack(const btTransform& t) {
  btQuaternion q = t.getRotation();
  return {t.getOrigin().x(), t.getOrigin().y(), t.getOrigin().z(), q.x(), q.y(), q.z(), q.w()};
}

btTransform Unpack(const std::array<float, 7>& a) {
  return btTransform(btQuaternion(a[3], a[4], a[5], a[6]), btVector3(a[0], a[1], a[2]));
}

// A frame whose z axis is the hinge axis, as Bullet's hinge turns about frame z.
btTransform HingeFrame(const Vector3& pivot, const Vector3& axis) {
  btVector3 z = ToBullet(Vec3::Normalized(axis));
  btVector3 x, y;
  btPlaneSpace1(z, x, y);
  // The constructor takes rows, so this order makes x, y and z the columns of the basis.
  btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
  return btTransform(basis, ToBullet(pivot));
}

}  // namespace

HingeJoint::HingeJoint() = default;
HingeJoint::~HingeJoint() = default;

void HingeJoint::OnEnable() {
  if (!GetComponent<Rigidbody>()) {
    Log::Error("HingeJoint on '" + name() + "' needs a Rigidbody on the same object; the hinge does nothing");
  }
  engine()->System<PhysicsWorld>().Add(*this);
}

void HingeJoint::OnDisable() { engine()->System<PhysicsWorld>().Remove(*this); }

bool HingeJoint::Involves(const GameObject* object) const {
  if (object == gameObject()) return true;
  Rigidbody* other = connectedBody.get();
  return other && other->gameObject() == object;
}

void HingeJoint::Attach(PhysicsWorldImpl& impl) {
  if (constraint_) return;
  Rigidbody* own = GetComponent<Rigidbody>();
  btRigidBody* a = own ? impl.BodyOf(own) : nullptr;
  if (!a) return;
  Rigidbody* other = connectedBody.get();
  btRigidBody* b = other ? impl.BodyOf(other) : nullptr;
  if (other && !b) return;  // the other body joins later
  if (!framesKnown_) {
    if (Vec3::Magnitude(axis) < 1e-6f) {
      Log::Error("HingeJoint on '" + name() + "': axis is zero; (1, 0, 0) used");
      axis = Vec3::right;
    }
    // Bullet's body transform carries no scale, so it goes into the anchor: (1, 0, 0) at scale 2
    // lies 2 units from the origin.
    Vector3 scale = transform()->lossyScale();
    btTransform frameA = HingeFrame(anchor * scale, axis);
    btTransform world = a->getWorldTransform() * frameA;
    // Both frames describe the same place in the world, so the angle starts at 0. Bullet's fixed
    // body stands for the world, so its frame is the world frame itself.
    btTransform frameB = b ? b->getWorldTransform().inverse() * world : world;
    frameA_ = Pack(frameA);
    frameB_ = Pack(frameB);
    framesKnown_ = true;
  }
  btRigidBody& fixed = btTypedConstraint::getFixedBody();
  constraint_ = std::make_unique<btHingeConstraint>(*a, b ? *b : fixed, Unpack(frameA_), Unpack(frameB_));
  // The true turns off collisions between the two joined bodies.
  impl.world->addConstraint(constraint_.get(), true);
  // Makes a motor that is already on count as changed, so ApplySettings wakes the body.
  lastMotorOn_ = false;
  ApplySettings();
}

void HingeJoint::Detach(btDynamicsWorld& world) {
  if (!constraint_) return;
  // The world keeps a plain pointer, so removal must come before the constraint is freed.
  world.removeConstraint(constraint_.get());
  constraint_.reset();
}

void HingeJoint::ApplySettings() {
  if (!constraint_) return;
  if (useLimits) {
    constraint_->setLimit(limits.min * Mathf::Deg2Rad, limits.max * Mathf::Deg2Rad);
  } else {
    constraint_->setLimit(1.0f, -1.0f);  // a lower limit above the upper one frees the hinge
  }
  float step = engine()->time().fixedDeltaTime();
  // Bullet limits the motor by impulse per step, hence torque times step: 10 at a step of 0.02 s
  // gives 0.2.
  constraint_->enableAngularMotor(useMotor, motor.targetVelocity * Mathf::Deg2Rad, motor.force * step);
  // A sleeping body ignores its motor until woken.
  bool motorChanged = useMotor != lastMotorOn_ || motor.targetVelocity != lastMotor_.targetVelocity ||
                      motor.force != lastMotor_.force;
  if (motorChanged) constraint_->getRigidBodyA().activate(true);
  lastMotorOn_ = useMotor;
  lastMotor_ = motor;
}

float HingeJoint::angle() const {
  if (!constraint_) return 0.0f;
  return constraint_->getHingeAngle() * Mathf::Rad2Deg;
}

float HingeJoint::velocity() const {
  if (!constraint_) return 0.0f;
  btTransform frame = constraint_->getRigidBodyA().getWorldTransform() * constraint_->getAFrame();
  // Column 2 is the frame's z axis, which HingeFrame set to the hinge axis.
  btVector3 worldAxis = frame.getBasis().getColumn(2);
  btVector3 relative = constraint_->getRigidBodyA().getAngularVelocity() - constraint_->getRigidBodyB().getAngularVelocity();
  return relative.dot(worldAxis) * Mathf::Rad2Deg;
}

}  // namespace engine
