/*
 * Each frame moves the local position part of the way towards def, offset against the mouse
 * movement.
 */
#include "interaction/DelayEffect.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

void DelayEffect::Start() {
  def = transform()->localPosition;
  isEnabled = true;
}

void DelayEffect::Update() {
  if (!input().cursorLocked() || !isEnabled) return;
  // An axis value of 2 gives -0.04, which is clamped to -0.03.
  const float x = engine::Mathf::Clamp(-input().GetAxis("Mouse X") * amount, -maxAmount, maxAmount);
  const float y = engine::Mathf::Clamp(-input().GetAxis("Mouse Y") * amount, -maxAmount, maxAmount);
  transform()->localPosition =
      engine::Vec3::Lerp(transform()->localPosition, def + engine::Vector3{x, y, 0.0f}, time().deltaTime() * smooth);
}
