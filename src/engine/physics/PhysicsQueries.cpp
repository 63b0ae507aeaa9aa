// Ray casts, sphere casts and overlap tests over the Bullet world.
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Bullet works in floats: "infinite" rays are cut to a length it can still resolve.
constexpr float kLongestQuery = 10000.0f;

// Infinity becomes 10000 and a negative distance becomes 0, which the casts then refuse as too
// short.
float QueryLength(float maxDistance) { return Mathf::Clamp(maxDistance, 0.0f, kLongestQuery); }

// Shared by the ray, sweep and overlap callbacks, so that layer mask and trigger rules are the
// same for all of them.
struct QueryFilter {
  const PhysicsWorldImpl& impl;
  LayerMask mask;
  QueryTriggerInteraction triggers;
  // Borrowed: the set must outlive the query. SphereCast fills it with what the sphere already
  // overlaps at its start.
  const std::unordered_set<const btCollisionObject*>* skip = nullptr;
  bool Sees(const btBroadphaseProxy* proxy) const {
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const PhysicsOwner* owner = PhysicsWorldImpl::OwnerOf(object);
    // A body without solid colliders has an owner but no collider. Dropping it here is what lets
    // FillHit and OverlapSphere use the owner and its collider unchecked.
    if (!owner || !owner->collider) return false;
    if (skip && skip->count(object)) return false;
    return impl.QuerySees(*owner, mask, triggers);
  }
};

/// A ray callback of Bullet's kind `Base` (closest hit, every hit) that sees what the filter lets through.
template <class Base>
struct FilteredRayCallback : Base {
  FilteredRayCallback(const btVector3& from, const btVector3& to, QueryFilter filter)
      : Base(from, to), filter_(filter) {
    // Selects Bullet's GJK cast against convex shapes in place of its default sub-simplex one. The
    // member belongs to a dependent base, hence `this->`.
    this->m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  // Replaces Bullet's own group and mask test, so the broadphase groups given in PutIn play no
  // part in queries.
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Sees(proxy); }
  QueryFilter filter_;
};
using RayCallback = FilteredRayCallback<btCollisionWorld::ClosestRayResultCallback>;
using AllRaysCallback = FilteredRayCallback<btCollisionWorld::AllHitsRayResultCallback>;

// Bullet's base class keeps the nearest hit as a fraction of the path; this adds the filter.
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const btVector3& from, const btVector3& to, QueryFilter filter)
      : ClosestConvexResultCallback(from, to), filter_(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Sees(proxy); }
  QueryFilter filter_;
};

// Collects the objects that touch the probe, one entry per object however many contact points
// Bullet reports for it.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const btCollisionObject& probe, QueryFilter filter) : probe_(probe), filter_(filter) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.Sees(proxy); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // A positive distance is a gap: Bullet may report points that are near without touching.
    if (cp.getDistance() > 0.0f) return 0;
    // The probe can arrive as either wrapper, so the other object is found by comparing addresses.
    const btCollisionObject* other = w0->getCollisionObject() == &probe_ ? w1->getCollisionObject()
                                                                          : w0->getCollisionObject();
    // The set answers whether an object was met before; the vector keeps the order.
    if (seen.insert(other).second) found.push_back(other);
    return 0;
  }
  const btCollisionObject& probe_;
  QueryFilter filter_;
  std::unordered_set<const btCollisionObject*> seen;
  std::vector<const btCollisionObject*> found;  // in the order met
};

// Requires an object that passed QueryFilter::Sees, which guarantees an owner with a collider.
void FillHit(RaycastHit& hit, const btCollisionObject* object, const btVector3& point, const btVector3& normal,
             float distance) {
  const PhysicsOwner* owner = PhysicsWorldImpl::OwnerOf(object);
  hit.collider = owner->collider;
  hit.rigidbody = owner->rigidbody;
  hit.point = FromBullet(point);
  hit.normal = Vec3::Normalized(FromBullet(normal));
  hit.distance = distance;
}

// Everything a sphere overlaps where it stands.
std::vector<const btCollisionObject*> Overlapping(btCollisionWorld& world, const Vector3& center, float radius,
                                                  QueryFilter filter) {
  // Shape and probe live on the stack and are not added to the world; contactTest needs them for
  // the length of the call.
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBullet(center)));
  OverlapCallback callback(probe, filter);
  world.contactTest(&probe, callback);
  return callback.found;
}

// The world is taken as it stands: Bullet's ray test is a const walk of the
// broadphase tree (its stack is scratch) and of each shape met.
bool CastRay(const PhysicsWorldImpl& impl, const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
             QueryTriggerInteraction triggers) {
  Vector3 direction = Vec3::Normalized(ray.direction);
  float length = QueryLength(maxDistance);
  // A zero direction cannot be normalised into a path, so it counts as a miss, as does a zero
  // length.
  if (direction == Vec3::zero || length <= 0.0f) return false;
  btVector3 from = ToBullet(ray.origin), to = ToBullet(ray.origin + direction * length);
  RayCallback callback(from, to, QueryFilter{impl, mask, triggers});
  const btCollisionWorld& world = *impl.world;
  world.rayTest(from, to, callback);
  // On a miss `hit` is left as the caller passed it.
  if (!callback.hasHit()) return false;
  // Bullet gives the hit as a fraction of the segment: 0.25 of a length of 50 is a distance of
  // 12.5.
  FillHit(hit, callback.m_collisionObject, callback.m_hitPointWorld, callback.m_hitNormalWorld,
          callback.m_closestHitFraction * length);
  return true;
}

}  // namespace

// Pending rebuilds are applied first, so colliders added or altered since the last step are met.
// An object that was merely moved is still met at the pose Bullet holds until ReadScene runs.
bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                           QueryTriggerInteraction triggers) {
  impl_->ApplyChanges();
  return CastRay(*impl_, ray, hit, maxDistance, mask, triggers);
}

// Leaves pending changes alone, so it may answer from the world as last rebuilt; that is what
// allows it to be const.
bool PhysicsWorld::RaycastReadOnly(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                                   QueryTriggerInteraction triggers) const {
  return CastRay(*impl_, ray, hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                                 QueryTriggerInteraction triggers) {
  impl_->ApplyChanges();
  std::vector<RaycastHit> hits;
  Vector3 direction = Vec3::Normalized(ray.direction);
  float length = QueryLength(maxDistance);
  if (direction == Vec3::zero || length <= 0.0f) return hits;
  btVector3 from = ToBullet(ray.origin), to = ToBullet(ray.origin + direction * length);
  AllRaysCallback callback(from, to, QueryFilter{*impl_, mask, triggers});
  impl_->world->rayTest(from, to, callback);
  // Bullet fills parallel arrays, one element per hit, so a single index reads object, point,
  // normal and fraction together.
  for (int i = 0; i < callback.m_collisionObjects.size(); ++i) {
    RaycastHit& hit = hits.emplace_back();
    FillHit(hit, callback.m_collisionObjects[i], callback.m_hitPointWorld[i], callback.m_hitNormalWorld[i],
            callback.m_hitFractions[i] * length);
  }
  // Bullet reports hits in the order its tree walk meets them, not by distance.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return hits;
}

bool PhysicsWorld::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, LayerMask mask,
                              QueryTriggerInteraction triggers) {
  impl_->ApplyChanges();
  Vector3 direction = Vec3::Normalized(ray.direction);
  float length = QueryLength(maxDistance);
  if (direction == Vec3::zero || length <= 0.0f || radius <= 0.0f) return false;
  QueryFilter filter{*impl_, mask, triggers};
  // What the sphere overlaps where it starts is left out of the sweep, so the result is the first
  // thing it runs into on the way.
  std::vector<const btCollisionObject*> atStart = Overlapping(*impl_->world, ray.origin, radius, filter);
  std::unordered_set<const btCollisionObject*> skip(atStart.begin(), atStart.end());
  // Must be set before the callback is made, because the callback copies the filter.
  filter.skip = &skip;
  btSphereShape sphere(radius);
  btTransform from(btQuaternion::getIdentity(), ToBullet(ray.origin));
  btTransform to(btQuaternion::getIdentity(), ToBullet(ray.origin + direction * length));
  SweepCallback callback(from.getOrigin(), to.getOrigin(), filter);
  impl_->world->convexSweepTest(&sphere, from, to, callback);
  if (!callback.hasHit()) return false;
  // The distance is how far the sphere's centre travelled, not how far away the contact point is:
  // a sphere of radius 1 cast straight at a wall 10 away reports 9.
  FillHit(hit, callback.m_hitCollisionObject, callback.m_hitPointWorld, callback.m_hitNormalWorld,
          callback.m_closestHitFraction * length);
  return true;
}

// A rigidbody is one Bullet object, so it appears once, as its first solid collider, even when the
// sphere touches several of its parts.
std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                                   QueryTriggerInteraction triggers) {
  impl_->ApplyChanges();
  std::vector<Collider*> colliders;
  if (radius <= 0.0f) return colliders;
  for (const btCollisionObject* object : Overlapping(*impl_->world, center, radius, QueryFilter{*impl_, mask, triggers})) {
    colliders.push_back(PhysicsWorldImpl::OwnerOf(object)->collider);
  }
  return colliders;
}

// Null when the hit has no collider, so a result that was not filled can be asked.
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

namespace Physics {

// These free functions look up the engine's PhysicsWorld and forward to it; clamping, filtering
// and pending changes are dealt with there.
bool Raycast(Engine& engine, const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
             LayerMask mask, QueryTriggerInteraction triggers) {
  return engine.System<PhysicsWorld>().Raycast(Ray{origin, direction}, hit, maxDistance, mask, triggers);
}

bool Raycast(Engine& engine, const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
             QueryTriggerInteraction triggers) {
  return engine.System<PhysicsWorld>().Raycast(ray, hit, maxDistance, mask, triggers);
}

bool RaycastReadOnly(Engine& engine, const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                     QueryTriggerInteraction triggers) {
  return engine.System<PhysicsWorld>().RaycastReadOnly(ray, hit, maxDistance, mask, triggers);
}

std::vector<RaycastHit> RaycastAll(Engine& engine, const Ray& ray, float maxDistance, LayerMask mask,
                                   QueryTriggerInteraction triggers) {
  return engine.System<PhysicsWorld>().RaycastAll(ray, maxDistance, mask, triggers);
}

bool SphereCast(Engine& engine, const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  return engine.System<PhysicsWorld>().SphereCast(Ray{origin, direction}, radius, hit, maxDistance, mask, triggers);
}

std::vector<Collider*> OverlapSphere(Engine& engine, const Vector3& center, float radius, LayerMask mask,
                                     QueryTriggerInteraction triggers) {
  return engine.System<PhysicsWorld>().OverlapSphere(center, radius, mask, triggers);
}

// The world is found through `a`, so both colliders should belong to the same engine.
void IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  a.engine()->System<PhysicsWorld>().IgnoreCollision(a, b, ignore);
}

void IgnoreLayerCollision(Engine& engine, int layerA, int layerB, bool ignore) {
  engine.System<PhysicsWorld>().IgnoreLayerCollision(layerA, layerB, ignore);
}

bool GetIgnoreLayerCollision(Engine& engine, int layerA, int layerB) {
  return engine.System<PhysicsWorld>().GetIgnoreLayerCollision(layerA, layerB);
}

// Maps a viewport point in 0..1 to -1..1 and places it on a plane one unit ahead of the eye. With
// a 90 degree field of view and aspect 2, the point (1, 0.5) gives the local direction (2, 0, 1),
// and the centre (0.5, 0.5) gives (0, 0, 1). The ray starts at the eye itself.
Ray ViewportPointToRay(const Transform& eye, float verticalFov, float aspect, const Vector2& viewportPoint) {
  float halfHeight = std::tan(verticalFov * 0.5f * Mathf::Deg2Rad);
  Vector2 ndc = viewportPoint * 2.0f - Vector2(1.0f);
  Vector3 local{ndc.x * halfHeight * aspect, ndc.y * halfHeight, 1.0f};
  return Ray{eye.position(), Vec3::Normalized(eye.TransformDirection(local))};
}

}  // namespace Physics
}  // namespace engine
