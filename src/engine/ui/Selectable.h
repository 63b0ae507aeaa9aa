#pragma once
// A control the player can press, or reach with the arrow keys and Tab. While
// it is not interactable it shows its disabled colour and every control built
// on it ignores the pointer and the keys.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/NavigationEvents.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  /// The tint of the control the keys act on, so the player sees where they are.
  Color selectedColor{1.0f, 0.85f, 0.45f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IMoveHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

  bool interactable = true;
  /// The graphic tinted by the state; the one on this object when not set.
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  /// Interactable, enabled, active, and no canvas group above switches it off.
  bool IsInteractable() const;
  State state() const;
  /// The tint the front end lays over the target graphic's own colour in the current state.
  Color stateColor() const;

  /// The interactable control nearest this one's centre in the direction, or null.
  Selectable* FindSelectable(MoveDirection direction) const;
  /// Every interactable control on the screen, top row first, left to right within a row.
  static std::vector<Selectable*> InReadingOrder(const Engine& engine);

  void Awake() override;
  /// The arrows walk to the nearest control that way.
  void OnMove(MoveDirection direction) override;
  void OnPointerEnter(const PointerEventData&) override { hovered_ = true; }
  void OnPointerExit(const PointerEventData&) override { hovered_ = false; }
  void OnPointerDown(const PointerEventData&) override { pressed_ = true; }
  void OnPointerUp(const PointerEventData&) override { pressed_ = false; }

 private:
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace engine
