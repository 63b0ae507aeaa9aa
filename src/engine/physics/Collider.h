#pragma once
// A collider gives its object a shape in the physics world: solid, or a trigger
// volume that only reports who is inside. It takes the object's layer, follows the
// object's transform, and joins the Rigidbody on its object when there is one.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Watched.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;
struct ColliderShape;  // the Bullet shape, private to the physics module

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  /// The world rebuilds this collider before its next step or query. Assigning a
  /// watched field calls it; a script that changes a shape another way calls it too.
  void ShapeChanged();
  /// Whether every field the shape key is made of tells ShapeChanged when it is
  /// set, so that the world need not compare the key every step.
  virtual bool shapeIsWatched() const { return false; }

  /// A trigger reports enter/stay/exit and never blocks.
  WatchedValue<bool, Collider, &Collider::ShapeChanged> isTrigger{this, false};

  int layer() const;
  /// The Rigidbody on this collider's object, or nullptr for a static collider.
  Rigidbody* attachedRigidbody() const;

  /// Appends the shape in world space as triangles wound so that
  /// cross(b - a, c - a) points out of the shape (mesh colliders: as given).
  virtual void AppendWorldTriangles(std::vector<Vector3>& vertices, std::vector<int>& indices) const = 0;

  void OnEnable() override;
  void OnDisable() override;

  /// What the world compares between steps to know when to rebuild the shape.
  using ShapeKey = std::array<float, 8>;
  virtual ShapeKey shapeKey() const = 0;
  /// The shape at the object's world scale; centre offsets are not part of it.
  virtual std::unique_ptr<ColliderShape> MakeShape(const Vector3& scale) const = 0;
  /// Where the shape sits in the object's local space.
  virtual Vector3 shapeCenter() const = 0;

 protected:
  /// Shared by the concrete colliders: local points to world points.
  void AppendTransformed(const std::vector<Vector3>& local, const std::vector<int>& localIndices,
                         std::vector<Vector3>& vertices, std::vector<int>& indices) const;
};

}  // namespace engine
