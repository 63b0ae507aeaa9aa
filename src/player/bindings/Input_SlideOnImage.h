#pragma once
// The drag area for looking around on a touch screen. The mouse look reads
// m_delta as its look input; a finger resting on the area stops the look at once.
// The look axes "Mouse X"/"Mouse Y" (a captured desktop mouse) drive it too.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvents.h"

class Input_SlideOnImage : public engine::Component, public engine::IDragHandler, public engine::IPointerUpHandler {
 public:
  /// The look input: the last drag movement (pixels) times m_scale.
  engine::Vector2 m_delta{0.0f, 0.0f};
  float m_scale = 1.0f;
  /// The pointer position seen last frame.
  engine::Vector3 m_mousePos{0.0f, 0.0f, 0.0f};

  void OnDrag(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  void Update() override;
};
