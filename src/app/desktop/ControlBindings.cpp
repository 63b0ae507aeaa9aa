#include "app/desktop/ControlBindings.h"

namespace app {

using engine::KeyCode;

std::set<std::string> HeldTouchButtons(const std::set<KeyCode>& keys, bool quickTimeShowing) {
  auto held = [&](KeyCode key) { return keys.contains(key); };
  std::set<std::string> buttons;
  if (held(KeyCode::LeftShift)) buttons.insert(TouchButton::Run);
  if (held(KeyCode::E)) buttons.insert(TouchButton::Interact);
  if (held(KeyCode::C)) buttons.insert(TouchButton::Crouch);
  if (held(KeyCode::Escape)) buttons.insert(TouchButton::Pause);
  if (quickTimeShowing) {
    if (held(KeyCode::Mouse0) || held(KeyCode::A)) buttons.insert(TouchButton::QuickLeft);
    if (held(KeyCode::Mouse1) || held(KeyCode::D)) buttons.insert(TouchButton::QuickRight);
  } else if (held(KeyCode::Mouse1)) {
    buttons.insert(TouchButton::Zoom);
  }
  return buttons;
}

glm::vec2 KeyboardJoystick(const std::set<KeyCode>& keys, bool quickTimeShowing) {
  auto axis = [&](KeyCode minus, KeyCode plus) {
    return (keys.contains(plus) ? 1.0f : 0.0f) - (keys.contains(minus) ? 1.0f : 0.0f);
  };
  return {quickTimeShowing ? 0.0f : axis(KeyCode::A, KeyCode::D), axis(KeyCode::S, KeyCode::W)};
}

}  // namespace app
