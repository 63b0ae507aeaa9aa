/*
 * Copies the name of the enclosing room, which LettersPuzzleManager compares to find the board for
 * a digit.
 */
#include "level/LettersPuzzleBoard.h"

#include "engine/core/Log.h"
#include "yandere/markup/AIRoom.h"

void LettersPuzzleBoard::Awake() {
  if (const AIRoom* room = GetComponentInParent<AIRoom>()) {
    roomName = room->roomName;
  } else {
    engine::Log::Warning(name() + ": letters board lies in no room; no code digit can reach it");
  }
}
