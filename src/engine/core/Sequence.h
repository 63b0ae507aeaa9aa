#pragma once
// Timed sequences: C++20 coroutines owned by a component, resumed by the engine
// at fixed points of the frame (see Engine.h). A sequence runs at once up to its
// first wait when it is started, then once per satisfied wait:
//
//   Routine Door::unlockDelay() {
//     co_await WaitForSeconds(0.5f);   // scaled time; frozen while time scale is 0
//     co_await NextFrame{};            // the next frame
//     co_await WaitForFixedUpdate{};   // after the next physics step's FixedUpdate
//     co_await WaitUntil([this] { return opened; });
//     co_await otherSequence();        // runs a nested sequence to its end
//   }
//
// A sequence's parameters are copied into it: never pass references that may
// dangle. `this` is safe, since a sequence ends with its component.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>
#include <variant>

namespace engine {

struct NextFrame {};
struct WaitForFixedUpdate {};
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
};
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
};
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
};
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
  std::function<bool()> condition;
};

/// Identifies one started sequence; 0 is "none".
using SequenceId = uint64_t;

class Routine {
 public:
  struct ChildWait {};
  using Wait = std::variant<std::monostate, NextFrame, WaitForFixedUpdate, WaitForSeconds,
                            WaitForSecondsRealtime, WaitUntil, WaitWhile, ChildWait>;

  struct promise_type {
    Wait wait;
    bool armed = false;      // the scheduler has stamped the wait with its start
    double deadline = 0.0;   // seconds on the wait's clock
    uint64_t armedTick = 0;  // frame or physics step at which the wait began
    std::coroutine_handle<promise_type> child;
    std::coroutine_handle<promise_type> parent;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    template <class W>
    std::suspend_always await_transform(W w) {
      wait = std::move(w);
      armed = false;
      return {};
    }
    std::suspend_always await_transform(Routine nested);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  /// Hands the coroutine to its new owner (the scheduler or a parent sequence).
  Handle Release() { return std::exchange(handle_, {}); }
  /// Destroys a chain from its root: nested sequences first.
  static void DestroyChain(Handle root);

 private:
  void Destroy() {
    if (handle_) DestroyChain(std::exchange(handle_, {}));
  }
  Handle handle_;
};

inline std::suspend_always Routine::promise_type::await_transform(Routine nested) {
  child = nested.Release();
  if (child) child.promise().parent = Handle::from_promise(*this);
  wait = ChildWait{};
  armed = false;
  return {};
}

}  // namespace engine
