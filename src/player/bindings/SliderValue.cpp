/*
 * Rounds the slider's value each frame and writes it back, so the label, the value field and the
 * slider agree.
 */
#include "player/bindings/SliderValue.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

float SliderValue::Rounded(float raw) {
  // The default rounding mode sends ties to even: 0.125 -> 0.12.
  return static_cast<float>(std::nearbyint(static_cast<double>(raw) * 100.0) / 100.0);
}

void SliderValue::Awake() {
  slider_ = GetComponent<engine::Slider>();
  if (!slider_) engine::Log::Error(name() + ": SliderValue sits on an object without a slider");
}

void SliderValue::Update() {
  if (!slider_) return;
  value = Rounded(slider_->value());
  if (ValueText) {
    char text[32];
    // std::to_chars adds no terminator, so the returned end pointer marks where the label's text
    // stops.
    ValueText->text.assign(text, std::to_chars(text, text + sizeof text, value).ptr);
  }
  slider_->setValue(value);
}
