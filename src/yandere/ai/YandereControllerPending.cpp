// Entry points this loop calls whose behaviour belongs to her patrol, attack,
// harassment and scene behaviours, and the states whose handler is still to
// come. Until a behaviour lands, its entry here says so in the log, once, and
// changes nothing; the behaviour replaces its entry with the real one in its own
// file and takes its states off the list.
#include <algorithm>
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "yandere/ai/YandereController.h"

namespace {
constexpr std::array kStatesWithHandlerToCome = {
    // Harassment, key theft and courting.
    AIState::Harrass, AIState::WaitForPlayer, AIState::SlamTheDoor, AIState::Ambushing};

std::string NotYetBuilt(const YandereController& self, const char* operation) {
  return self.gameObject()->name() + ": YandereController." + operation + " is not built yet; skipped";
}
}  // namespace

bool YandereController::HarrassPlayer() {
  WarnOnce(NotYetBuilt(*this, "HarrassPlayer"));
  return false;
}

bool YandereController::CheckIfCanAmbush() {
  WarnOnce(NotYetBuilt(*this, "CheckIfCanAmbush"));
  return false;
}

void YandereController::SlamOnPlayerFace() { WarnOnce(NotYetBuilt(*this, "SlamOnPlayerFace")); }

bool YandereController::HandlerToCome(AIState state) {
  return std::find(kStatesWithHandlerToCome.begin(), kStatesWithHandlerToCome.end(), state) !=
         kStatesWithHandlerToCome.end();
}
