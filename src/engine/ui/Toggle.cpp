#include "engine/ui/Toggle.h"

#include "engine/core/Engine.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

bool Toggle::Set(bool on) {
  if (on == isOn_) return false;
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

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  ToggleGroup* g = group.get();
  if (isOn_ && g && !g->allowSwitchOff) return;
  setIsOn(!isOn_);
}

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
    if (t != &toggle) t->setIsOn(false);
  }
}

}  // namespace engine
