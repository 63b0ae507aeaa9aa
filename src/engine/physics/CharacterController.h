#pragma once
// A vertical capsule moved by displacement: it slides along what it meets, climbs
// steps up to `stepOffset`, walks slopes up to `slopeLimit` and slides down steeper
// ones under its own downward motion. Every sweep is a Bullet convex sweep, so a
// fast move cannot pass through a thin wall. It blocks other bodies like a
// kinematic one and is seen by triggers and queries; disabled, it does neither.
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

class btCollisionObject;
class btConvexShape;

namespace engine {

struct PhysicsWorldImpl;

class CharacterController : public Collider {
 public:
  CharacterController();
  ~CharacterController() override;

  // Units and degrees; the capsule stands on the object's position + center.
  float height = 2.0f;
  float radius = 0.5f;
  Vector3 center = Vec3::zero;
  float slopeLimit = 45.0f;
  float stepOffset = 0.3f;
  /// The gap kept between the capsule and what it touches.
  float skinWidth = 0.08f;
  /// Moves shorter than this are not made (they only cause jitter).
  float minMoveDistance = 0.001f;

  /// Moves by `motion` (world units), reports each contact to the object's
  /// components through OnControllerColliderHit, and returns the sides touched.
  CollisionFlags Move(const Vector3& motion);
  /// Whether the last move touched something below.
  bool isGrounded() const { return grounded_; }
  CollisionFlags collisionFlags() const { return flags_; }
  /// The last move's displacement over its frame time (units/s).
  Vector3 velocity() const { return velocity_; }

  void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const override;
  ShapeKey shapeKey() const override;
  std::unique_ptr<ColliderShape> MakeShape(const Vector3& scale) const override;
  Vector3 shapeCenter() const override { return center; }

 private:
  struct SweepHit;
  struct MoveState;
  bool Sweep(PhysicsWorldImpl& world, const Vector3& from, const Vector3& motion, SweepHit& hit) const;
  Vector3 Depenetrate(PhysicsWorldImpl& world, Vector3 centre) const;
  Vector3 Slide(PhysicsWorldImpl& world, MoveState& state, Vector3 centre, Vector3 motion, bool downward) const;
  bool Walkable(PhysicsWorldImpl& world, const SweepHit& hit, float feetY) const;
  CollisionFlags SideOf(const Vector3& centre, const Vector3& point) const;
  void PrepareSweepShape();
  float cosSlope() const;

  bool grounded_ = false;
  CollisionFlags flags_ = CollisionFlags::None;
  Vector3 velocity_ = Vec3::zero;
  // The capsule grown by the skin width, swept for every move.
  std::unique_ptr<btConvexShape> sweepShape_;
  std::unique_ptr<btCollisionObject> probe_;
  Vector2 sweepShapeSize_{0.0f};
};

}  // namespace engine
