#pragma once
// A push button: a click or a submit key on it, while it is interactable, calls onClick.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  UIEvent<> onClick;

  /// A click by code, with the same rule as the pointer's.
  void Press();
  void OnPointerClick(const PointerEventData&) override { Press(); }
  void OnSubmit() override { Press(); }
};

}  // namespace engine
