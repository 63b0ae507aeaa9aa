#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*gameObject());
}

Selectable::State Selectable::state() const {
  if (!IsInteractable()) return State::Disabled;
  if (pressed_) return State::Pressed;
  if (hovered_) return State::Highlighted;
  return State::Normal;
}

Color Selectable::stateColor() const {
  switch (state()) {
    case State::Highlighted: return colors.highlightedColor;
    case State::Pressed: return colors.pressedColor;
    case State::Disabled: return colors.disabledColor;
    case State::Normal: break;
  }
  return colors.normalColor;
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

}  // namespace engine
