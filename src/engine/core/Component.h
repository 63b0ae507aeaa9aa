#pragma once
// A component is behaviour attached to a game object. The engine calls its
// lifecycle hooks in the order written down in Engine.h; every hook is optional.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/Messages.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {

class Engine;
class GameObject;
class Transform;
class Scene;
class Time;
class Input;
// Filled in by the physics module; declared here so that hooks can name them.
class Collider;
struct Collision;
struct ControllerColliderHit;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  Scene* scene() const;
  Engine* engine() const;
  Time& time() const;
  Input& input() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  /// Designer switch; a disabled component gets no Update, FixedUpdate or LateUpdate.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  /// Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Timed sequences (see Sequence.h). They end with the component, and when
  // its object is deactivated; disabling the component alone does not stop them.
  SequenceId StartCoroutine(Routine routine);
  /// Starts a sequence under a name, so that StopCoroutine(name) can stop it.
  SequenceId StartCoroutine(std::string_view name, Routine routine);
  /// Stops every running sequence of this component started under `name`.
  void StopCoroutine(std::string_view name);
  void StopCoroutine(SequenceId id);
  void StopAllCoroutines();
  bool IsRunning(SequenceId id) const;

  // Delayed calls of operations in this component's message table, in scaled seconds.
  void Invoke(std::string_view methodName, float delay);
  void InvokeRepeating(std::string_view methodName, float delay, float repeatRate);
  void CancelInvoke(std::string_view methodName);
  void CancelInvoke();
  bool IsInvoking(std::string_view methodName) const;
  bool IsInvoking() const;

  /// Operations this class answers to by name (messages, delayed calls, events).
  virtual MessageTable Messages() const { return {}; }
  /// Calls the operation registered under `name`; false when there is none.
  bool Call(std::string_view name, const MessageArg& arg = {});

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  // A class without its own Update, FixedUpdate or LateUpdate lands in these on
  // the first call, and the engine stops calling it there: each phase walks only
  // the components that have its hook.
  virtual void Update() { lacksHook_[static_cast<int>(Phase::Update)] = true; }
  virtual void FixedUpdate() { lacksHook_[static_cast<int>(Phase::FixedUpdate)] = true; }
  virtual void LateUpdate() { lacksHook_[static_cast<int>(Phase::LateUpdate)] = true; }
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnControllerColliderHit(const ControllerColliderHit&) {}
  /// The look-at pass of an animator on this object, once per layer that asks for it.
  virtual void OnAnimatorIK(int /*layerIndex*/) {}

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  /// The per-frame phases whose components the engine keeps in lists of their own.
  enum class Phase { FixedUpdate, Update, LateUpdate, Count };
  bool lacksHook(Phase phase) const { return lacksHook_[static_cast<int>(phase)]; }

  GameObject* gameObject_ = nullptr;
  std::array<bool, static_cast<int>(Phase::Count)> lacksHook_{};
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startPending_ = false;
  bool destroyed_ = false;  // OnDestroy has run
};

}  // namespace engine

// The component templates above are defined with the game object.
#include "engine/core/GameObject.h"
