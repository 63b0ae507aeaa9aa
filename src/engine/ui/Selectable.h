#pragma once
// A control the player can press. While it is not interactable it shows its
// disabled colour and every control built on it ignores the pointer.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  bool interactable = true;
  /// The graphic tinted by the state; the one on this object when not set.
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  /// Interactable, enabled, active, and no canvas group above switches it off.
  bool IsInteractable() const;
  State state() const;
  /// The tint the front end lays over the target graphic's own colour in the current state.
  Color stateColor() const;

  void Awake() override;
  void OnPointerEnter(const PointerEventData&) override { hovered_ = true; }
  void OnPointerExit(const PointerEventData&) override { hovered_ = false; }
  void OnPointerDown(const PointerEventData&) override { pressed_ = true; }
  void OnPointerUp(const PointerEventData&) override { pressed_ = false; }

 private:
  bool hovered_ = false;
  bool pressed_ = false;
};

}  // namespace engine
