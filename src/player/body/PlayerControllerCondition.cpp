// The player's condition as pickups change it: healing, shoes, the drug and
// the poison and their cure. The drug's and the poison's timed sequences
// belong to the attacks' side of the condition; until they land, their entry
// points here say so once in the log and change nothing.
#include <utility>

#include "engine/core/Log.h"
#include "player/body/HealthManager.h"
#include "player/body/PlayerController.h"

void PlayerController::RestoreHealth(float amount) {
  isBleeding = false;
  bleedingStack = 0;
  timeBeforeNextBleed = 0.0f;
  if (hm) hm->ApplyHeal(amount);
}

void PlayerController::PutShoesOn() { hasShoes = true; }

void PlayerController::ConditionNotBuilt(const char* operation) {
  engine::Log::Warning(name() + ": PlayerController." + operation + " is not built yet; skipped");
}

void PlayerController::GetsDrugged() {
  if (!std::exchange(drugNoted_, true)) ConditionNotBuilt("GetsDrugged");
}

void PlayerController::GetsPoisoned() {
  if (!std::exchange(poisonNoted_, true)) ConditionNotBuilt("GetsPoisoned");
}

void PlayerController::GetsCured() {
  if (isDrugged) {
    isDrugged = isFeelingSleepy = isDruggedFeeling = false;
    StopCoroutine("getsDrugged");
  }
  // The poison sequence ends at its next tick when it finds the flag cleared.
  isPoisoned = false;
}
