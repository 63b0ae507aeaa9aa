#pragma once
// A named object in a scene: a tag, a layer (0..31), an active flag, a transform
// and its components, in the order they were added.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;
class Engine;

class GameObject : public Object {
 public:
  /// Objects are made by Scene::CreateGameObject; this is the engine's door.
  GameObject(Scene* scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  Engine* engine() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  /// Adds a component. In a live scene, and outside a build scope, it wakes at once.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  /// Searches this object, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// Searches this object, then its ancestors.
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  /// Visits this object, then its descendants depth first; `visit` returns false to
  /// skip an object's children.
  void VisitHierarchy(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;
  const GameObject* ParentObject() const;

 private:
  friend class Scene;
  friend class Transform;
  friend class Engine;
  void Attach(std::shared_ptr<Component> component);
  void RefreshActiveInHierarchy();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  Scene* scene_ = nullptr;
  Transform* transform_ = nullptr;
  std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace engine

namespace engine {

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_) {
    if (c->destroyRequested()) continue;
    if (auto t = dynamic_cast<T*>(c.get())) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_) {
    if (c->destroyRequested()) continue;
    if (auto t = dynamic_cast<T*>(c.get())) found.push_back(t);
  }
  return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitHierarchy(includeInactive, [&](const GameObject& go) {
    if (!found) found = go.GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  VisitHierarchy(includeInactive, [&](const GameObject& go) {
    for (T* t : go.GetComponents<T>()) found.push_back(t);
    return true;
  });
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* go = this; go; go = go->ParentObject()) {
    if (T* found = go->GetComponent<T>()) return found;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine

// Most users of a game object also reach for its transform.
#include "engine/core/Transform.h"
