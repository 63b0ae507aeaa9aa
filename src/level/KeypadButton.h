#pragma once
// One key of the keypad: using it enters its number (0-9 a digit, 10 erase,
// 11 confirm) until the keypad has granted access.
#include "engine/core/Component.h"

class Keypad;

class KeypadButton : public engine::Component {
 public:
  int32_t number = 0;
  /// Found on the parent before the first frame.
  engine::Ref<Keypad> keypad;

  void Start() override;
  void UseObject();
  engine::MessageTable Messages() const override;
};
