/*
 * Using the note hands its messageIndex to the game manager, which opens the notepad; without a
 * game manager the use only logs a warning.
 */
#include "level/CheckNote.h"

#include "engine/core/Log.h"
#include "game/VELK_GameManager.h"

void CheckNote::UseObject() {
  if (!VELK_GameManager::instance) {
    engine::Log::Warning(name() + ": CheckNote finds no game manager to open the notepad with");
    return;
  }
  VELK_GameManager::instance->OpenNotePad(messageIndex);
}

engine::MessageTable CheckNote::Messages() const {
  static const engine::MessageEntry table[] = {
      engine::Message<static_cast<void (CheckNote::*)()>(&CheckNote::UseObject)>("UseObject")};
  return table;
}
