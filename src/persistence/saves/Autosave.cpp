/*
 * Starts a full save when a collider with the player's tag first enters. Awake looks up the
 * handler, and the trigger sets isPlayed and starts the coroutine that calls Save.
 */
#include "persistence/saves/Autosave.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "persistence/saves/SaveGameHandler.h"

void Autosave::Awake() {
  gamemanager = engine()->Find(kGameManagerName);
  if (gamemanager) saveGame = gamemanager->GetComponent<SaveGameHandler>();
  if (!saveGame) engine::Log::Error(name() + ": no SaveGameHandler on \"" + kGameManagerName + "\"; it saves nothing");
}

void Autosave::OnTriggerEnter(engine::Collider& other) {
  if (isPlayed || !other.CompareTag(kPlayerTag)) return;
  // Set before the save gathers its data, so a save that includes this field records it as true.
  isPlayed = true;
  StartCoroutine(saveWhenPlayed());
}

engine::Routine Autosave::saveWhenPlayed() {
  co_await engine::WaitUntil([this] { return isPlayed; });
  if (saveGame) saveGame->Save(true);
}
