/*
 * Passes a use on to the puzzle, which calls back SwitchOn or SwitchOff. Both end in Show, which
 * keeps isOn, the LED and the lever angle in step, so isOn should not be set anywhere else.
 */
#include "level/ElectricPuzzleSwitch.h"

#include "engine/core/Log.h"
#include "level/ElectricPuzzle.h"

void ElectricPuzzleSwitch::UseObject() {
  if (!puzzle) {
    engine::Log::Warning(name() + ": puzzle switch has no puzzle; the use is ignored");
    return;
  }
  if (isOn) {
    puzzle->ResetPuzzle();
  } else {
    puzzle->SwitchUpPuzzle(index);
  }
}

void ElectricPuzzleSwitch::SwitchOn() { Show(true); }

void ElectricPuzzleSwitch::SwitchOff() { Show(false); }

void ElectricPuzzleSwitch::Show(bool on) {
  isOn = on;
  if (switchLed) switchLed->SetActive(on);
  transform()->setLocalEulerAngles({0, on ? kOnYaw : kOffYaw, 0});
}

engine::MessageTable ElectricPuzzleSwitch::Messages() const {
  static const engine::MessageEntry table[] = {engine::Message<&ElectricPuzzleSwitch::UseObject>("UseObject")};
  return table;
}
