#pragma once
// The game's own on-screen controls, driven from a keyboard and mouse: W/A/S/D
// push the joystick, and held keys press the named touch buttons. While the
// quick-time buttons show, the mouse buttons and A/D press them instead
// (and right mouse no longer zooms). A finger or a click on the HUD presses
// the on-screen control under it: a widget named after a touch button, or the
// joystick widget (the one carrying the player's FixedJoystick).
#include <glm/vec2.hpp>
#include <set>
#include <string>

#include "engine/input/KeyCode.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Engine;
}

namespace app {

namespace TouchButton {
inline constexpr const char* Run = "AccBtn";
inline constexpr const char* Interact = "InteractBtn";
inline constexpr const char* Crouch = "CrouchBtn";
inline constexpr const char* Pause = "PauseBtn";
inline constexpr const char* Zoom = "ZoomBtn";
inline constexpr const char* QuickLeft = "QuickLeftBtn";
inline constexpr const char* QuickRight = "QuickRightBtn";
inline constexpr const char* All[] = {Run, Interact, Crouch, Pause, Zoom, QuickLeft, QuickRight};
}  // namespace TouchButton

/// The touch buttons held while `keys` are held.
std::set<std::string> HeldTouchButtons(const std::set<engine::KeyCode>& keys, bool quickTimeShowing);
/// The joystick position from W/A/S/D (each axis -1, 0 or 1); while the
/// quick-time buttons show, A and D belong to them and leave the joystick alone.
glm::vec2 KeyboardJoystick(const std::set<engine::KeyCode>& keys, bool quickTimeShowing);

/// The on-screen control a press at some point of the HUD lands on.
struct OnScreenControl {
  /// The named touch button ("AccBtn" ...), or empty.
  std::string button;
  /// True for the joystick; `area` is then its rectangle in canvas units.
  bool stick = false;
  engine::Rect area;

  bool none() const { return button.empty() && !stick; }
};

/// The control under `canvasPoint`: the topmost widget that catches the
/// pointer there, or the nearest of its parents that is a control.
OnScreenControl OnScreenControlAt(const engine::Engine& engine, glm::vec2 canvasPoint);
/// The joystick pushed by a finger at `point`: its offset from the centre of
/// `area` over the half of the area's shorter side, at most 1 long.
glm::vec2 StickAt(const engine::Rect& area, glm::vec2 point);

}  // namespace app
