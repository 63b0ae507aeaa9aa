#pragma once
// What collision callbacks and controller hits carry.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;
class CharacterController;

struct ContactPoint {
  Vector3 point = Vec3::zero;
  /// Points away from the other collider, towards the receiver.
  Vector3 normal = Vec3::zero;
  /// Negative while the shapes overlap (units).
  float separation = 0.0f;
};

/// Handed to OnCollisionEnter/Exit: `collider` is the other side.
struct Collision {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  /// The receiver's velocity minus the other side's (units/s), when the contact began.
  Vector3 relativeVelocity = Vec3::zero;
  std::vector<ContactPoint> contacts;
  GameObject* gameObject() const;
  Transform* transform() const;
};

/// Which sides of a character controller's capsule touched something in one move.
enum class CollisionFlags : uint32_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) { return (flags & flag) != CollisionFlags::None; }

/// One contact met by CharacterController::Move.
struct ControllerColliderHit {
  CharacterController* controller = nullptr;
  Collider* collider = nullptr;
  Vector3 point = Vec3::zero;
  /// The surface normal at the contact.
  Vector3 normal = Vec3::zero;
  /// The direction of the sweep that met the contact, and how far it got (units).
  Vector3 moveDirection = Vec3::zero;
  float moveLength = 0.0f;
  Rigidbody* rigidbody() const;
  GameObject* gameObject() const;
  Transform* transform() const;
};

}  // namespace engine
