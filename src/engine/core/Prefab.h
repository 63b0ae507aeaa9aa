#pragma once
// Prefabs ("templates"): named factories that build an object tree in a scene.
// Engine::Instantiate places the new root and wakes the tree once it is whole,
// so a factory sets every designer field before Awake runs.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class GameObject;
class Scene;

class Prefab {
 public:
  using Factory = std::function<GameObject*(Scene&)>;
  Prefab() = default;
  Prefab(std::string name, Factory build)
      : name_(std::move(name)), build_(std::make_shared<Factory>(std::move(build))) {}

  const std::string& name() const { return name_; }
  bool valid() const { return build_ && *build_; }
  /// Builds the tree into `scene` and returns its root (nullptr for an empty prefab).
  GameObject* Build(Scene& scene) const { return valid() ? (*build_)(scene) : nullptr; }

 private:
  std::string name_;
  std::shared_ptr<Factory> build_;
};

/// Prefabs by name, for data that names them.
class PrefabRegistry {
 public:
  void Register(const Prefab& prefab) { prefabs_[prefab.name()] = prefab; }
  /// The prefab of that name, or an empty one.
  Prefab Find(std::string_view name) const {
    auto it = prefabs_.find(std::string(name));
    return it == prefabs_.end() ? Prefab() : it->second;
  }

 private:
  std::map<std::string, Prefab> prefabs_;
};

}  // namespace engine
