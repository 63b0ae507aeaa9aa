#include "player/bindings/Input_SlideOnImage.h"

#include "engine/core/Engine.h"

void Input_SlideOnImage::OnDrag(const engine::PointerEventData& data) { m_delta = data.delta * m_scale; }

void Input_SlideOnImage::OnPointerUp(const engine::PointerEventData&) { m_delta = engine::Vector2(0.0f, 0.0f); }

void Input_SlideOnImage::Update() {
  const glm::vec2 pointer = input().mousePosition();
  const engine::Vector3 position(pointer.x, pointer.y, 0.0f);
  // No drag event comes while the finger rests, so the last movement would go on turning the view.
  if (position == m_mousePos) m_delta = engine::Vector2(0.0f, 0.0f);
  m_mousePos = position;
  // A captured desktop mouse moves no pointer: its look axes turn the view as a drag would.
  const engine::Vector2 mouse(input().GetAxis("Mouse X"), input().GetAxis("Mouse Y"));
  if (mouse != engine::Vector2(0.0f, 0.0f)) m_delta = mouse * m_scale;
}
