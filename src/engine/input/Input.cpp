/*
 * Turns raw input events into per-frame state. A source calls BeginFrame and then the setters,
 * which keep what is held across frames and record only real changes as pressed or released; game
 * code then reads the result.
 */
#include "engine/input/Input.h"

#include <cmath>

namespace engine {

namespace {
// Angle in degrees between the direction and straight up (0..180).
float AngleFromUp(glm::vec2 v) {
  float len = std::sqrt(v.x * v.x + v.y * v.y);
  if (len == 0.0f) return 0.0f;
  float c = v.y / len;
  // Rounding can push the ratio just past 1, where acos would give NaN.
  c = c > 1.0f ? 1.0f : (c < -1.0f ? -1.0f : c);
  return std::acos(c) * 57.2957795f;
}

// Only direction counts, not strength: raw (0.3, 0.9) lies about 18 degrees from up, so horizontal
// reads 0 and vertical 1.
float Snap(float value, glm::vec2 raw, bool horizontal) {
  if (value == 0.0f) return 0.0f;
  float angle = AngleFromUp(raw);
  // Within 22.5 degrees of an axis the other axis reads 0; diagonals read both.
  bool zero = horizontal ? (angle < 22.5f || angle > 157.5f) : (angle > 67.5f && angle < 112.5f);
  if (zero) return 0.0f;
  return value > 0.0f ? 1.0f : -1.0f;
}
}  // namespace

float Joystick::Horizontal() const { return snapX ? Snap(raw.x, raw, true) : raw.x; }
float Joystick::Vertical() const { return snapY ? Snap(raw.y, raw, false) : raw.y; }

float Input::GetAxis(std::string_view axis) const {
  auto it = axes_.find(axis);
  return it == axes_.end() ? 0.0f : it->second;
}

void Input::BeginFrame() {
  // The held sets, pointer and joystick are left alone and carry over.
  pressed_.clear();
  released_.clear();
  buttonsPressed_.clear();
  buttonsReleased_.clear();
  axes_.clear();
}

void Input::SetKey(KeyCode key, bool down) {
  if (key == KeyCode::Mouse1) SetButton(kFire2Button, down);
  if (down) {
    // A repeated down while held is no new press, and releasing a key that was not held records
    // nothing.
    if (held_.insert(key).second) pressed_.insert(key);
  } else if (held_.erase(key) > 0) {
    released_.insert(key);
  }
}

void Input::SetButton(std::string_view name, bool down) {
  std::string key(name);
  if (down) {
    if (buttonsHeld_.insert(key).second) buttonsPressed_.insert(key);
  } else if (buttonsHeld_.erase(key) > 0) {
    buttonsReleased_.insert(key);
  }
}

void Input::SetAxis(std::string_view axis, float value) { axes_[std::string(axis)] = value; }

void Input::SetNamed(std::string_view name, bool down) {
  if (auto key = ParseKeyCode(name)) {
    SetKey(*key, down);
  } else {
    SetButton(name, down);
  }
}

}  // namespace engine
