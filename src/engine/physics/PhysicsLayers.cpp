// The 32 named layers, the matrix of which layers collide, and pairs of colliders
// told to ignore each other.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// Names and the collision matrix are kept by PhysicsWorld, ignored collider pairs by its impl, and
// MayTouch consults both when Bullet asks whether two objects may pair. Edits to the matrix or the
// pairs therefore mark the objects concerned, and ApplyChanges rebuilds them later. A layer
// outside the table gives an empty name, a logged error or, in the matrix lookup, the answer that
// it is ignored.
const std::string& PhysicsWorld::LayerToName(int layer) const {
  static const std::string none;
  return layer >= 0 && layer < Layers::Count ? layerNames_[layer] : none;
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
  // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < Layers::Count; ++i) {
    if (layerNames_[i] == name) return i;
  }
  return -1;
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= Layers::Count) {
    Log::Error("PhysicsWorld: layer " + std::to_string(layer) + " is outside 0..31; name '" + name + "' not set");
    return;
  }
  layerNames_[layer] = std::move(name);
}

// Unknown names are logged and left out of the mask. With the default names, Water and UI give
// bits 4 and 5, a mask of 48.
LayerMask PhysicsWorld::GetMask(std::initializer_list<std::string_view> names) const {
  uint32_t bits = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Warning("PhysicsWorld: no layer is named '" + std::string(name) + "'");
      continue;
    }
    bits |= 1u << layer;
  }
  return LayerMask{bits};
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  if (layerA < 0 || layerA >= Layers::Count || layerB < 0 || layerB >= Layers::Count) {
    Log::Error("PhysicsWorld: IgnoreLayerCollision takes layers 0..31, not " + std::to_string(layerA) + " and " +
               std::to_string(layerB));
    return;
  }
  // Both halves of the matrix are kept equal, so a lookup in either order agrees: ignoring 4 and 5
  // clears bit 5 of row 4 and bit 4 of row 5.
  auto set = [&](int row, int column) {
    if (ignore) {
      collisionMatrix_[row] &= ~(1u << column);
    } else {
      collisionMatrix_[row] |= 1u << column;
    }
  };
  set(layerA, layerB);
  set(layerB, layerA);
  // Pairs already made must be made again under the new matrix.
  for (auto& [go, object] : impl_->objects) {
    if (go->layer() == layerA || go->layer() == layerB) impl_->MarkChanged(go);
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
  if (layerA < 0 || layerA >= Layers::Count || layerB < 0 || layerB >= Layers::Count) return true;
  return (collisionMatrix_[layerA] & (1u << layerB)) == 0;
}

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
  ColliderPair pair = MakePair(&a, &b);
  // A pair that is already as asked spares both objects a rebuild.
  if (ignore == (impl_->ignoredPairs.count(pair) > 0)) return;
  if (ignore) {
    impl_->ignoredPairs.insert(pair);
  } else {
    impl_->ignoredPairs.erase(pair);
  }
  impl_->MarkChanged(a.gameObject());
  impl_->MarkChanged(b.gameObject());
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  return impl_->ignoredPairs.count(MakePair(&a, &b)) > 0;
}

}  // namespace engine
