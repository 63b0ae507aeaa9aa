/*
 * Keeps a collider's membership of the physics world in step with its enabled state: enabling adds
 * it, disabling removes it, and a shape change in between marks it for rebuilding. Layer and
 * Rigidbody are looked up on the object at each call, not stored.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::ShapeChanged() {
  // Not yet on an object, or no world yet: the shape is read when it is added.
  if (!gameObject()) return;
  if (PhysicsWorld* world = engine()->FindSystem<PhysicsWorld>()) world->MarkChanged(*this);
}

int Collider::layer() const { return gameObject()->layer(); }

Rigidbody* Collider::attachedRigidbody() const { return gameObject()->GetComponent<Rigidbody>(); }

void Collider::OnEnable() { engine()->System<PhysicsWorld>().Add(*this); }

void Collider::OnDisable() { engine()->System<PhysicsWorld>().Remove(*this); }

void Collider::AppendTransformed(const std::vector<Vector3>& local, const std::vector<int>& localIndices,
                                 std::vector<Vector3>& vertices, std::vector<int>& indices) const {
  // Offsetting by what the buffer already holds lets several colliders share it: with 8 vertices
  // present, local index 2 becomes 10.
  int base = static_cast<int>(vertices.size());
  for (const Vector3& p : local) vertices.push_back(transform()->TransformPoint(p));
  for (int i : localIndices) indices.push_back(base + i);
}

}  // namespace engine
