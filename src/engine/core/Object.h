#pragma once
// Everything that lives in a scene (game objects and components) is an Object.
// Scenes own them through shared pointers; everyone else holds a Ref, a weak
// handle that reads as empty once the target has been destroyed ("the followed
// object is gone"). Destroy takes effect at the end of the frame.
#include <memory>
#include <string>

namespace engine {

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

  /// True once Destroy was asked for; the object still exists until the frame ends.
  bool destroyRequested() const { return destroyRequested_; }

 protected:
  friend class Engine;
  friend class Scene;
  friend class GameObject;
  bool destroyRequested_ = false;
};

/// A weak handle to an object or component.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target) {
    if (target) alive_ = static_cast<const Object*>(target)->weak_from_this();
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  /// The target, or nullptr once it has been destroyed.
  T* get() const { return alive_.expired() ? nullptr : target_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  operator T*() const { return get(); }
  void reset() { *this = Ref(); }
  /// It was set to a target that has since been destroyed (not merely never set).
  bool gone() const { return target_ && alive_.expired(); }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const Object> alive_;
};

}  // namespace engine
