#include "engine/core/Sequence.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
  // Nothing is thrown to the player: the sequence ends and says why.
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("a timed sequence ended with an error: ") + e.what());
  } catch (...) {
    Log::Error("a timed sequence ended with an unknown error");
  }
}

void Routine::DestroyChain(Handle root) {
  Handle child = root.promise().child;
  if (child) DestroyChain(child);
  root.destroy();
}

}  // namespace engine
