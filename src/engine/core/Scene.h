#pragma once
// A scene owns its game objects. While a scene is being built (loaded, or
// inside a build scope) its new components wait; they wake (Awake, OnEnable)
// when the scene goes live.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Engine;
class GameObject;
class Component;
class Transform;

class Scene {
 public:
  Scene(Engine* engine, std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  Engine* engine() const { return engine_; }
  /// True once the scene has been activated and its objects woke.
  bool isLoaded() const { return live_; }

  /// Called by a builder that cannot build its scene (a layout that does not
  /// read): logs `reason` as an error, once; the run that asked for the scene
  /// learns of it from SceneManager::buildFailure().
  void FailBuild(std::string reason);
  /// Why the build failed; empty when it did not.
  const std::string& buildFailure() const { return buildFailure_; }

  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  std::vector<GameObject*> GetRootGameObjects() const;
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
  /// Components in the order they were added (the order of every dispatch).
  const std::vector<Component*>& components() const { return components_; }
  /// The components `matches` takes, in the order of components(): worked out
  /// once per type and kept until a component comes or goes, so that finding
  /// objects by type every frame costs what was found, not the whole scene.
  template <class T>
  const std::vector<Component*>& ComponentsOfType() const;

 private:
  friend class Engine;
  friend class GameObject;
  friend class SceneManager;
  friend class Transform;
  void AdoptObject(std::shared_ptr<GameObject> object);
  std::shared_ptr<GameObject> ReleaseObject(GameObject* object);
  void RemoveDestroyed();
  void AddComponent(Component* component);
  template <class Pred>
  void RemoveComponents(Pred&& remove);

  Engine* engine_;
  std::string name_;
  int buildIndex_;
  bool live_ = false;
  std::string buildFailure_;
  std::vector<std::shared_ptr<GameObject>> objects_;
  std::vector<Component*> components_;
  uint64_t componentsVersion_ = 0;  // moves whenever a component comes or goes
  struct TypeIndex {
    uint64_t version = ~uint64_t{0};
    std::vector<Component*> components;
  };
  mutable std::unordered_map<std::type_index, TypeIndex> byType_;
  // Per phase, the components that may have its hook, in the order of components_:
  // every new one joins, and leaves once a call shows its class lacks the hook.
  std::array<std::vector<Component*>, 3> phaseComponents_;  // indexed by Component::Phase
};

template <class T>
const std::vector<Component*>& Scene::ComponentsOfType() const {
  TypeIndex& index = byType_[std::type_index(typeid(T))];
  if (index.version != componentsVersion_) {
    index.components.clear();
    for (Component* c : components_) {
      if (dynamic_cast<T*>(c)) index.components.push_back(c);
    }
    index.version = componentsVersion_;
  }
  return index.components;
}

}  // namespace engine
