/*
 * Keeps a tree of poses in which local values are the source and world values a lazily filled
 * cache. Assigning a local value runs MarkWorldStale down the subtree, and the next world read
 * goes through RefreshWorld to WorkOutWorld, which climbs to the nearest ancestor still up to
 * date. World setters convert into the parent's space and assign local values, so they feed the
 * same path. Parent and child links are raw pointers that must be changed on both sides together.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// Only leave the watch list: working out the world pose here would read a
// parent that may already be gone.
Transform::~Transform() {
  if (moveWatch_) std::erase(*moveWatch_, this);
}

void Transform::SetMoveWatch(std::vector<Transform*>* watch) {
  // Also drops entries still pending in the old list, so that list keeps no pointer to a transform
  // it no longer watches.
  if (moveWatch_) std::erase(*moveWatch_, this);
  moveWatch_ = watch;
  // Only a read transform reports going stale.
  RefreshWorld();
}

void Transform::MarkWorldStale() {
  // Several changes between two reads count once: assigning localPosition twice adds one to the
  // version and one entry to the watch list. That is why worldVersion() refreshes before it
  // returns, so that the next change counts again.
  if (worldStale_) return;
  worldStale_ = true;
  ++worldVersion_;
  if (moveWatch_) moveWatch_->push_back(this);
  for (Transform* child : children_) child->MarkWorldStale();
}

void Transform::WorkOutWorld() const {
  // Applied right to left: scale, then rotation, then translation.
  const glm::mat4 local = glm::translate(glm::mat4(1.0f), static_cast<const Vector3&>(localPosition)) *
                          glm::mat4_cast(static_cast<const Quaternion&>(localRotation)) *
                          glm::scale(glm::mat4(1.0f), static_cast<const Vector3&>(localScale));
  if (parent_) {
    // Must come before the parent's kept values are used below; it recurses upwards while
    // ancestors are stale.
    parent_->RefreshWorld();
    localToWorld_ = parent_->localToWorld_ * local;
    worldRotation_ = parent_->worldRotation_ * localRotation;
    worldScale_ = parent_->worldScale_ * localScale;
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation;
    worldScale_ = localScale;
  }
  worldStale_ = false;
}

Vector3 Transform::position() const {
  RefreshWorld();
  // The fourth column of the matrix holds the translation.
  return Vector3(localToWorld_[3]);
}

void Transform::setPosition(const Vector3& position) {
  localPosition = parent_ ? parent_->InverseTransformPoint(position) : position;
}

Quaternion Transform::rotation() const {
  RefreshWorld();
  return worldRotation_;
}

void Transform::setRotation(const Quaternion& rotation) {
  // World rotation is parent times local, so the parent's inverse goes on the left. With a parent
  // turned 30 degrees about an axis and a target of 90 about the same axis, the local turn is 60.
  // Normalizing keeps rounding errors from building up over repeated turns.
  localRotation = glm::normalize(parent_ ? Quat::Inverse(parent_->rotation()) * rotation : rotation);
}

Vector3 Transform::lossyScale() const {
  RefreshWorld();
  return worldScale_;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  RefreshWorld();
  // A w of 1 lets the translation apply; TransformVector passes 0 to leave it out.
  return Vector3(localToWorld_ * glm::vec4(local, 1.0f));
}

// Works from the local values rather than the kept matrix: the root is undone first, then each
// level down to this one, removing translation, rotation and scale in that order. For an unrotated
// root at x = 1 with scale 2, world x = 5 becomes 4, then 2. An axis scaled to 0 cannot be
// inverted and gives 0.
Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  Vector3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 unrotated = Quat::Inverse(localRotation) * (inParent - localPosition);
  auto safeDivide = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
  return {safeDivide(unrotated.x, localScale.x), safeDivide(unrotated.y, localScale.y),
          safeDivide(unrotated.z, localScale.z)};
}

Vector3 Transform::TransformVector(const Vector3& local) const {
  RefreshWorld();
  return Vector3(localToWorld_ * glm::vec4(local, 0.0f));
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
  // In Self space the delta is turned by the world rotation but not scaled, so its length stays in
  // world units.
  setPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space relativeTo) {
  Quaternion turn = Quat::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the transform's own axes; the world case multiplies on
    // the left.
    localRotation = glm::normalize(localRotation * turn);
  } else {
    setRotation(turn * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
  Quaternion turn = Quat::AngleAxis(degrees, axis);
  setPosition(point + turn * (position() - point));
  setRotation(turn * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
  Vector3 direction = worldPoint - position();
  // Too close to the target to give a direction, so the rotation stays as it is.
  if (glm::length(direction) < 1e-6f) return;
  setRotation(Quat::LookRotation(direction, worldUp));
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  setPosition(position);
  setRotation(rotation);
}

// Leaves the local values alone, so the world pose changes unless the caller restores it, as
// SetParent can.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  MarkWorldStale();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf counts a transform as its own child, so parenting to itself is refused too. A cycle
  // would make root() and IsChildOf loop forever.
  if (parent && parent->IsChildOf(this)) {
    Log::Error("cannot parent " + gameObject()->name() + " under its own descendant " + parent->gameObject()->name());
    return;
  }
  // Read before detaching, while the old parent still defines the world pose.
  Vector3 worldPosition = position();
  Quaternion worldRotation = rotation();
  Vector3 worldScale = lossyScale();
  DetachFromParent();
  if (parent) {
    parent_ = parent;
    parent->children_.push_back(this);
    // Needed for a former root, which DetachFromParent returns from without marking.
    MarkWorldStale();
    // A child lives in its parent's scene.
    if (parent->gameObject()->scene() != gameObject()->scene()) {
      Scene* from = gameObject()->scene();
      Scene* to = parent->gameObject()->scene();
      gameObject()->VisitHierarchy(true, [&](const GameObject& go) {
        to->AdoptObject(from->ReleaseObject(const_cast<GameObject*>(&go)));
        return true;
      });
    }
  }
  if (worldPositionStays) {
    setPosition(worldPosition);
    setRotation(worldRotation);
    Vector3 parentScale = parent_ ? parent_->lossyScale() : Vec3::one;
    // Unlike InverseTransformPoint, a zero parent scale keeps the world value: world scale 3 under
    // a parent of 2 becomes 1.5, under 0 it stays 3.
    auto safeDivide = [](float v, float s) { return s == 0.0f ? v : v / s; };
    localScale = {safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                  safeDivide(worldScale.z, parentScale.z)};
  }
  gameObject()->RefreshActiveInHierarchy();
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("transform child out of bounds: " + std::to_string(index) + " of " + gameObject()->name());
    return nullptr;
  }
  return children_[index];
}

// An empty path returns this transform. Each level takes the first child with a matching name and
// never backtracks, so "A/B" fails if the first A has no B, even when a second A does.
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->gameObject()->name() == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  // Clamped after the removal, so the index is a position among the other siblings: with four
  // children, 10 becomes 3, the last place.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == ancestor) return true;
  }
  return false;
}

}  // namespace engine
