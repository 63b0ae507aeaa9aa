/*
 * Keeps one value within its range and mirrors it in the fill and handle anchors. Pointer, keys
 * and code all end in Set, which fits the value, stores it and moves the visuals; setValue adds
 * the notification when Set reports a change.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::Fit(float value) const {
  // The bounds are sorted first, so clamping still works when minValue is the larger one.
  const float low = std::min(minValue, maxValue);
  const float high = std::max(minValue, maxValue);
  const float clamped = Mathf::Clamp(value, low, high);
  return wholeNumbers ? Mathf::Round(clamped) : clamped;
}

bool Slider::Set(float value) {
  const float fitted = Fit(value);
  // Compared after fitting, so pushing further against an end of the range notifies nobody.
  if (fitted == value_) return false;
  value_ = fitted;
  UpdateVisuals();
  return true;
}

void Slider::Start() {
  Selectable::Start();
  // Set skips the visuals when the value is unchanged, so the starting value has to be shown here.
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float share = normalizedValue();
  if (fillRect) {
    fillRect->anchorMin = {0.0f, 0.0f};
    fillRect->anchorMax = {share, 1.0f};
  }
  if (handleRect) {
    handleRect->anchorMin = {share, 0.0f};
    handleRect->anchorMax = {share, 1.0f};
  }
}

void Slider::setValue(float value) {
  if (Set(value)) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) { Set(value); }

float Slider::normalizedValue() const {
  return maxValue == minValue ? 0.0f : Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::setNormalizedValue(float share) { setValue(Mathf::Lerp(minValue, maxValue, share)); }

void Slider::FollowPointer(Vector2 position) {
  const RectTransform* rect = GetComponent<RectTransform>();
  if (!rect || !IsInteractable()) return;
  const Rect area = rect->screenRect();
  if (area.width <= 0.0f) return;
  // For a slider at x 100 and 200 wide, a pointer at 150 gives 0.25. Beyond the ends, Fit clamps
  // the resulting value.
  setNormalizedValue((position.x - area.x) / area.width);
}

void Slider::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  FollowPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) { FollowPointer(data.position); }

float Slider::KeyStep() const { return wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f; }

void Slider::OnMove(MoveDirection direction) {
  if (!IsInteractable()) return;
  if (direction == MoveDirection::Left) {
    setValue(value_ - KeyStep());
  } else if (direction == MoveDirection::Right) {
    setValue(value_ + KeyStep());
  } else {
    Selectable::OnMove(direction);
  }
}

}  // namespace engine
