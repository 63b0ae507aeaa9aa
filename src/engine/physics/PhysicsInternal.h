#pragma once
// Bullet glue shared by the physics module's sources; never included by game code.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ColliderShape {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;  // kept alive for triangle-mesh shapes
};

inline btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBullet(const btQuaternion& q) { return Quaternion{q.w(), q.x(), q.y(), q.z()}; }
inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}

/// A coarse capsule along local axis 0, 1 or 2 (x, y, z), in world space, faces outwards.
void AppendCapsuleTriangles(const Vector3& worldCentre, const Quaternion& rotation, float radius, float height,
                            int axis, std::vector<Vector3>& vertices, std::vector<int>& indices);

}  // namespace engine

#include <map>
#include <unordered_map>
#include <set>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"

namespace engine {

class GameObject;
class Rigidbody;
class HingeJoint;
class CharacterController;
class PhysicsWorld;

/// What every Bullet object of ours points to through its user pointer.
struct PhysicsOwner {
  Collider* collider = nullptr;  // for a body: its first solid collider
  Rigidbody* rigidbody = nullptr;
  CharacterController* controller = nullptr;
  const std::vector<Collider*>* parts = nullptr;  // a body's colliders
  bool trigger = false;
  bool moving = false;  // a body, or on an object with one, or a character controller
  int layer = 0;
};

struct ColliderEntry {
  Collider* collider = nullptr;
  std::unique_ptr<ColliderShape> shape;
  std::unique_ptr<btCollisionObject> object;  // null while part of a body
  PhysicsOwner owner;
  Collider::ShapeKey key{};
  Vector3 scale{1.0f};
  bool trigger = false;
  int layer = 0;
};

struct BodyEntry {
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> noShape;  // for a body without solid colliders
  std::unique_ptr<btRigidBody> body;
  std::vector<Collider*> parts;
  PhysicsOwner owner;
  // The pose last written to (or read from) the transform: anything else is a teleport.
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  // Velocity as the step began: what a contact's strike is measured by.
  Vector3 velocityBeforeStep{0.0f};
};

/// Everything the world keeps for one game object.
struct ObjectPhysics {
  GameObject* gameObject = nullptr;
  std::vector<std::unique_ptr<ColliderEntry>> colliders;
  Rigidbody* rigidbody = nullptr;  // registered (enabled) body, if any
  std::unique_ptr<BodyEntry> body;
  bool changed = true;
  bool inWorld = false;
  // The transform's world version when its pose was last read or written: while
  // it stands, the pose in Bullet is the transform's and nothing is read.
  uint64_t poseVersion = kPoseNeverRead;
  static constexpr uint64_t kPoseNeverRead = ~uint64_t{0};
};

/// Two colliders touching, as the last step saw them.
struct ContactRecord {
  Ref<Collider> a, b;
  bool trigger = false;
  Vector3 relativeVelocity{0.0f};
  std::vector<ContactPoint> contacts;  // as seen from `a`
};

using ColliderPair = std::pair<const Collider*, const Collider*>;
inline ColliderPair MakePair(const Collider* a, const Collider* b) { return a < b ? ColliderPair{a, b} : ColliderPair{b, a}; }

struct PhysicsWorldImpl {
  explicit PhysicsWorldImpl(PhysicsWorld& world);
  ~PhysicsWorldImpl();

  PhysicsWorld& owner;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration;
  std::unique_ptr<btCollisionDispatcher> dispatcher;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  std::unique_ptr<btOverlapFilterCallback> filter;

  std::unordered_map<const GameObject*, std::unique_ptr<ObjectPhysics>> objects;
  // Transforms of registered objects that went stale since the last step: the
  // only poses ReadScene reads.
  std::vector<Transform*> movedTransforms;
  std::vector<const GameObject*> changedObjects;
  // The objects with a simulated body, so that per-step work on bodies does not
  // walk the whole level; remade after any rebuild or removal.
  std::vector<ObjectPhysics*> bodyObjects;
  bool bodyObjectsStale = true;
  const std::vector<ObjectPhysics*>& BodyObjects();
  // The registered colliders whose shape fields do not tell when they change,
  // in one flat list for the per-step look at them; remade after a collider comes or goes.
  struct ShapeWatch {
    ColliderEntry* entry;
    const Collider* collider;
    const GameObject* gameObject;
  };
  std::vector<ShapeWatch> shapeWatches;
  bool shapeWatchesStale = true;
  /// Marks the objects whose unwatched colliders' shapes changed.
  void CheckShapes();
  std::vector<HingeJoint*> joints;
  std::set<ColliderPair> ignoredPairs;
  std::map<ColliderPair, ContactRecord> touching;

  ObjectPhysics& ObjectOf(const GameObject* go);
  ObjectPhysics* FindObject(const GameObject* go);
  /// Drops an object with neither colliders nor a body.
  void ForgetObject(const GameObject* go);
  void MarkChanged(const GameObject* go);
  /// Rebuilds every changed object, then joints whose bodies were rebuilt.
  void ApplyChanges();
  void Rebuild(ObjectPhysics& object);
  void TakeOut(ObjectPhysics& object);
  void PutIn(ObjectPhysics& object);
  /// Poses of static and kinematic objects from the scene, teleports of dynamic ones.
  void ReadScene();
  void SyncPose(ObjectPhysics& object);
  void WriteBack();
  Vector3 VelocityBeforeStep(const PhysicsOwner& owner);
  void UpdateContacts();

  /// Whether two registered objects may touch: the layer matrix and ignored pairs.
  bool MayTouch(const PhysicsOwner& a, const PhysicsOwner& b) const;
  bool IsIgnored(const PhysicsOwner& a, const PhysicsOwner& b) const;
  /// The collider to report for a Bullet object; null for objects that are not ours.
  static const PhysicsOwner* OwnerOf(const btCollisionObject* object);
  /// Whether a query with these settings sees this object.
  bool QuerySees(const PhysicsOwner& owner, LayerMask mask, QueryTriggerInteraction triggers) const;
  /// Ends every contact of `collider`, telling the other side.
  void EndContactsOf(const Collider& collider);
  /// The btRigidBody of a registered Rigidbody, or null.
  btRigidBody* BodyOf(const Rigidbody* rigidbody);
};

}  // namespace engine
