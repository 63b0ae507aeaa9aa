#pragma once
// The engine's bookkeeping records, shared by its source files only.
#include <string>

#include "engine/core/Engine.h"

namespace engine {

struct Engine::SequenceEntry {
  SequenceId id = 0;
  Component* owner = nullptr;
  Ref<Component> ownerAlive;
  std::string name;
  Routine::Handle root;
  bool stopped = false;
  bool finished = false;
};

struct Engine::InvokeEntry {
  Component* owner = nullptr;
  Ref<Component> ownerAlive;
  std::string name;
  double due = 0.0;      // scaled seconds
  float repeatRate = -1;  // seconds between calls; negative for once
  uint64_t order = 0;     // calls due at the same moment run in the order they were asked for
  bool done = false;
};

struct Engine::TimedDestroy {
  Ref<Object> target;
  double due = 0.0;  // scaled seconds
};

}  // namespace engine
