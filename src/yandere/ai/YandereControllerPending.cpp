// Entry points this loop calls whose behaviour belongs to her patrol, attack,
// harassment and scene behaviours. Until a behaviour lands, its entry here says
// so in the log and changes nothing; the behaviour replaces its entry with the
// real one in its own file.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "yandere/ai/YandereController.h"

namespace {
void NotYetBuilt(const YandereController& self, const char* operation) {
  engine::Log::Warning(self.gameObject()->name() + ": YandereController." + operation + " is not built yet; skipped");
}
}  // namespace

void YandereController::ScarePlayer() { NotYetBuilt(*this, "ScarePlayer"); }

void YandereController::StartIntro() { NotYetBuilt(*this, "StartIntro"); }

void YandereController::SlamOnPlayerFace() { NotYetBuilt(*this, "SlamOnPlayerFace"); }
