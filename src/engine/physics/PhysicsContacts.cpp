// Trigger and collision callbacks: after each step the contact manifolds are read,
// compared with the previous step's, and the differences delivered to the
// components of both objects.
#include "engine/core/Engine.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

// Resting bodies hover around zero separation; a little slack keeps a box lying on
// a shelf from flickering between enter and exit.
constexpr float kSolidTouchSlop = 0.01f;

enum class Phase { Enter, Stay, Exit };

struct ContactEvent {
  Phase phase;
  ContactRecord record;
};

bool IsSimulated(const PhysicsOwner& o) { return o.rigidbody && !o.rigidbody->isKinematic(); }

// Callbacks go to every component of an active object, enabled or not, so that a
// disabled script can wake up when something touches it.
template <class Call>
void ForEachReceiver(Collider& receiverSide, Call&& call) {
  GameObject* go = receiverSide.gameObject();
  std::vector<std::shared_ptr<Component>> components = go->components();
  for (const auto& c : components) {
    if (!go->activeInHierarchy()) return;
    if (!c->destroyRequested()) call(*c);
  }
}

bool TakesPart(const Collider* c) {
  return c && !c->destroyRequested() && c->enabled() && c->gameObject()->activeInHierarchy();
}

Collision CollisionFor(const ContactRecord& record, bool fromA) {
  Collision collision;
  collision.collider = fromA ? record.b.get() : record.a.get();
  collision.rigidbody = collision.collider ? collision.collider->attachedRigidbody() : nullptr;
  collision.relativeVelocity = fromA ? record.relativeVelocity : -record.relativeVelocity;
  collision.contacts = record.contacts;
  if (!fromA) {
    for (ContactPoint& p : collision.contacts) p.normal = -p.normal;
  }
  return collision;
}

void DeliverSide(Phase phase, const ContactRecord& record, bool toA) {
  Collider* self = toA ? record.a.get() : record.b.get();
  Collider* other = toA ? record.b.get() : record.a.get();
  if (!self || !other) return;
  if (record.trigger) {
    ForEachReceiver(*self, [&](Component& c) {
      if (phase == Phase::Enter) c.OnTriggerEnter(*other);
      if (phase == Phase::Stay) c.OnTriggerStay(*other);
      if (phase == Phase::Exit) c.OnTriggerExit(*other);
    });
    return;
  }
  if (phase == Phase::Stay) return;  // collisions report their start and end only
  Collision collision = CollisionFor(record, toA);
  ForEachReceiver(*self, [&](Component& c) {
    if (phase == Phase::Enter) c.OnCollisionEnter(collision);
    if (phase == Phase::Exit) c.OnCollisionExit(collision);
  });
}

}  // namespace

void PhysicsWorldImpl::UpdateContacts() {
  // 1. who touches whom after this step
  std::map<ColliderPair, ContactRecord> now;
  int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
    const PhysicsOwner* a = OwnerOf(m->getBody0());
    const PhysicsOwner* b = OwnerOf(m->getBody1());
    if (!a || !b || !a->collider || !b->collider) continue;
    bool trigger = a->trigger || b->trigger;
    if (!trigger && !IsSimulated(*a) && !IsSimulated(*b)) continue;
    float slop = trigger ? 0.0f : kSolidTouchSlop;
    bool flipped = b->collider < a->collider;  // records are kept from the lower address's side
    std::vector<ContactPoint> points;
    for (int p = 0; p < m->getNumContacts(); ++p) {
      const btManifoldPoint& cp = m->getContactPoint(p);
      if (cp.getDistance() > slop) continue;
      // Bullet's normal points from body 1 to body 0.
      Vector3 normal = FromBullet(cp.m_normalWorldOnB);
      points.push_back({FromBullet(flipped ? cp.getPositionWorldOnB() : cp.getPositionWorldOnA()),
                        flipped ? -normal : normal, cp.getDistance()});
    }
    if (points.empty()) continue;
    ColliderPair key = MakePair(a->collider, b->collider);
    ContactRecord& record = now[key];
    if (!record.a) {
      record.a = const_cast<Collider*>(key.first);
      record.b = const_cast<Collider*>(key.second);
      record.trigger = trigger;
      Vector3 va = VelocityBeforeStep(*a), vb = VelocityBeforeStep(*b);
      record.relativeVelocity = flipped ? vb - va : va - vb;
    }
    record.contacts.insert(record.contacts.end(), points.begin(), points.end());
  }

  // 2. the differences from the last step
  std::vector<ContactEvent> events;
  for (auto& [key, record] : now) {
    auto before = touching.find(key);
    if (before == touching.end()) {
      events.push_back({Phase::Enter, record});
    } else {
      if (!record.trigger) record.relativeVelocity = before->second.relativeVelocity;
      if (record.trigger) events.push_back({Phase::Stay, record});
    }
  }
  for (auto& [key, record] : touching) {
    if (!now.count(key)) events.push_back({Phase::Exit, record});
  }
  touching = std::move(now);

  // 3. callbacks; a callback may switch objects off, which ends their contacts early
  for (const ContactEvent& event : events) {
    if (event.phase != Phase::Exit) {
      if (!TakesPart(event.record.a.get()) || !TakesPart(event.record.b.get())) continue;
      if (!touching.count(MakePair(event.record.a.get(), event.record.b.get()))) continue;
    }
    DeliverSide(event.phase, event.record, true);
    DeliverSide(event.phase, event.record, false);
  }
}

void PhysicsWorldImpl::EndContactsOf(const Collider& collider) {
  std::vector<ContactRecord> ended;
  for (auto it = touching.begin(); it != touching.end();) {
    if (it->first.first == &collider || it->first.second == &collider) {
      ended.push_back(std::move(it->second));
      it = touching.erase(it);
    } else {
      ++it;
    }
  }
  // Only the side that stays hears of it: the leaving side is being switched off.
  for (const ContactRecord& record : ended) {
    bool leaverIsA = record.a.get() == &collider;
    if (TakesPart(leaverIsA ? record.b.get() : record.a.get())) DeliverSide(Phase::Exit, record, !leaverIsA);
  }
}

GameObject* Collision::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return collider ? collider->transform() : nullptr; }

}  // namespace engine
