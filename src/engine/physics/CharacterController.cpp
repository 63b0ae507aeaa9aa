// The capsule sweep-and-slide. One move is three passes, each a series of Bullet
// convex sweeps that slide along what they meet:
//   1. up by any upward motion, plus the step offset when walking on the ground;
//   2. sideways by the horizontal motion; steep faces act as walls here;
//   3. down by any downward motion, plus what step 1 climbed; level ground stops
//      it, steep ground lets it slide on.
// A step that ends on steep ground is taken back and the move made without it, so
// the step offset never carries the capsule up a slope it could not walk.
#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

// Kept between the grown capsule and a surface after each contact, along its normal.
constexpr float kContactGap = 0.002f;
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
// How far past a step's edge the capsule looks for the step's top.
constexpr float kLedgeProbeInset = 0.02f;
constexpr float kLedgeProbeDrop = 0.1f;

Vector3 Horizontal(const Vector3& v) { return {v.x, 0.0f, v.z}; }

// Solid things this controller may touch, other than itself.
struct ControllerFilter {
  const PhysicsWorldImpl& impl;
  const btCollisionObject* self;
  const PhysicsOwner& selfOwner;
  bool Blocks(const btBroadphaseProxy* proxy) const {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == self) return false;
    const PhysicsOwner* other = PhysicsWorldImpl::OwnerOf(object);
    return other && !other->trigger && impl.MayTouch(selfOwner, *other);
  }
};

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, ControllerFilter filter)
      : ClosestConvexResultCallback(from, to), filter_(filter), direction_((to - from).normalized()) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Blocks(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    btVector3 normal = normalInWorldSpace
                           ? result.m_hitNormalLocal
                           : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Contacts the move leaves behind or slides along do not stop it.
    if (normal.dot(direction_) > -1e-4f) return 1.0f;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }
  ControllerFilter filter_;
  btVector3 direction_;
};

struct GroundRay : btCollisionWorld::ClosestRayResultCallback {
  GroundRay(const btVector3& from, const btVector3& to, ControllerFilter filter)
      : ClosestRayResultCallback(from, to), filter_(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Blocks(proxy); }
  ControllerFilter filter_;
};

// The deepest overlap of the probe with anything solid.
struct DeepestContact : btCollisionWorld::ContactResultCallback {
  DeepestContact(const btCollisionObject& probe, ControllerFilter filter) : probe_(probe), filter_(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Blocks(proxy); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() < depth) {
      depth = cp.getDistance();
      // Bullet's normal points from object 1 towards object 0.
      push = w0->getCollisionObject() == &probe_ ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    }
    return 0;
  }
  const btCollisionObject& probe_;
  ControllerFilter filter_;
  float depth = 0.0f;
  btVector3 push{0, 0, 0};
};

ColliderEntry* EntryOf(PhysicsWorldImpl& impl, const Collider& collider) {
  ObjectPhysics* object = impl.FindObject(collider.gameObject());
  if (!object) return nullptr;
  for (auto& entry : object->colliders) {
    if (entry->collider == &collider) return entry.get();
  }
  return nullptr;
}

}  // namespace

struct CharacterController::SweepHit {
  float distance = 0.0f;
  Vector3 point{0.0f}, normal{0.0f};
  const PhysicsOwner* owner = nullptr;
};

struct CharacterController::MoveState {
  ColliderEntry* self = nullptr;
  float feetY = 0.0f;
  CollisionFlags flags = CollisionFlags::None;
  std::vector<ControllerColliderHit> hits;
  bool metGround = false;      // the down pass met something
  bool groundWalkable = false;  // ... and the first thing it met was walkable
};

CharacterController::CharacterController() = default;
CharacterController::~CharacterController() = default;

float CharacterController::cosSlope() const { return std::cos(Mathf::Clamp(slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad); }

void CharacterController::PrepareSweepShape() {
  Vector2 size{radius + skinWidth, height + 2.0f * skinWidth};
  if (sweepShape_ && size == sweepShapeSize_) return;
  sweepShapeSize_ = size;
  float r = std::max(size.x, 0.01f);
  sweepShape_ = std::make_unique<btCapsuleShape>(r, std::max(size.y - 2.0f * r, 0.0f));
  probe_ = std::make_unique<btCollisionObject>();
  probe_->setCollisionShape(sweepShape_.get());
}

bool CharacterController::Sweep(PhysicsWorldImpl& world, const Vector3& from, const Vector3& motion,
                                SweepHit& hit) const {
  float length = Vec3::Magnitude(motion);
  if (length < 1e-6f) return false;
  ColliderEntry* self = EntryOf(world, *this);
  btTransform start(btQuaternion::getIdentity(), ToBullet(from));
  btTransform end(btQuaternion::getIdentity(), ToBullet(from + motion));
  SweepCallback callback(start.getOrigin(), end.getOrigin(), ControllerFilter{world, self->object.get(), self->owner});
  world.world->convexSweepTest(sweepShape_.get(), start, end, callback, 0.0f);
  if (!callback.hasHit()) return false;
  hit.distance = callback.m_closestHitFraction * length;
  hit.point = FromBullet(callback.m_hitPointWorld);
  hit.normal = Vec3::Normalized(FromBullet(callback.m_hitNormalWorld));
  hit.owner = PhysicsWorldImpl::OwnerOf(callback.m_hitCollisionObject);
  return true;
}

Vector3 CharacterController::Depenetrate(PhysicsWorldImpl& world, Vector3 centre) const {
  ColliderEntry* self = EntryOf(world, *this);
  for (int i = 0; i < kDepenetrationIterations; ++i) {
    probe_->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(centre)));
    DeepestContact contact(*probe_, ControllerFilter{world, self->object.get(), self->owner});
    world.world->contactTest(probe_.get(), contact);
    if (contact.depth > -1e-4f) break;
    centre += FromBullet(contact.push) * (kContactGap - contact.depth);
  }
  return centre;
}

bool CharacterController::Walkable(PhysicsWorldImpl& world, const SweepHit& hit, float feetY) const {
  if (hit.normal.y >= cosSlope() - 1e-4f) return true;
  if (hit.normal.y <= 0.01f) return false;  // walls and ceilings are never ground
  // The rounded bottom on a step's edge sees a steep normal: it is ground when the
  // edge is low enough to step on and there is level ground just past it.
  if (hit.point.y - feetY > stepOffset + 1e-3f) return false;
  Vector3 inward = -Vec3::Normalized(Horizontal(hit.normal));
  Vector3 from = hit.point + inward * kLedgeProbeInset + Vec3::up * (kLedgeProbeDrop * 0.5f);
  Vector3 to = from + Vec3::down * kLedgeProbeDrop;
  ColliderEntry* self = EntryOf(world, *this);
  GroundRay ray(ToBullet(from), ToBullet(to), ControllerFilter{world, self->object.get(), self->owner});
  world.world->rayTest(ToBullet(from), ToBullet(to), ray);
  return ray.hasHit() && ray.m_hitNormalWorld.normalized().y() >= cosSlope() - 1e-4f;
}

Vector3 CharacterController::Slide(PhysicsWorldImpl& world, MoveState& state, Vector3 centre, Vector3 motion,
                                   bool downward) const {
  const Vector3 wanted = motion;
  for (int i = 0; i < kSlideIterations && Vec3::Magnitude(motion) > 1e-6f; ++i) {
    SweepHit hit;
    if (!Sweep(world, centre, motion, hit)) {
      centre += motion;
      break;
    }
    Vector3 direction = Vec3::Normalized(motion);
    float approach = std::max(-glm::dot(direction, hit.normal), 0.05f);
    float travel = std::max(hit.distance - kContactGap / approach, 0.0f);
    centre += direction * travel;
    state.flags |= downward ? CollisionFlags::Below : CollisionFlags::Sides;
    state.hits.push_back({const_cast<CharacterController*>(this), hit.owner->collider, hit.point, hit.normal,
                          direction, travel});
    bool walkable = Walkable(world, hit, state.feetY);
    if (downward) {
      if (!state.metGround) state.groundWalkable = walkable;
      state.metGround = true;
      if (walkable) break;  // standing on it: no creeping down gentle slopes
    }
    Vector3 plane = hit.normal;
    if (!downward && !walkable) {
      plane = Vec3::Normalized(Horizontal(plane));  // too steep to climb: a wall
      if (plane == Vec3::zero) break;
    }
    motion = direction * (Vec3::Magnitude(motion) - travel);
    motion -= plane * glm::dot(motion, plane);
    if (glm::dot(motion, wanted) <= 0.0f) break;  // turned back on itself: a corner
  }
  return centre;
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
  if (!isActiveAndEnabled()) return CollisionFlags::None;
  if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
    Log::Error("CharacterController on '" + name() + "': Move was given a motion that is not a number; not moved");
    return CollisionFlags::None;
  }
  PhysicsWorldImpl& world = engine()->System<PhysicsWorld>().impl();
  world.ApplyChanges();
  ColliderEntry* self = EntryOf(world, *this);
  if (!self || !self->object) return CollisionFlags::None;
  if (Vec3::Magnitude(motion) < minMoveDistance) {
    velocity_ = Vec3::zero;
    return flags_;
  }
  PrepareSweepShape();

  Vector3 start = transform()->position() + center;
  Vector3 centre = Depenetrate(world, start);
  Vector3 horizontal = Horizontal(motion);
  float rise = std::max(motion.y, 0.0f);
  float fall = std::max(-motion.y, 0.0f);

  auto attempt = [&](float stepHeight, MoveState& state) {
    state.feetY = centre.y - height * 0.5f;
    Vector3 c = centre;
    // 1. up
    float climbed = rise + stepHeight;
    if (SweepHit hit; climbed > 0.0f && Sweep(world, c, Vec3::up * climbed, hit)) {
      climbed = std::max(hit.distance - kContactGap, 0.0f);
      if (climbed < rise) {
        state.flags |= CollisionFlags::Above;
        state.hits.push_back({this, hit.owner->collider, hit.point, hit.normal, Vec3::up, climbed});
      }
    }
    c.y += climbed;
    float stepClimbed = std::max(climbed - rise, 0.0f);
    // 2. sideways
    c = Slide(world, state, c, horizontal, false);
    // 3. down
    return Slide(world, state, c, Vec3::down * (fall + stepClimbed), true);
  };
  bool mayStep = grounded_ && Vec3::Magnitude(horizontal) > 1e-6f && stepOffset > 0.0f;
  MoveState state;
  Vector3 end = attempt(mayStep ? stepOffset : 0.0f, state);
  if (mayStep && state.metGround && !state.groundWalkable && end.y > centre.y + 1e-3f) {
    state = MoveState{};
    end = attempt(0.0f, state);
  }

  transform()->setPosition(end - center);
  self->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(end)));
  world.world->updateSingleAabb(self->object.get());
  float dt = time().deltaTime();
  velocity_ = dt > 0.0f ? (end - start) / dt : Vec3::zero;
  flags_ = state.flags;
  grounded_ = HasFlag(flags_, CollisionFlags::Below);

  // Reported after the move, so that a handler that moves things cannot upset it.
  std::vector<std::shared_ptr<Component>> receivers = gameObject()->components();
  for (const ControllerColliderHit& hit : state.hits) {
    for (const auto& c : receivers) {
      if (!c->destroyRequested() && gameObject()->activeInHierarchy()) c->OnControllerColliderHit(hit);
    }
  }
  return flags_;
}

void CharacterController::AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  AppendCapsuleTriangles(transform()->position() + center, Quat::identity, radius, height, 1, vertices, indices);
}

Collider::ShapeKey CharacterController::shapeKey() const {
  return {radius, height, center.x, center.y, center.z, 0, 0, 0};
}

std::unique_ptr<ColliderShape> CharacterController::MakeShape(const Vector3&) const {
  auto shape = std::make_unique<ColliderShape>();
  float r = std::max(radius, 0.01f);
  shape->shape = std::make_unique<btCapsuleShape>(r, std::max(height - 2.0f * r, 0.0f));
  return shape;
}

Rigidbody* ControllerColliderHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
GameObject* ControllerColliderHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* ControllerColliderHit::transform() const { return collider ? collider->transform() : nullptr; }

}  // namespace engine
