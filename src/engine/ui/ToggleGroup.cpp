/*
 * Finds its members by searching the scene on each call, so no member list can go stale.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/core/Engine.h"
#include "engine/ui/Toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::toggles() const {
  std::vector<Toggle*> members;
  for (Toggle* t : engine()->FindObjectsOfType<Toggle>(true)) {
    if (t->group.get() == this) members.push_back(t);
  }
  return members;
}

bool ToggleGroup::AnyTogglesOn() const {
  for (const Toggle* t : toggles()) {
    if (t->isOn()) return true;
  }
  return false;
}

void ToggleGroup::NotifyToggleOn(const Toggle& toggle) {
  for (Toggle* t : toggles()) {
    // Toggles already off ignore this; the others notify their listeners.
    if (t != &toggle) t->setIsOn(false);
  }
}

}  // namespace engine
