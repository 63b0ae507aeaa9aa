#pragma once
// A list of listeners called when a widget changes or is clicked. Designer
// bindings call a named operation of a component (Unpause, ExitGame ...);
// a binding whose component is gone is skipped.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  /// Calls `operation` of `target` by name (its message table), without the event's arguments.
  void AddCall(Component* target, std::string operation) {
    listeners_.push_back([target = Ref<Component>(target), operation = std::move(operation)](Args...) {
      Component* receiver = target.get();
      if (!receiver) return;
      if (!receiver->Call(operation)) Log::Error("UI event: '" + receiver->name() + "' has no operation " + operation);
    });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    // A listener may add listeners (or clear the list); call the ones there were.
    const auto current = listeners_;
    for (const Listener& listener : current) listener(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
