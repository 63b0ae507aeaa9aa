#pragma once
// Position, rotation and scale relative to a parent, and the ordered children.
// World values are kept once worked out: an assignment to a local value, or a
// new parent, marks the transform and everything below it stale, and the next
// read works them out again from the parent's (kept) values. Reading an
// unchanged transform is a load.
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Watched.h"

namespace engine {

class Transform : public Component {
  void MarkWorldStale();

 public:
  // World space.
  Vector3 position() const;
  void setPosition(const Vector3& position);
  Quaternion rotation() const;
  void setRotation(const Quaternion& rotation);
  Vector3 eulerAngles() const { return Quat::EulerAngles(rotation()); }
  void setEulerAngles(const Vector3& degrees) { setRotation(Quat::Euler(degrees)); }
  /// The product of the scales up the chain (exact without rotated, non-uniform parents).
  Vector3 lossyScale() const;

  // Relative to the parent. Assigning one marks the world values of this
  // transform and everything below it stale (see Watched.h).
  template <class T>
  using Local = Watched<T, Transform, &Transform::MarkWorldStale>;
  Local<Vector3> localPosition{this, Vec3::zero};
  Local<Quaternion> localRotation{this, Quat::identity};
  Local<Vector3> localScale{this, Vec3::one};
  Vector3 localEulerAngles() const { return Quat::EulerAngles(localRotation); }
  void setLocalEulerAngles(const Vector3& degrees) { localRotation = Quat::Euler(degrees); }

  Vector3 forward() const { return rotation() * Vec3::forward; }
  Vector3 right() const { return rotation() * Vec3::right; }
  Vector3 up() const { return rotation() * Vec3::up; }
  void setForward(const Vector3& direction) { setRotation(Quat::LookRotation(direction)); }

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const { return Quat::Inverse(rotation()) * world; }
  Vector3 TransformVector(const Vector3& local) const;

  enum class Space { Self, World };
  void Translate(const Vector3& delta, Space relativeTo = Space::Self);
  void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vec3::up);
  void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

  // Hierarchy.
  Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the object keeps its world pose.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  /// A child by name, or a path of names separated by '/'; nullptr when missing.
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Transform* ancestor) const;

  /// Changes whenever the world pose or scale may have changed, so that a reader
  /// that keeps a copy (the physics world) knows when to read again.
  uint64_t worldVersion() const {
    RefreshWorld();
    return worldVersion_;
  }
  /// From now on `watch` (none when null) is told of this transform, by an entry
  /// appended to it, each time its world pose goes stale after having been read:
  /// a keeper of copies reads only what moved. One watch per transform.
  void SetMoveWatch(std::vector<Transform*>* watch);
  ~Transform() override;

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  void DetachFromParent();
  void RefreshWorld() const {
    if (worldStale_) WorkOutWorld();
  }
  void WorkOutWorld() const;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  std::vector<Transform*>* moveWatch_ = nullptr;

  // Kept world values; stale ones are worked out on the next read. A stale
  // transform's descendants are stale too, so marking stops at a stale one.
  mutable bool worldStale_ = true;
  uint64_t worldVersion_ = 0;
  mutable glm::mat4 localToWorld_{1.0f};
  mutable Quaternion worldRotation_ = Quat::identity;
  mutable Vector3 worldScale_ = Vec3::one;
};

}  // namespace engine
