#pragma once
// The player's hands on a desktop: SDL keyboard, mouse, touch and game
// controller events, gathered between frames and handed to the engine's Input
// at the start of the next one, in the order they happened (a tap shorter than
// a frame still counts as a press). The mouse's movement is the look axes
// while the cursor is captured; holding Left Alt frees the cursor.
//
// A free cursor's left button and every finger are touches on the HUD. A touch
// that lands on an on-screen control holds it until it lifts: a named touch
// button stays pressed, the joystick follows the touch and springs back when it
// lifts. Of the other touches, the first one down is the engine's pointer
// (position and Mouse0), so the event system hands the widgets under it their
// down, drag and up.
// SDL's mouse copies of touches are ignored, as every finger is heard itself.
#include <SDL.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/desktop/ControlBindings.h"
#include "app/desktop/HudLayout.h"
#include "engine/input/Input.h"

namespace app {

/// The engine key of an SDL key; nothing for keys the game has no name for.
std::optional<engine::KeyCode> KeyFromSdl(SDL_Keycode key);
/// The engine key of an SDL mouse button (1 left, 2 middle, 3 right ...).
std::optional<engine::KeyCode> KeyFromMouseButton(Uint8 button);

class SdlInput : public engine::InputSource {
 public:
  /// Look axis units per pixel of mouse movement.
  static constexpr float kMouseSensitivity = 0.1f;
  /// Look axis units per frame of a fully pushed right stick.
  static constexpr float kStickLookSpeed = 2.5f;
  /// "Mouse ScrollWheel" units per notch of the wheel.
  static constexpr float kWheelStep = 0.1f;

  ~SdlInput() override;

  /// Asked every frame: whether the quick-time buttons are on screen.
  std::function<bool()> quickTimeShowing;
  /// Asked when a touch goes down: the on-screen control at a canvas point.
  std::function<OnScreenControl(glm::vec2)> controlAt;

  /// Takes one event; `layout` and the window's pixel height place the pointer.
  void Handle(const SDL_Event& event, const HudLayout& layout, int pixelHeight);
  void Feed(engine::Input& input, int frame, double seconds) override;
  bool cursorCaptured() const { return captured_; }
  void SetCursorCaptured(bool captured);

 private:
  /// One thing that happened, replayed in order at the next frame.
  struct Change {
    enum class Kind { Key, Pointer, Button } kind;
    engine::KeyCode key = engine::KeyCode::None;  // Key
    std::string button;                           // Button
    bool down = false;
  };
  /// A finger (or the free cursor's left button) on the HUD.
  struct Touch {
    OnScreenControl control;
    glm::vec2 at{0.0f, 0.0f};
  };
  using TouchId = SDL_FingerID;
  static constexpr TouchId kCursorTouch = -1;

  /// Holds or frees the cursor now; SetCursorCaptured is what the player asked for.
  void HoldCursor(bool captured);
  void TouchDown(TouchId id, glm::vec2 at);
  void TouchMove(TouchId id, glm::vec2 at);
  void TouchUp(TouchId id);
  void LetGo();
  void Replay(const Change& change, engine::Input& input);
  void ApplyButtons(engine::Input& input, bool quickTime) const;
  bool Mouse0Held() const;
  glm::vec2 TouchStick() const;
  std::set<std::string> ControllerButtons() const;
  bool TriggerHeld() const;
  glm::vec2 Stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const;

  std::vector<Change> pending_;
  std::set<engine::KeyCode> held_;
  // What the replayed touches hold: the pointer, and the named buttons (a
  // button two fingers press stays down until both lift).
  bool pointerHeld_ = false;
  std::multiset<std::string> touchButtons_;
  // The touches down now, as the events left them.
  std::map<TouchId, Touch> touches_;
  std::optional<TouchId> pointerTouch_;
  glm::vec2 look_{0.0f, 0.0f};
  glm::vec2 pointer_{0.0f, 0.0f};
  SDL_GameController* controller_ = nullptr;
  bool captured_ = false;
  /// Held as far as Left Alt and the window focus go; the game (Input::cursorLocked) has the last word.
  bool wantCaptured_ = false;
  bool gameLocksCursor_ = true;
  /// Wheel notches since the last frame, in axis units.
  float wheel_ = 0.0f;
};

}  // namespace app
