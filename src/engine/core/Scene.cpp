/*
 * Keeps the scene's owning list of objects in step with flat lists of raw component pointers, one
 * overall and one per phase. Components enter through AddComponent and leave through
 * RemoveComponents, which also move the version that tells ComponentsOfType its cached results are
 * stale. Since the flat lists own nothing, entries must leave them before their components are
 * freed.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Scene::Scene(Engine* engine, std::string name, int buildIndex)
    : engine_(engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

void Scene::FailBuild(std::string reason) {
  // The first reason wins; later ones are neither logged nor stored.
  if (!buildFailure_.empty()) return;
  Log::Error(reason);
  buildFailure_ = std::move(reason);
}

GameObject* Scene::CreateGameObject(std::string name, Transform* parent) {
  auto object = std::make_shared<GameObject>(this, std::move(name));
  GameObject* raw = object.get();
  objects_.push_back(std::move(object));
  raw->AddComponent<Transform>();
  if (parent) raw->transform()->SetParent(parent, false);
  return raw;
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& object : objects_) {
    // Children of an object marked for destruction are not promoted to roots, since they still
    // have a parent.
    if (!object->transform()->parent() && !object->destroyRequested()) roots.push_back(object.get());
  }
  return roots;
}

void Scene::AddComponent(Component* component) {
  static_assert(static_cast<std::size_t>(Component::Phase::Count) == std::tuple_size_v<decltype(phaseComponents_)>);
  components_.push_back(component);
  ++componentsVersion_;
  // Joins every phase list without checking for the hook.
  for (auto& list : phaseComponents_) list.push_back(component);
}

template <class Pred>
void Scene::RemoveComponents(Pred&& remove) {
  // The version moves only if something was removed, so a sweep that finds nothing keeps the type
  // caches valid.
  if (std::erase_if(components_, remove) > 0) ++componentsVersion_;
  for (auto& list : phaseComponents_) std::erase_if(list, remove);
}

void Scene::AdoptObject(std::shared_ptr<GameObject> object) {
  object->scene_ = this;
  // Components go to the end of the dispatch order, and only this object's own are added, not its
  // children's.
  for (const auto& component : object->components_) AddComponent(component.get());
  objects_.push_back(std::move(object));
}

std::shared_ptr<GameObject> Scene::ReleaseObject(GameObject* object) {
  auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == object; });
  if (it == objects_.end()) return nullptr;
  // Ownership is taken before the erase, which could otherwise free the object while the predicate
  // below still reads its components.
  std::shared_ptr<GameObject> owned = std::move(*it);
  objects_.erase(it);
  RemoveComponents([&](Component* c) { return c->gameObject() == object; });
  return owned;
}

void Scene::RemoveDestroyed() {
  // Must come before the objects are erased, because the predicate reads each component.
  RemoveComponents([](Component* c) { return c->destroyed_; });
  // An object further down this frame's destroy queue is marked already but not
  // torn down yet; dropping it here would free components the list still holds.
  std::erase_if(objects_, [](const auto& o) {
    return o->destroyRequested_ &&
           std::all_of(o->components_.begin(), o->components_.end(), [](const auto& c) { return c->destroyed_; });
  });
}

}  // namespace engine
