#pragma once
// An on-screen button that reports whether a finger is on it right now.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

class FixedButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  /// True from pointer-down to pointer-up on this widget.
  bool Pressed = false;

  void OnPointerDown(const engine::PointerEventData&) override { Pressed = true; }
  void OnPointerUp(const engine::PointerEventData&) override { Pressed = false; }
};
