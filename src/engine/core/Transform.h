#pragma once
// Position, rotation and scale relative to a parent, and the ordered children.
// World values are computed from the parent chain when asked for.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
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

  // Relative to the parent.
  Vector3 localPosition = Vec3::zero;
  Quaternion localRotation = Quat::identity;
  Vector3 localScale = Vec3::one;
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

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  void DetachFromParent();
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace engine
