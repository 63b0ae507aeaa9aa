#pragma once
// Toggles that point at this group turn each other off.
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  /// When false, clicking the toggle that is on leaves it on.
  bool allowSwitchOff = false;

  /// The toggles of the scene that belong to this group, in scene order.
  std::vector<Toggle*> toggles() const;
  bool AnyTogglesOn() const;
  /// Called by a toggle turning on: every other toggle of the group goes off.
  void NotifyToggleOn(const Toggle& toggle);
};

}  // namespace engine
