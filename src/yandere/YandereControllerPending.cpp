// Entry points this loop calls whose behaviour belongs to her patrol, attack,
// harassment and scene behaviours. Until a behaviour lands, its entry here says
// so in the log, once, and changes nothing; the behaviour replaces its entry with the
// real one in its own file.
#include <string>

#include "engine/core/GameObject.h"
#include "yandere/YandereController.h"

namespace {
std::string NotYetBuilt(const YandereController& self, const char* operation) {
  return self.gameObject()->name() + ": YandereController." + operation + " is not built yet; skipped";
}
}  // namespace

void YandereController::ScarePlayer() { WarnOnce(NotYetBuilt(*this, "ScarePlayer")); }

void YandereController::StartIntro() { WarnOnce(NotYetBuilt(*this, "StartIntro")); }

void YandereController::SlamOnPlayerFace() { WarnOnce(NotYetBuilt(*this, "SlamOnPlayerFace")); }
