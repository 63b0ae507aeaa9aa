#pragma once
// One action's binding at run time: its name, its current key and the rebind
// button of its row in the options list.
#include <string>

#include "engine/core/Object.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"

struct InputMap {
  InputMap(std::string input, engine::KeyCode key, engine::Ref<engine::Button> inputButton)
      : Input(std::move(input)), Key(key), InputButton(inputButton) {}

  std::string Input;
  engine::KeyCode Key;
  engine::Ref<engine::Button> InputButton;
};
