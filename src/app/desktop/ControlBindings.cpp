/*
 * Turns held keys and pointer positions into the game's on-screen controls. HeldTouchButtons and
 * KeyboardJoystick read the same key set, and the quick-time flag decides which of them A and D
 * feed. OnScreenControlAt finds what lies under a pointer, and for a stick it returns the area
 * that StickAt needs to turn a point into a push. Nothing is kept between calls.
 */
#include "app/desktop/ControlBindings.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "player/bindings/FixedJoystick.h"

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
  // Opposite keys cancel out: A and D together give 0, as does neither.
  return {quickTimeShowing ? 0.0f : axis(KeyCode::A, KeyCode::D), axis(KeyCode::S, KeyCode::W)};
}

namespace {
// What a widget object is as a control, if anything.
OnScreenControl ControlOf(const engine::GameObject& object) {
  OnScreenControl control;
  for (const char* name : TouchButton::All) {
    if (object.name() == name) control.button = name;
  }
  const auto* rect = object.GetComponent<engine::RectTransform>();
  // A button name takes precedence over the joystick, and without a rectangle there is no area to
  // measure a push against.
  if (control.button.empty() && rect && object.GetComponent<FixedJoystick>()) {
    control.stick = true;
    control.area = rect->screenRect();
  }
  return control;
}
}  // namespace

OnScreenControl OnScreenControlAt(const engine::Engine& engine, glm::vec2 canvasPoint) {
  const std::vector<engine::Graphic*> drawn = engine::Canvas::GraphicsInDrawOrder(engine);
  // What is drawn last lies on top, as the event system sees it.
  for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
    const engine::Graphic* g = *it;
    if (!g->raycastTarget || !engine::CanvasGroup::AllowsRaycasts(*g->gameObject()) || !g->Raycast(canvasPoint)) continue;
    for (const engine::GameObject* go = g->gameObject(); go; go = go->ParentObject()) {
      OnScreenControl control = ControlOf(*go);
      if (!control.none()) return control;
    }
    // The topmost graphic that catches the pointer ends the search even when it belongs to no
    // control, so a panel shields the buttons it covers.
    return {};
  }
  return {};
}

glm::vec2 StickAt(const engine::Rect& area, glm::vec2 point) {
  const float radius = std::min(area.width, area.height) * 0.5f;
  // An area without size would divide by zero below, so it counts as a centred stick.
  if (radius <= 0.0f) return {0.0f, 0.0f};
  const glm::vec2 push = (point - area.center()) / radius;
  const float length = glm::length(push);
  // In a 200 by 100 area the radius is 50: a finger 30 right of the centre gives 0.6, and one 80
  // right gives 1.6, cut to 1.
  return length > 1.0f ? push / length : push;
}

}  // namespace app
