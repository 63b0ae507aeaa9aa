#pragma once
// The player's hands on a desktop: SDL keyboard, mouse, touch and game
// controller events, gathered between frames and handed to the engine's Input
// at the start of the next one, in the order they happened (a tap shorter than
// a frame still counts as a press). The mouse's movement is the look axes
// while the cursor is captured; holding Left Alt frees the cursor to click the
// on-screen controls (touches click them too: SDL turns them into mouse presses).
#include <SDL.h>

#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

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

  ~SdlInput() override;

  /// Asked every frame: whether the quick-time buttons are on screen.
  std::function<bool()> quickTimeShowing;

  /// Takes one event; `layout` and the window's pixel height place the pointer.
  void Handle(const SDL_Event& event, const HudLayout& layout, int pixelHeight);
  void Feed(engine::Input& input, int frame, double seconds) override;
  bool cursorCaptured() const { return captured_; }
  void SetCursorCaptured(bool captured);

 private:
  void ApplyButtons(engine::Input& input, bool quickTime) const;
  std::set<std::string> ControllerButtons() const;
  bool TriggerHeld() const;
  glm::vec2 Stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const;

  std::vector<std::pair<engine::KeyCode, bool>> pending_;
  std::set<engine::KeyCode> held_;
  glm::vec2 look_{0.0f, 0.0f};
  glm::vec2 pointer_{0.0f, 0.0f};
  SDL_GameController* controller_ = nullptr;
  bool captured_ = false;
};

}  // namespace app
