#pragma once
// Delivers the pointer to the user interface once per frame (in its Update):
// it finds the topmost widget under the pointer on the screen-space canvases
// and calls the pointer interfaces (PointerEvents.h) of the components there.
// Mouse button 0 (or a touch, which the input reports as it) is the pointer's
// press. It also keeps the selected object: the usable control last pressed,
// or none after a press anywhere else, and drives it from the keys: the
// arrows move the selection (or the selected control's value), Tab walks the
// controls in reading order (Shift+Tab back), Return and Space submit, Escape
// cancels, all while the cursor is free (a menu or a panel is up). A
// controller's d-pad and A arrive as the arrows and Return.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/NavigationEvents.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class EventSystem : public Component {
 public:
  /// Pixels the pointer must travel while pressed before a drag begins.
  float dragThreshold = 5.0f;

  /// The event system of the live scenes, or null.
  static EventSystem* current(const Engine& engine);

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* object) { selected_ = object; }

  /// The widgets under a screen point, topmost first.
  std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;
  /// True when some widget catches the pointer at its current position.
  bool IsPointerOverGameObject() const;
  /// The middle of the shown widget named `name` (the topmost of that name), where
  /// a click lands on it; none when no widget of that name is drawn.
  static std::optional<Vector2> ClickPoint(const Engine& engine, std::string_view name);

  void Update() override;

 private:
  void Navigate();
  void Tab(bool backwards);
  void SendMove(MoveDirection direction);
  void UpdateHover(GameObject* hit);
  void Press(GameObject* hit);
  void Move(GameObject* hit);
  void Release(GameObject* hit);

  Ref<GameObject> selected_;
  PointerEventData data_;
  Ref<Component> hovered_;
  Ref<Component> releaseTarget_;
  Ref<Component> clickTarget_;
  Ref<Component> dragTarget_;
  Vector2 lastPosition_{0.0f, 0.0f};
  bool pressing_ = false;
};

}  // namespace engine
