#pragma once
// One switch of the electric puzzle. Using a switch that is off turns it on
// through the puzzle; using one that is on resets the whole puzzle.
#include "engine/core/Component.h"

class ElectricPuzzle;

class ElectricPuzzleSwitch : public engine::Component {
 public:
  /// Local Euler angles (degrees) of the switch's lever on and off.
  static constexpr float kOnYaw = -16.0f;
  static constexpr float kOffYaw = 4.0f;

  engine::Ref<ElectricPuzzle> puzzle;
  /// Shown only while the switch is on; its material is the pair's colour.
  engine::Ref<engine::GameObject> switchLed;
  /// Its place in the puzzle's switches.
  int32_t index = 0;
  bool isOn = false;

  void UseObject();
  void SwitchOn();
  void SwitchOff();
  engine::MessageTable Messages() const override;

 private:
  void Show(bool on);
};
