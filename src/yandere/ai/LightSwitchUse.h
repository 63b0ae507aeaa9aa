#pragma once
// A room's light switch as she reads and uses it, whichever way the level
// built it: a light-switch component, or a dynamic object that stands "opened"
// while the lights are on.
#include <optional>

#include "interaction/DynamicObject.h"
#include "yandere/ai/YandereRoles.h"
#include "yandere/markup/AIInteractibleObject.h"

/// Whether a switch's lights are on: its light-switch component when it has
/// one, otherwise its dynamic object standing switched on (opened); empty when
/// it has neither.
inline std::optional<bool> SwitchIsOn(const AIInteractibleObject& lightSwitch) {
  if (const auto* component = lightSwitch.GetComponent<LightSwitchRole>()) return component->IsOn();
  if (lightSwitch.dynamicObj) return lightSwitch.dynamicObj->isOpened;
  return std::nullopt;
}

/// Flips the switch the same two ways; false when it has nothing to flip.
inline bool FlipSwitch(AIInteractibleObject& lightSwitch) {
  if (auto* component = lightSwitch.GetComponent<LightSwitchRole>()) {
    component->UseObject();
    return true;
  }
  if (!lightSwitch.dynamicObj) return false;
  lightSwitch.dynamicObj->UseObject(false);
  return true;
}
