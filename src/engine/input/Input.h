#pragma once
// What the player's hands did this frame: keys and mouse buttons (down, held,
// up), the pointer, the look axes "Mouse X" and "Mouse Y", the named touch
// buttons of the on-screen controls and the on-screen joystick. An InputSource
// (SDL events, a script, the bot) feeds it at the start of every frame.
#include <glm/vec2.hpp>

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

/// The on-screen joystick: raw input in -1..1 per axis, optionally snapped per
/// axis to -1, 0 or 1 by the eight 45-degree sectors of its direction.
struct Joystick {
  glm::vec2 raw{0.0f, 0.0f};
  bool snapX = false;
  bool snapY = false;

  float Horizontal() const;
  float Vertical() const;
};

class Input {
 public:
  /// The wheel's turn this frame: positive away from the player.
  static constexpr const char* kScrollWheelAxis = "Mouse ScrollWheel";
  /// The aim button: held exactly while the right mouse button (Mouse1) is.
  static constexpr const char* kFire2Button = "Fire2";

  // Keys and mouse buttons (Mouse0 is the left button).
  bool GetKey(KeyCode key) const { return held_.contains(key); }
  bool GetKeyDown(KeyCode key) const { return pressed_.contains(key); }
  bool GetKeyUp(KeyCode key) const { return released_.contains(key); }
  bool GetMouseButton(int button) const { return GetKey(MouseKey(button)); }
  bool GetMouseButtonDown(int button) const { return GetKeyDown(MouseKey(button)); }
  bool GetMouseButtonUp(int button) const { return GetKeyUp(MouseKey(button)); }
  bool anyKeyDown() const { return !pressed_.empty(); }
  /// A key, a mouse button or an on-screen touch button is held.
  bool anyKey() const { return !held_.empty() || !buttonsHeld_.empty(); }
  /// The keys that went down this frame, in enumeration order.
  std::vector<KeyCode> KeysDownThisFrame() const { return {pressed_.begin(), pressed_.end()}; }

  /// "Mouse X" and "Mouse Y": the look movement of this frame; 0 for unknown axes.
  float GetAxis(std::string_view axis) const;
  glm::vec2 mousePosition() const { return pointer_; }

  // Named touch buttons ("PauseBtn", "InteractBtn" ...).
  bool GetButton(std::string_view name) const { return Contains(buttonsHeld_, name); }
  bool GetButtonDown(std::string_view name) const { return Contains(buttonsPressed_, name); }
  bool GetButtonUp(std::string_view name) const { return Contains(buttonsReleased_, name); }

  /// The game wants the cursor held by the window (the mouse turns the view);
  /// menus free it. A desktop front end follows it, headless runs only keep it.
  bool cursorLocked() const { return cursorLocked_; }
  void SetCursorLocked(bool locked) { cursorLocked_ = locked; }

  Joystick& joystick() { return joystick_; }
  const Joystick& joystick() const { return joystick_; }

  // Feeding, by input sources.
  /// Starts a frame: this-frame events and the look axes are cleared.
  void BeginFrame();
  void SetKey(KeyCode key, bool down);
  void SetButton(std::string_view name, bool down);
  void SetAxis(std::string_view axis, float value);
  void SetPointer(glm::vec2 position) { pointer_ = position; }
  void SetJoystick(glm::vec2 raw) { joystick_.raw = raw; }
  /// Presses or releases a key if `name` is a key code name, else a touch button.
  void SetNamed(std::string_view name, bool down);

  // Read back by the recorder.
  const std::set<KeyCode>& keysPressed() const { return pressed_; }
  const std::set<KeyCode>& keysReleased() const { return released_; }
  const std::set<std::string, std::less<>>& buttonsPressed() const { return buttonsPressed_; }
  const std::set<std::string, std::less<>>& buttonsReleased() const { return buttonsReleased_; }

 private:
  static KeyCode MouseKey(int button) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button); }
  static bool Contains(const std::set<std::string, std::less<>>& set, std::string_view name) {
    return set.find(name) != set.end();
  }

  std::set<KeyCode> held_, pressed_, released_;
  std::set<std::string, std::less<>> buttonsHeld_, buttonsPressed_, buttonsReleased_;
  std::map<std::string, float, std::less<>> axes_;
  glm::vec2 pointer_{0.0f, 0.0f};
  Joystick joystick_;
  bool cursorLocked_ = true;
};

/// Where a frame's input comes from.
class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Called once at the start of frame `frame` (0 first), `seconds` of unscaled time in.
  virtual void Feed(Input& input, int frame, double seconds) = 0;
};

}  // namespace engine
