/*
 * Draws a code, shows its digits on boards and gives it to the keypad. Awake collects the boards;
 * SetupPuzzle then picks one per room name, draws the digits, shuffles which board gets which
 * position and joins the digits into a number. It matches boards by roomName, so it must run after
 * their Awake.
 */
#include "level/LettersPuzzleManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "level/Keypad.h"
#include "level/LettersPuzzleBoard.h"

void LettersPuzzleManager::Awake() {
  boards.clear();
  for (LettersPuzzleBoard* board : engine()->FindObjectsOfType<LettersPuzzleBoard>(true)) boards.emplace_back(board);
}

void LettersPuzzleManager::SetupPuzzle(const std::vector<std::string>& roomNames) {
  if (roomNames.size() < static_cast<size_t>(kCodeLength)) {
    engine::Log::Warning(name() + ": the letters puzzle needs " + std::to_string(kCodeLength) + " room names, got " +
                         std::to_string(roomNames.size()) + "; the missing digits are shown nowhere");
  }
  for (size_t i = 0; i < boardsIndexChosen.size(); ++i) {
    // Names beyond the fourth are ignored. A room named twice fills two slots with one board,
    // whose digits still land in different holders.
    boardsIndexChosen[i] = i < roomNames.size() ? BoardOfRoom(roomNames[i]) : nullptr;
  }
  DrawDigits();
  rndOrder = {0, 1, 2, 3};
  engine::Random::Shuffle(rndOrder);
  for (int k = 0; k < kCodeLength; ++k) ShowDigit(k);
  int code = 0;
  // Digits 4, 0, 7, 1 build up as 4, 40, 407, 4071.
  for (int32_t digit : digits) code = code * 10 + digit;
  if (keyPad) {
    keyPad->AccessCode = code;
  } else {
    engine::Log::Warning(name() + ": no keypad to take the code " + std::to_string(code));
  }
}

LettersPuzzleBoard* LettersPuzzleManager::BoardOfRoom(const std::string& roomName) const {
  for (const auto& board : boards) {
    if (board && board->roomName == roomName) return board.get();
  }
  engine::Log::Warning(name() + ": no letters board in room " + roomName + "; its digit is shown nowhere");
  return nullptr;
}

// The first digit comes from the list without its leading 0, so the code
// never starts with 0; each drawn digit leaves the list, so none repeats.
void LettersPuzzleManager::DrawDigits() {
  numbers = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  for (int k = 0; k < kCodeLength; ++k) {
    const int from = k == 0 ? 1 : 0;
    const auto at = static_cast<size_t>(engine::Random::Range(from, static_cast<int>(numbers.size())));
    digits[static_cast<size_t>(k)] = numbers[at];
    // The list closes up after each draw: if index 4 takes the 4 first, index 4 next gives 5.
    numbers.erase(numbers.begin() + static_cast<std::ptrdiff_t>(at));
  }
}

void LettersPuzzleManager::ShowDigit(int position) {
  // With rndOrder {2, 0, 3, 1}, position 0 goes to chosen board 2, but still into holder 0, so the
  // holder tells the player where the digit belongs in the code.
  LettersPuzzleBoard* board = boardsIndexChosen[static_cast<size_t>(rndOrder[static_cast<size_t>(position)])].get();
  if (!board) return;
  if (board->holders.size() <= static_cast<size_t>(position) || !board->holders[static_cast<size_t>(position)]) {
    engine::Log::Warning(board->name() + ": letters board has no holder " + std::to_string(position) + "; its digit is not shown");
    return;
  }
  board->holders[static_cast<size_t>(position)]->setSharedMaterial(0, materials[static_cast<size_t>(digits[static_cast<size_t>(position)])]);
}
