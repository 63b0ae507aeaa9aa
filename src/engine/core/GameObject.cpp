/*
 * Links an object to its scene and engine, and passes changes of layer and active state on to the
 * engine. The active state in the hierarchy is cached: an object's own flag combined with its
 * parent's cached value, pushed down the tree whenever a flag changes. Parent and child links live
 * in the transforms, so the walks down the tree need a Transform to have been attached first.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

GameObject::GameObject(Scene* scene, std::string name) : name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() = default;

Engine* GameObject::engine() const { return scene_->engine(); }

void GameObject::setLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("layer " + std::to_string(layer) + " of " + name_ + " is outside 0..31");
    return;
  }
  if (layer_ == layer) return;
  layer_ = layer;
  engine()->LayerChanged(this);
}

void GameObject::Attach(std::shared_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  scene_->AddComponent(raw);
  // The first Transform attached stays the object's transform; later ones do not replace it. It is
  // set before Wake, so the object is complete by the time the component wakes.
  if (!transform_) transform_ = dynamic_cast<Transform*>(raw);
  engine()->Wake(raw);
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
  const GameObject* parent = ParentObject();
  bool now = activeSelf_ && (!parent || parent->activeInHierarchy_);
  // Children depend only on this value and their own flags, so when it is unchanged nothing below
  // can change and the walk stops.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Parents hear of it before their children, as they do when a scene wakes.
  if (now) {
    engine()->HierarchyActivated(this);
  } else {
    engine()->HierarchyDeactivated(this);
  }
  std::vector<Transform*> children = transform_->children();
  for (Transform* child : children) child->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
  if (!includeInactive && !activeInHierarchy_) return;
  if (!visit(*this)) return;
  // Copy: a visitor may re-parent (scene moves do).
  std::vector<Transform*> children = transform_->children();
  for (Transform* child : children) child->gameObject()->VisitHierarchy(includeInactive, visit);
}

const GameObject* GameObject::ParentObject() const {
  return transform_ && transform_->parent() ? transform_->parent()->gameObject() : nullptr;
}

}  // namespace engine
