#pragma once
// A board in a classroom that may be locked at the start. Its holders are the
// four slots of the keypad code; the letters puzzle puts a digit in the slot
// of each code position this board was given.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"

class LettersPuzzleBoard : public engine::Component {
 public:
  /// Taken on creation from the room the board lies in.
  std::string roomName;
  /// At least four; slot k shows the digit of code position k.
  std::vector<engine::Ref<engine::MeshRenderer>> holders;

  void Awake() override;
};
