// The world's bookkeeping: registration, rebuilding changed objects, reading the
// scene before each step and writing dynamic bodies back after it.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Layer masks for Bullet's broadphase; the pair filter below does the real work.
constexpr int kAllGroups = -1;
// Layer 3 becomes 8. The `& 31` keeps the shift within the width of the integer, where a larger
// one would be undefined.
int LayerGroup(int layer) { return static_cast<int>(1u << (layer & 31)); }

// Pairs are made only between objects that may touch, and only when at least one
// of them moves: static scenery never needs contacts with static scenery.
struct PairFilter : btOverlapFilterCallback {
  explicit PairFilter(const PhysicsWorldImpl& impl) : impl_(impl) {}
  // Installed in the pair cache, this replaces Bullet's test of groups and masks. Its answer is
  // used when pairs are made, so a change of layer or of ignored pairs takes effect by putting the
  // objects into the world again.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const PhysicsOwner* a = PhysicsWorldImpl::OwnerOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    const PhysicsOwner* b = PhysicsWorldImpl::OwnerOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    // An object without a PhysicsOwner in its user pointer makes no pairs.
    if (!a || !b) return false;
    if (!a->moving && !b->moving) return false;
    return impl_.MayTouch(*a, *b);
  }
  const PhysicsWorldImpl& impl_;
};

// Drag is a fraction of speed lost per second; Bullet's damping is per second too
// but multiplicative, so convert at the step length.
float BulletDamping(float drag, float step) {
  // Bullet multiplies velocity by (1 - damping)^step, so raising to 1/step makes one step keep
  // exactly `keep`. Drag 2 at a step of 0.02 keeps 0.96 per step, which is a damping of about
  // 0.87. The cap of 0.999 leaves a trace of speed under very high drag.
  float keep = 1.0f - Mathf::Clamp(drag * step, 0.0f, 0.999f);
  return 1.0f - std::pow(keep, 1.0f / step);
}

// Bullet multiplies motion by these factors, so 0 locks an axis: freezing x alone gives (0, 1, 1).
btVector3 FreeAxes(uint32_t constraints, uint32_t freezeX, uint32_t freezeY, uint32_t freezeZ) {
  return {(constraints & freezeX) ? 0.0f : 1.0f, (constraints & freezeY) ? 0.0f : 1.0f,
          (constraints & freezeZ) ? 0.0f : 1.0f};
}

/// The one child of `compound` when it is convex and sits at the body's origin unturned; else null.
btCollisionShape* SingleCentredConvex(btCompoundShape& compound) {
  if (compound.getNumChildShapes() != 1) return nullptr;
  const btTransform& local = compound.getChildTransform(0);
  btCollisionShape* child = compound.getChildShape(0);
  // PutIn uses the child in place of the compound, which would lose any offset or turn, so both
  // must be absent.
  const bool centred = local.getOrigin().fuzzyZero() && local.getRotation() == btQuaternion::getIdentity();
  return centred && child->isConvex() ? child : nullptr;
}

}  // namespace

// --- impl ---

PhysicsWorldImpl::PhysicsWorldImpl(PhysicsWorld& system) : owner(system) {
  // The dispatcher takes the configuration, and the world takes raw pointers to all four helpers.
  // The members are declared in the same order, so destruction in reverse takes the world down
  // before what it points to.
  configuration = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
  broadphase = std::make_unique<btDbvtBroadphase>();
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  this->world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                          configuration.get());
  this->world->setGravity(btVector3(0.0f, -9.81f, 0.0f));
  filter = std::make_unique<PairFilter>(*this);
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
  // Bullet then refreshes bounds during a step for active objects only, so SyncPose must update
  // those of sleeping scenery itself.
  this->world->setForceUpdateAllAabbs(false);
}

PhysicsWorldImpl::~PhysicsWorldImpl() {
  // `objects` is destroyed before `world`, so the world has to let go of the Bullet objects first
  // or it would be left with dangling pointers.
  for (auto& [go, object] : objects) TakeOut(*object);
}

// Finds or makes the record of a game object. A new one has `changed` set but is not queued, so
// the caller has to queue it.
ObjectPhysics& PhysicsWorldImpl::ObjectOf(const GameObject* go) {
  auto& slot = objects[go];
  if (!slot) {
    slot = std::make_unique<ObjectPhysics>();
    slot->gameObject = const_cast<GameObject*>(go);
    // From here on the transform reports its moves into movedTransforms, the list ReadScene works
    // from.
    go->transform()->SetMoveWatch(&movedTransforms);
  }
  return *slot;
}

// Erasing the record destroys its Bullet objects, so TakeOut must have run before.
void PhysicsWorldImpl::ForgetObject(const GameObject* go) {
  go->transform()->SetMoveWatch(nullptr);
  objects.erase(go);
}

ObjectPhysics* PhysicsWorldImpl::FindObject(const GameObject* go) {
  auto found = objects.find(go);
  return found == objects.end() ? nullptr : found->second.get();
}

// Queues an object for the next ApplyChanges; the `changed` flag keeps repeated marks from
// queueing it twice. Objects without a record are ignored.
void PhysicsWorldImpl::MarkChanged(const GameObject* go) {
  ObjectPhysics* object = FindObject(go);
  if (!object || object->changed) return;
  object->changed = true;
  changedObjects.push_back(go);
}

// PutIn stores the owner in the user pointer. The cast is unchecked, so any other object added to
// this world must leave that pointer null or point it at a PhysicsOwner.
const PhysicsOwner* PhysicsWorldImpl::OwnerOf(const btCollisionObject* object) {
  return object ? static_cast<const PhysicsOwner*>(object->getUserPointer()) : nullptr;
}

// A body is one Bullet object and is filtered as a whole: with parts A and B, listing B and C as
// ignored keeps the entire body from pairing with C.
bool PhysicsWorldImpl::IsIgnored(const PhysicsOwner& a, const PhysicsOwner& b) const {
  if (ignoredPairs.empty()) return false;
  auto partsOf = [](const PhysicsOwner& o) {
    return o.parts ? *o.parts : std::vector<Collider*>{o.collider};
  };
  for (const Collider* x : partsOf(a)) {
    for (const Collider* y : partsOf(b)) {
      if (ignoredPairs.count(MakePair(x, y))) return true;
    }
  }
  return false;
}

bool PhysicsWorldImpl::MayTouch(const PhysicsOwner& a, const PhysicsOwner& b) const {
  if (a.rigidbody && a.rigidbody == b.rigidbody) return false;  // one body's own parts
  // Covers separate Bullet objects on one game object, such as a trigger beside a character
  // controller.
  if (a.collider && b.collider && a.collider->gameObject() == b.collider->gameObject()) return false;
  if (!owner.GetIgnoreLayerCollision(a.layer, b.layer)) return !IsIgnored(a, b);
  return false;
}

// The layer decides first; the trigger setting matters only for triggers, and UseGlobal defers to
// the world's queriesHitTriggers.
bool PhysicsWorldImpl::QuerySees(const PhysicsOwner& o, LayerMask mask, QueryTriggerInteraction triggers) const {
  if (!mask.Contains(o.layer)) return false;
  if (!o.trigger) return true;
  if (triggers == QueryTriggerInteraction::UseGlobal) return owner.queriesHitTriggers;
  return triggers == QueryTriggerInteraction::Collide;
}

// UpdateContacts runs after the solver has altered the velocities, so it needs the value saved
// before the step. Without a built body the answer is zero, as for scenery.
Vector3 PhysicsWorldImpl::VelocityBeforeStep(const PhysicsOwner& o) {
  ObjectPhysics* object = o.rigidbody ? FindObject(o.rigidbody->gameObject()) : nullptr;
  return object && object->body ? object->body->velocityBeforeStep : Vec3::zero;
}

// Null until the first rebuild has made the body, and null for a second Rigidbody that Add turned
// away. The argument itself must not be null.
btRigidBody* PhysicsWorldImpl::BodyOf(const Rigidbody* rigidbody) {
  ObjectPhysics* object = FindObject(rigidbody->gameObject());
  if (!object || !object->body || object->body->rigidbody != rigidbody) return nullptr;
  return object->body->body.get();
}

void PhysicsWorldImpl::ApplyChanges() {
  if (changedObjects.empty()) return;
  // The list is taken over first, so a mark made during the rebuilds goes into the fresh queue and
  // not into the one being walked.
  std::vector<const GameObject*> changed = std::move(changedObjects);
  changedObjects.clear();
  // Joints hold their bodies: take them out before those bodies are replaced.
  for (HingeJoint* joint : joints) {
    bool involved = std::any_of(changed.begin(), changed.end(), [&](const GameObject* go) { return joint->Involves(go); });
    if (involved) joint->Detach(*world);
  }
  for (const GameObject* go : changed) {
    ObjectPhysics* object = FindObject(go);
    // An object can have been forgotten after it was queued, so it is looked up again.
    if (object) Rebuild(*object);
  }
  // Attach is called on all joints, not just the detached ones, and again in each step, so it has
  // to tolerate a joint that is already attached.
  for (HingeJoint* joint : joints) joint->Attach(*this);
}

// Undoes PutIn without destroying anything, and does nothing for an object that is not in the
// world.
void PhysicsWorldImpl::TakeOut(ObjectPhysics& object) {
  if (!object.inWorld) return;
  for (auto& entry : object.colliders) {
    // Colliders that are part of a body have no Bullet object of their own.
    if (entry->object) world->removeCollisionObject(entry->object.get());
  }
  if (object.body && object.body->body) {
    BodyEntry& body = *object.body;
    // Saves a simulated body's speed in the Rigidbody, from where PutIn restores it; otherwise
    // each rebuild would bring a moving body to a halt.
    if (!body.rigidbody->isKinematic()) {
      body.rigidbody->velocity_ = FromBullet(body.body->getLinearVelocity());
      body.rigidbody->angularVelocity_ = FromBullet(body.body->getAngularVelocity());
    }
    world->removeRigidBody(body.body.get());
  }
  object.inWorld = false;
}

// Replaces the Bullet objects of one game object. TakeOut comes first because the world still
// points to them and the velocities are read from the old body. That body goes next, since its
// compound refers to the collider shapes that may be replaced below.
void PhysicsWorldImpl::Rebuild(ObjectPhysics& object) {
  object.changed = false;
  bodyObjectsStale = true;
  TakeOut(object);
  object.body.reset();
  GameObject* go = object.gameObject;
  Vector3 scale = go->transform()->lossyScale();
  int layer = go->layer();
  for (auto& entry : object.colliders) {
    Collider& c = *entry->collider;
    // Shapes are kept when neither fields nor scale changed, so a new layer or trigger flag does
    // not remake them.
    if (!entry->shape || entry->key != c.shapeKey() || entry->scale != scale) {
      entry->shape = c.MakeShape(scale);
      entry->key = c.shapeKey();
      entry->scale = scale;
    }
    entry->trigger = c.isTrigger;
    entry->layer = layer;
    entry->object.reset();
  }
  if (object.rigidbody) {
    object.body = std::make_unique<BodyEntry>();
    object.body->rigidbody = object.rigidbody;
  }
  PutIn(object);
}

// Expects an object that is out of the world, with current shapes and, if it has a Rigidbody, an
// empty BodyEntry. Solid colliders are joined into one body; triggers and character controllers
// become separate objects.
void PhysicsWorldImpl::PutIn(ObjectPhysics& object) {
  GameObject* go = object.gameObject;
  Transform* t = go->transform();
  Vector3 position = t->position();
  Quaternion rotation = t->rotation();
  BodyEntry* body = object.body.get();
  bool moving = body != nullptr;

  if (body) {
    Rigidbody& rb = *body->rigidbody;
    body->compound = std::make_unique<btCompoundShape>();
    for (auto& entry : object.colliders) {
      bool joinsBody = !entry->trigger && !dynamic_cast<CharacterController*>(entry->collider);
      if (!joinsBody) continue;
      // The child keeps the collider's offset in body space, already scaled: centre (0, 1, 0) at
      // scale (1, 2, 1) sits at (0, 2, 0).
      btTransform local(btQuaternion::getIdentity(), ToBullet(entry->collider->shapeCenter() * entry->scale));
      body->compound->addChildShape(local, entry->shape->shape.get());
      body->parts.push_back(entry->collider);
    }
    // A body without solid colliders (a moving trigger, say) still moves, touching nothing.
    bool solid = body->compound->getNumChildShapes() > 0;
    if (!solid) body->noShape = std::make_unique<btEmptyShape>();
    btCollisionShape* shape = solid ? static_cast<btCollisionShape*>(body->compound.get()) : body->noShape.get();
    // Bullet sweeps only convex shapes: a swept body of one centred convex
    // collider is simulated with that shape itself, or it would tunnel.
    if (solid && rb.collisionDetectionMode() == CollisionDetectionMode::Continuous) {
      if (btCollisionShape* single = SingleCentredConvex(*body->compound)) shape = single;
    }
    // Bullet takes a mass of zero for a body that forces do not move.
    float mass = rb.isKinematic() ? 0.0f : rb.mass();
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) {
      if (solid) {
        shape->calculateLocalInertia(mass, inertia);
      } else {
        // An empty shape has no extent to derive inertia from, so the axes get equal values: a
        // mass of 5 gives 2 on each. Left at zero, the body could not be turned by torque.
        inertia = btVector3(mass, mass, mass) * 0.4f;
      }
    }
    // No motion state is given: poses are passed directly, in by SyncPose and out by WriteBack.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = ToBullet(position, rotation);
    body->body = std::make_unique<btRigidBody>(info);
    btRigidBody& b = *body->body;
    if (!solid) b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    body->owner = PhysicsOwner{body->parts.empty() ? nullptr : body->parts.front(), &rb, nullptr, &body->parts,
                               false, true, go->layer()};
    // The owner sits in the heap-held BodyEntry, so its address stays valid for as long as the
    // body.
    b.setUserPointer(&body->owner);
    float step = owner.engine().time().fixedDeltaTime();
    b.setDamping(BulletDamping(rb.drag(), step), BulletDamping(rb.angularDrag(), step));
    if (rb.isKinematic()) {
      b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      b.setActivationState(DISABLE_DEACTIVATION);  // or it never follows its transform
    } else {
      b.setLinearFactor(FreeAxes(rb.constraints(), FreezePositionX, FreezePositionY, FreezePositionZ));
      b.setAngularFactor(FreeAxes(rb.constraints(), FreezeRotationX, FreezeRotationY, FreezeRotationZ));
      // Picks up the velocities TakeOut saved, so a rebuild does not interrupt the motion.
      b.setLinearVelocity(ToBullet(rb.velocity_));
      b.setAngularVelocity(ToBullet(rb.angularVelocity_));
      b.setActivationState(ACTIVE_TAG);
    }
    if (rb.collisionDetectionMode() == CollisionDetectionMode::Continuous && solid) {
      btVector3 centre;
      btScalar radius;
      body->compound->getBoundingSphere(centre, radius);
      // With a bounding radius of 1, moving more than 0.5 in one step triggers a sweep with a
      // sphere of 0.4. The sphere is kept smaller than the body so that it does not catch on
      // surfaces the body merely slides along.
      b.setCcdMotionThreshold(radius * 0.5f);
      b.setCcdSweptSphereRadius(radius * 0.4f);
    }
    // Gravity is set by addRigidBody; a body without gravity keeps its own.
    if (!rb.useGravity()) b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    world->addRigidBody(&b, LayerGroup(go->layer()), kAllGroups);
    if (!rb.useGravity()) b.setGravity(btVector3(0, 0, 0));
    // Remembers the pose just given to Bullet, so SyncPose does not mistake it for a teleport.
    body->position = position;
    body->rotation = rotation;
  }

  for (auto& entry : object.colliders) {
    // Parts of the body are already in the compound; a second object would make them collide
    // twice.
    bool inBody = body && std::find(body->parts.begin(), body->parts.end(), entry->collider) != body->parts.end();
    if (inBody) continue;
    auto* controller = dynamic_cast<CharacterController*>(entry->collider);
    entry->object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *entry->object;
    o.setCollisionShape(entry->shape->shape.get());
    // A collider at (10, 0, 0), turned 90 degrees about y, with centre (0, 0, 1) and scale 2, is
    // placed at (12, 0, 0).
    o.setWorldTransform(ToBullet(position + rotation * (entry->collider->shapeCenter() * entry->scale), rotation));
    int flags = controller ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Contacts are still found, which the trigger callbacks need, but nothing is pushed.
    if (entry->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    // Scenery sleeps, so Bullet does not refresh its bounds every step (ReadScene
    // does when a script moves it); triggers and controllers stay awake to be seen.
    bool scenery = !moving && !controller && !entry->trigger;
    o.setActivationState(scenery ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    // A trigger on an object with a body carries that Rigidbody too, so it does not pair with its
    // own body and its contacts use the body's velocity.
    entry->owner = PhysicsOwner{entry->collider, body ? body->rigidbody : nullptr, controller, nullptr,
                                entry->trigger, moving || controller != nullptr, entry->layer};
    o.setUserPointer(&entry->owner);
    world->addCollisionObject(&o, LayerGroup(entry->layer), kAllGroups);
  }
  object.inWorld = true;
}

// Brings Bullet up to date with the scene. Poses come last because the rebuilds in between may
// replace the very objects they are set on. The first collider's scale stands for all, since
// Rebuild gives them the same one.
void PhysicsWorldImpl::ReadScene() {
  // 1. what scripts moved: most of a level is scenery that never does
  std::vector<Transform*> movedNow = std::move(movedTransforms);
  movedTransforms.clear();
  std::vector<ObjectPhysics*> moved;
  for (Transform* t : movedNow) {
    ObjectPhysics* object = FindObject(t->gameObject());
    const uint64_t version = t->worldVersion();
    // An equal version means the pose is known already: the transform was listed twice, or
    // WriteBack was the last to move it.
    if (!object || version == object->poseVersion) continue;
    object->poseVersion = version;
    moved.push_back(object);
    // A shape takes the world scale: a new one makes new shapes.
    if (!object->colliders.empty() && object->colliders.front()->scale != t->lossyScale()) MarkChanged(t->gameObject());
  }
  // 2. shapes of colliders whose fields do not tell when they change: looked at every step
  CheckShapes();
  // 3. new Bullet objects where those changed
  ApplyChanges();
  // 4. new poses for what moved
  for (ObjectPhysics* object : moved) SyncPose(*object);
}

// Compares current shape fields with those the shape was built from. The list holds raw pointers
// to entries, so it must be marked stale when a collider comes or goes.
void PhysicsWorldImpl::CheckShapes() {
  if (shapeWatchesStale) {
    shapeWatches.clear();
    for (auto& [go, object] : objects) {
      for (auto& entry : object->colliders) {
        if (!entry->collider->shapeIsWatched()) shapeWatches.push_back({entry.get(), entry->collider, go});
      }
    }
    shapeWatchesStale = false;
  }
  for (const ShapeWatch& watch : shapeWatches) {
    const ColliderEntry& entry = *watch.entry;
    if (entry.key != watch.collider->shapeKey()) MarkChanged(watch.gameObject);
  }
}

// Passes a changed transform on to the body and to the separate objects. Both are compared with
// the pose they hold, so an object rebuilt a moment ago is left alone.
void PhysicsWorldImpl::SyncPose(ObjectPhysics& object) {
  Transform* t = object.gameObject->transform();
  Vector3 position = t->position();
  Quaternion rotation = t->rotation();
  if (BodyEntry* body = object.body.get()) {
    btRigidBody& b = *body->body;
    if (position != body->position || rotation != body->rotation) {
      b.setWorldTransform(ToBullet(position, rotation));
      // A kinematic body keeps its old interpolation pose, because Bullet derives its velocity
      // from the distance between the two and pushes other bodies accordingly.
      if (!body->rigidbody->isKinematic()) {
        // A script placed a simulated body: a teleport, not a sweep.
        b.setInterpolationWorldTransform(b.getWorldTransform());
        // A sleeping body would otherwise hang where it was put.
        b.activate(true);
      }
      world->updateSingleAabb(&b);
      body->position = position;
      body->rotation = rotation;
    }
  }
  for (auto& entry : object.colliders) {
    if (!entry->object) continue;
    btTransform pose = ToBullet(position + rotation * (entry->collider->shapeCenter() * entry->scale), rotation);
    if (pose == entry->object->getWorldTransform()) continue;
    entry->object->setWorldTransform(pose);
    // Sleeping scenery is skipped by Bullet's own refresh; with stale bounds it would still be
    // found at its old place.
    world->updateSingleAabb(entry->object.get());
  }
}

// The list is remade when stale. The records are heap-held, so the pointers survive changes to the
// map, but not the removal of an object, which is why removals set the flag.
const std::vector<ObjectPhysics*>& PhysicsWorldImpl::BodyObjects() {
  if (bodyObjectsStale) {
    bodyObjects.clear();
    for (auto& [go, object] : objects) {
      if (object->body) bodyObjects.push_back(object.get());
    }
    bodyObjectsStale = false;
  }
  return bodyObjects;
}

void PhysicsWorldImpl::WriteBack() {
  for (ObjectPhysics* object : BodyObjects()) {
    BodyEntry* body = object->body.get();
    // Kinematic bodies follow their transform, so there is nothing to write back.
    if (!body || body->rigidbody->isKinematic()) continue;
    const btTransform& pose = body->body->getWorldTransform();
    body->position = FromBullet(pose.getOrigin());
    body->rotation = FromBullet(pose.getRotation());
    Transform* t = object->gameObject->transform();
    t->SetPositionAndRotation(body->position, body->rotation);
    // The object may have moved in the hierarchy's float round trip: keep what it reads.
    body->position = t->position();
    body->rotation = t->rotation();
    // Lets ReadScene recognise the transform's new version as this write and skip it.
    object->poseVersion = t->worldVersion();
  }
}

// --- the system ---

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), impl_(std::make_unique<PhysicsWorldImpl>(*this)) {
  // Slots not named below, such as 3, stay empty, and NameToLayer does not find them.
  layerNames_ = {};
  layerNames_[0] = "Default";
  layerNames_[1] = "TransparentFX";
  layerNames_[2] = "Ignore Raycast";
  layerNames_[4] = "Water";
  layerNames_[5] = "UI";
  // All bits set: every layer collides with every layer until IgnoreLayerCollision clears some.
  collisionMatrix_.fill(~0u);
}

// Defaulted here, where PhysicsWorldImpl is complete, as deleting it requires.
PhysicsWorld::~PhysicsWorld() = default;

// The order matters: ReadScene may replace bodies, so forces and joints come after it, and the
// callbacks run last so that they see transforms already moved by this step.
void PhysicsWorld::PhysicsStep(float fixedDeltaTime) {
  // 1. the scene as scripts left it
  impl_->ReadScene();
  // 2. forces and impulses asked for since the last step, and joint settings
  for (ObjectPhysics* object : impl_->BodyObjects()) {
    if (!object->body) continue;
    object->body->rigidbody->ApplyPending(*object->body->body);
    // Read after ApplyPending, so an impulse given since the last step counts in the speed of a
    // collision.
    object->body->velocityBeforeStep = FromBullet(object->body->body->getLinearVelocity());
  }
  for (HingeJoint* joint : impl_->joints) {
    // A joint added since the last step gets its first chance here when no rebuild has attached
    // it.
    joint->Attach(*impl_);
    joint->ApplySettings();
  }
  // 3. the simulation, one step of exactly the engine's fixed step
  impl_->world->stepSimulation(fixedDeltaTime, 0);
  // 4. dynamic bodies back to their transforms, then the callbacks
  impl_->WriteBack();
  impl_->UpdateContacts();
}

Vector3 PhysicsWorld::gravity() const { return FromBullet(impl_->world->getGravity()); }

// The loop keeps bodies that opted out of gravity at zero whatever the world's value becomes.
void PhysicsWorld::setGravity(const Vector3& gravity) {
  impl_->world->setGravity(ToBullet(gravity));
  for (auto& [go, object] : impl_->objects) {
    if (object->body && !object->body->rigidbody->useGravity()) object->body->body->setGravity(btVector3(0, 0, 0));
  }
}

// The collider is borrowed, so it must be removed before it is destroyed. Its shape and Bullet
// object are made at the next ApplyChanges, not here.
void PhysicsWorld::Add(Collider& collider) {
  ObjectPhysics& object = impl_->ObjectOf(collider.gameObject());
  auto entry = std::make_unique<ColliderEntry>();
  entry->collider = &collider;
  object.colliders.push_back(std::move(entry));
  impl_->shapeWatchesStale = true;
  // A record fresh from ObjectOf has the flag set already, and MarkChanged would return without
  // queueing it.
  object.changed = false;  // MarkChanged queues it once
  impl_->MarkChanged(collider.gameObject());
}

void PhysicsWorld::Remove(Collider& collider) {
  // First of all, so that the other side's exit callbacks run while the collider is still
  // registered.
  impl_->EndContactsOf(collider);
  impl_->bodyObjectsStale = true;
  impl_->shapeWatchesStale = true;
  // The pairs are keyed by address: a later collider allocated at the same place would inherit
  // them.
  std::erase_if(impl_->ignoredPairs, [&](const ColliderPair& p) { return p.first == &collider || p.second == &collider; });
  ObjectPhysics* object = impl_->FindObject(collider.gameObject());
  if (!object) return;
  // The world points to the entry's Bullet object, so it is taken out before the entry is erased.
  impl_->TakeOut(*object);
  std::erase_if(object->colliders, [&](const auto& entry) { return entry->collider == &collider; });
  if (object->colliders.empty() && !object->rigidbody) {
    impl_->ForgetObject(collider.gameObject());
    return;
  }
  // The remaining parts are now out of the world too; the queued rebuild puts them back.
  object->changed = false;
  impl_->MarkChanged(collider.gameObject());
}

void PhysicsWorld::Add(Rigidbody& body) {
  ObjectPhysics& object = impl_->ObjectOf(body.gameObject());
  // The first Rigidbody keeps the object; adding the same one again merely queues a rebuild.
  if (object.rigidbody && object.rigidbody != &body) {
    Log::Warning("Rigidbody on '" + body.name() + "': the object already has one; the second is ignored");
    return;
  }
  object.rigidbody = &body;
  object.changed = false;
  impl_->MarkChanged(body.gameObject());
}

void PhysicsWorld::Remove(Rigidbody& body) {
  ObjectPhysics* object = impl_->FindObject(body.gameObject());
  // A Rigidbody that was turned away by Add has nothing registered to undo.
  if (!object || object->rigidbody != &body) return;
  impl_->bodyObjectsStale = true;
  // Constraints refer to the Bullet body, so joints let go before it is destroyed.
  for (HingeJoint* joint : impl_->joints) {
    if (joint->Involves(body.gameObject())) joint->Detach(*impl_->world);
  }
  impl_->TakeOut(*object);
  object->body.reset();
  object->rigidbody = nullptr;
  if (object->colliders.empty()) {
    impl_->ForgetObject(body.gameObject());
  } else {
    // Without the Rigidbody, the colliders come back as separate objects instead of parts of a
    // body.
    object->changed = false;
    impl_->MarkChanged(body.gameObject());
  }
}

// Stored only; the constraint is made by the Attach calls in ApplyChanges and PhysicsStep.
void PhysicsWorld::Add(HingeJoint& joint) { impl_->joints.push_back(&joint); }

void PhysicsWorld::Remove(HingeJoint& joint) {
  // The constraint leaves the world before the joint leaves the list, after which nothing here
  // would detach it.
  joint.Detach(*impl_->world);
  std::erase(impl_->joints, &joint);
}

void PhysicsWorld::MarkChanged(const Component& component) { impl_->MarkChanged(component.gameObject()); }

// The layer is copied into the owner and the broadphase group when an object is built, so a new
// one needs a rebuild.
void PhysicsWorld::LayerChanged(GameObject& object) { impl_->MarkChanged(&object); }

}  // namespace engine
