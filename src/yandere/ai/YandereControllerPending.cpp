// The states whose handler is still to come. Stepping in one runs only the
// closing steps and says so in the log, once; the behaviour that brings its
// handler takes it off the list. Every state has its handler today.
#include <algorithm>
#include <array>

#include "yandere/ai/YandereController.h"

namespace {
constexpr std::array<AIState, 0> kStatesWithHandlerToCome{};
}  // namespace

bool YandereController::HandlerToCome(AIState state) {
  return std::find(kStatesWithHandlerToCome.begin(), kStatesWithHandlerToCome.end(), state) !=
         kStatesWithHandlerToCome.end();
}
