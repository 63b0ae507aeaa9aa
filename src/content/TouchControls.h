#pragma once
// The player's on-screen touch controls: one screen-space canvas named
// "TouchControls" (the game manager's `touchRig`) holding the movement stick at
// the lower left, the look area over the right half, the run / use / crouch /
// zoom cluster at the lower right, pause at the top right and the two
// quick-time buttons either side of the centre, hidden until a quick-time event
// shows them. Every widget is faint so the school stays in view; each button
// object carries the name the touch input reads it by.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Canvas;
class GameObject;
class Scene;
class Transform;
}  // namespace engine
class FixedJoystick;
class Input_SlideOnImage;

namespace content {

inline constexpr const char* kTouchControlsName = "TouchControls";
/// Over the subtitle line (order 0); the level's HUD lies above it.
inline constexpr int kTouchControlsSortingOrder = 1;
/// The controls' pictures: a button's is this folder plus the button's name ("Icons/Touch/AccBtn").
inline constexpr const char* kTouchSpriteFolder = "Icons/Touch/";
inline constexpr const char* kStickSprite = "Icons/Touch/Joystick";
inline constexpr const char* kKnobSprite = "Icons/Touch/Knob";

/// What the player and the level's game manager hold on to.
struct TouchControls {
  engine::Canvas* canvas = nullptr;
  FixedJoystick* joystick = nullptr;
  Input_SlideOnImage* lookArea = nullptr;
  /// Left then right, as the game manager's `quickTimeButtons` wants them; inactive.
  std::vector<engine::GameObject*> quickTimeButtons;
  /// The stick and the four movement and use buttons, which a quick-time event
  /// hides while it runs (pause stays).
  std::vector<engine::GameObject*> gameButtons;
};

/// Builds the canvas as a child of `owner` (the player body).
TouchControls BuildTouchControls(engine::Scene& scene, engine::Transform* owner);

/// The stick and the movement and use buttons of the touch-control canvas `controls`.
std::vector<engine::GameObject*> TouchGameButtons(const engine::Transform& controls);

struct MenuTextFields;

/// Puts the buttons' words of the touch-control canvas `controls` into their places of `texts`.
void ListTouchLabels(const engine::Transform& controls, MenuTextFields& texts);

/// The touch-control canvas below `player`, or null when it has none.
engine::Canvas* FindTouchControls(const engine::GameObject& player);

/// Moves the stick's knob with the stick's position, so a finger or W/A/S/D
/// shows where it pushes.
class TouchStickKnob : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> knob;
  /// How far the knob travels from the centre at a full push, in canvas units.
  float reach = 60.0f;

  void LateUpdate() override;
};

}  // namespace content
