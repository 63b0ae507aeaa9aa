#pragma once
// The engine: scenes, time, input, preferences and the order of one frame.
//
// One frame, in this order (tests pin it down):
//   1. read input from the input source
//   2. Start of components enabled since the last frame
//   3. as many physics steps as the accumulated scaled time asks for, each:
//      FixedUpdate of every component; sequences waiting for a physics step;
//      EngineSystem::PhysicsStep (simulation, then trigger/collision callbacks)
//   4. Start of components enabled during the physics steps
//   5. Update of every component
//   6. EngineSystem::AfterUpdate
//   7. sequences waiting for a frame, for scaled or real time, or for a condition
//   8. delayed calls that are due
//   9. EngineSystem::Animate (animator and legacy clips, with their events)
//  10. EngineSystem::LookAtPass
//  11. LateUpdate of every component
//  12. EngineSystem::Render
//  13. end of frame: destroys, then scene loads, then EngineSystem::EndOfFrame
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Messages.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace engine {

struct EngineOptions {
  bool headless = true;
  /// The frame step of headless runs (seconds).
  float frameStep = 1.0f / 60.0f;
  uint32_t seed = 1;
  /// Where preferences and documents live; empty paths keep preferences in memory.
  AppPaths paths;
  /// The game's data folder (layouts, tables, pictures), found by the program
  /// that runs the engine; every reader of data goes through Resources::root().
  std::filesystem::path assets;
  /// Real seconds since some start; empty for simulated real time (headless runs).
  std::function<double()> realClock;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  Input& input() { return input_; }
  SceneManager& scenes() { return *scenes_; }
  PlayerPrefs& prefs() { return *prefs_; }
  Application& application() { return application_; }
  PrefabRegistry& prefabs() { return prefabs_; }
  const EngineOptions& options() const { return options_; }

  /// Input comes from here at the start of every frame (not owned; may be null).
  void SetInputSource(InputSource* source) { inputSource_ = source; }

  /// One frame of the headless step (or of measured real time with a real clock).
  void Frame();
  /// One frame of `deltaSeconds` unscaled seconds.
  void Frame(float deltaSeconds);
  void RunFrames(int count);
  /// Runs frames of the headless step until `seconds` of unscaled time passed.
  void RunSeconds(float seconds);

  /// The engine module of type S, made on first use.
  template <class S>
  S& System();
  template <class S>
  S* FindSystem() const;

  // Objects.
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
  /// Builds the prefab in the active scene (or the parent's), places it and wakes it.
  GameObject* Instantiate(const Prefab& prefab, const Vector3& position = Vec3::zero,
                          const Quaternion& rotation = Quat::identity, Transform* parent = nullptr);
  /// Destroys at the end of this frame, or after `delay` scaled seconds.
  void Destroy(Object* target, float delay = 0.0f);
  void DontDestroyOnLoad(GameObject* object) { scenes_->DontDestroyOnLoad(object); }

  // Finding (active objects of the live scenes unless said otherwise).
  GameObject* Find(std::string_view name) const;
  GameObject* FindWithTag(std::string_view tag) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

  /// Calls `name` on every component of `target` that answers to it.
  void SendMessage(GameObject* target, std::string_view name, const MessageArg& arg = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);
  /// SendMessage to the object and every descendant.
  void BroadcastMessage(GameObject* target, std::string_view name, const MessageArg& arg = {},
                        SendMessageOptions options = SendMessageOptions::RequireReceiver);
  /// SendMessage to the object and every ancestor up to its root, nearest first.
  void SendMessageUpwards(GameObject* target, std::string_view name, const MessageArg& arg = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);

  /// While a build scope is open, new components wait and wake together when it closes.
  class BuildScope {
   public:
    explicit BuildScope(Engine& engine) : engine_(engine) { ++engine_.buildDepth_; }
    ~BuildScope() { engine_.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    Engine& engine_;
  };

  // Used by Component; see Component.h.
  SequenceId StartSequence(Component* owner, std::string_view name, Routine routine);
  void StopSequences(const Component* owner, std::string_view name);
  void StopSequence(SequenceId id);
  void StopAllSequences(const Component* owner);
  bool IsSequenceRunning(SequenceId id) const;
  int runningSequenceCount() const;
  void ScheduleInvoke(Component* owner, std::string_view name, float delay, float repeatRate);
  void CancelInvokes(const Component* owner, std::string_view name);
  void CancelAllInvokes(const Component* owner);
  bool IsInvoking(const Component* owner, std::string_view name) const;
  bool IsInvoking(const Component* owner) const;

 private:
  friend class Component;
  friend class GameObject;
  friend class Scene;
  friend class SceneManager;
  struct SequenceEntry;
  struct InvokeEntry;
  struct TimedDestroy;

  bool Deliver(GameObject* target, std::string_view name, const MessageArg& arg);
  /// Delivers to each of `objects`; logs under `operation` when none received it and one was required.
  void DeliverToAll(const std::vector<GameObject*>& objects, const char* operation, const GameObject& target,
                    std::string_view name, const MessageArg& arg, SendMessageOptions options);
  void ReadInput();
  void RunPendingStarts();
  void PhysicsSteps();
  template <class F>
  void ForEachLive(Component::Phase phase, F&& call);
  template <class F>
  void ForEachSystem(F&& call);
  void ResumeSequences(bool physicsStep);
  void Drive(SequenceEntry& entry);
  bool WaitIsOver(Routine::promise_type& promise, bool physicsStep) const;
  void Arm(Routine::promise_type& promise) const;
  void SweepSequences();
  void RunInvokes();
  void EndOfFrame();
  void ProcessDestroys();
  void EndBuild();

  // Lifecycle plumbing used by game objects and scenes.
  void Wake(Component* component);
  void ComponentEnabled(Component* component);
  void ComponentDisabled(Component* component);
  void HierarchyActivated(GameObject* object);
  void LayerChanged(GameObject* object);
  void HierarchyDeactivated(GameObject* object);
  void DestroyNow(Object* target);
  void DestroyObjectTree(GameObject* object);
  void DestroyComponentNow(Component* component);
  void FinishComponent(Component* component);
  bool SceneIsLive(const Scene* scene) const;
  void WakeScene(Scene& scene);
  void UnloadScene(Scene& scene);
  std::vector<Scene*> liveScenes() const;

  EngineOptions options_;
  Application application_;
  Time time_;
  Input input_;
  InputSource* inputSource_ = nullptr;
  std::unique_ptr<PlayerPrefs> prefs_;
  PrefabRegistry prefabs_;
  std::unique_ptr<SceneManager> scenes_;

  std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;

  int buildDepth_ = 0;
  std::vector<Ref<Component>> waitingToWake_;
  std::vector<Ref<Component>> pendingStarts_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<std::unique_ptr<TimedDestroy>> timedDestroys_;

  std::vector<std::unique_ptr<SequenceEntry>> sequences_;
  SequenceId nextSequenceId_ = 1;
  int sequencesRunning_ = 0;  // > 0 while a sequence is being resumed
  bool sweepNeeded_ = false;  // some sequence stopped or finished
  std::vector<std::unique_ptr<InvokeEntry>> invokes_;
  uint64_t nextInvokeOrder_ = 0;
};

template <class S>
S& Engine::System() {
  if (S* found = FindSystem<S>()) return *found;
  auto system = std::make_unique<S>(*this);
  S* raw = system.get();
  systems_.emplace_back(std::type_index(typeid(S)), std::move(system));
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](const auto& a, const auto& b) { return a.second->order() < b.second->order(); });
  return *raw;
}

template <class S>
S* Engine::FindSystem() const {
  for (const auto& [type, system] : systems_) {
    if (type == std::type_index(typeid(S))) return static_cast<S*>(system.get());
  }
  return nullptr;
}

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  for (Scene* scene : liveScenes()) {
    for (Component* c : scene->ComponentsOfType<T>()) {
      if (c->destroyRequested()) continue;
      if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
      return dynamic_cast<T*>(c);
    }
  }
  return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> found;
  for (Scene* scene : liveScenes()) {
    for (Component* c : scene->ComponentsOfType<T>()) {
      if (c->destroyRequested()) continue;
      if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
      found.push_back(dynamic_cast<T*>(c));
    }
  }
  return found;
}

}  // namespace engine
