#pragma once
// The letters puzzle: it draws the four digits of the keypad code (never a
// leading 0, no digit twice), spreads them over the boards of the four rooms
// locked at the start in a shuffled order, and hands the code to the keypad.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

class Keypad;
class LettersPuzzleBoard;

class LettersPuzzleManager : public engine::Component {
 public:
  static constexpr int kCodeLength = 4;

  /// Index d shows the digit d.
  std::array<std::shared_ptr<engine::Material>, 10> materials;
  /// Every board of the scene, found on creation.
  std::vector<engine::Ref<LettersPuzzleBoard>> boards;
  engine::Ref<Keypad> keyPad;
  /// Which chosen board shows code position k.
  std::vector<int32_t> rndOrder;
  /// Digits not drawn yet.
  std::vector<int32_t> numbers;
  std::array<engine::Ref<LettersPuzzleBoard>, kCodeLength> boardsIndexChosen;
  /// The code's digits, first digit first.
  std::array<int32_t, kCodeLength> digits{};

  void Awake() override;
  /// Called once by the door-and-key placement with the locked rooms' names.
  void SetupPuzzle(const std::vector<std::string>& roomNames);

 private:
  LettersPuzzleBoard* BoardOfRoom(const std::string& roomName) const;
  void DrawDigits();
  void ShowDigit(int position);
};
