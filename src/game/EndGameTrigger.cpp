#include "game/EndGameTrigger.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/VELK_GameManager.h"

void EndGameTrigger::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  if (!exitDoor) {
    engine::Log::Error(name() + ": EndGameTrigger has no exitDoor; the exit stays shut");
    return;
  }
  if (exitDoor->IsLocked()) return;
  // The good ending switches the player off, so this happens once.
  if (VELK_GameManager::instance) VELK_GameManager::instance->GoodEnding();
}
