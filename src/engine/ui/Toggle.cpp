/*
 * Stores the switch's value and keeps its mark and its group in step with every change.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

bool Toggle::Set(bool on) {
  if (on == isOn_) return false;
  // Stored before the group is told; the other toggles go off, and their listeners run, before
  // this toggle's own listeners.
  isOn_ = on;
  if (Graphic* mark = graphic.get()) mark->setEnabled(on);
  if (on) {
    if (ToggleGroup* g = group.get()) g->NotifyToggleOn(*this);
  }
  return true;
}

void Toggle::setIsOn(bool on) {
  if (Set(on)) onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) { Set(on); }

void Toggle::Flip() {
  if (!IsInteractable()) return;
  ToggleGroup* g = group.get();
  if (isOn_ && g && !g->allowSwitchOff) return;
  setIsOn(!isOn_);
}

}  // namespace engine
