#pragma once
// The game's own on-screen controls, driven from a keyboard and mouse: W/A/S/D
// push the joystick, and held keys press the named touch buttons. While the
// quick-time buttons show, the mouse buttons and A/D press them instead
// (and right mouse no longer zooms).
#include <glm/vec2.hpp>
#include <set>
#include <string>

#include "engine/input/KeyCode.h"

namespace app {

namespace TouchButton {
inline constexpr const char* Run = "AccBtn";
inline constexpr const char* Interact = "InteractBtn";
inline constexpr const char* Crouch = "CrouchBtn";
inline constexpr const char* Pause = "PauseBtn";
inline constexpr const char* Zoom = "ZoomBtn";
inline constexpr const char* QuickLeft = "QuickLeftBtn";
inline constexpr const char* QuickRight = "QuickRightBtn";
}  // namespace TouchButton

/// The touch buttons held while `keys` are held.
std::set<std::string> HeldTouchButtons(const std::set<engine::KeyCode>& keys, bool quickTimeShowing);
/// The joystick position from W/A/S/D (each axis -1, 0 or 1); while the
/// quick-time buttons show, A and D belong to them and leave the joystick alone.
glm::vec2 KeyboardJoystick(const std::set<engine::KeyCode>& keys, bool quickTimeShowing);

}  // namespace app
