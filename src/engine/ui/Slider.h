#pragma once
// A value between minValue and maxValue, set by code or by pressing and
// dragging along the slider from left (minimum) to right (maximum), or by the
// left and right keys while it is selected (a whole step, or a tenth of the range).
// It shows its value through two optional children it keeps in place: a fill
// that spans from the left end to the value and a handle that sits on it.
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Slider : public Selectable, public IDragHandler {
 public:
  UIEvent<float> onValueChanged;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  /// Values are rounded to whole numbers.
  bool wholeNumbers = false;
  /// Stretched from the slider's left end to the value, full height (its own offsets kept).
  Ref<RectTransform> fillRect;
  /// Anchored at the value, full height; its width is its own.
  Ref<RectTransform> handleRect;

  float value() const { return value_; }
  /// Clamped (and rounded for whole numbers); listeners hear a change.
  void setValue(float value);
  void SetValueWithoutNotify(float value);
  /// The value as a share of the range (0..1).
  float normalizedValue() const;
  void setNormalizedValue(float share);

  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnMove(MoveDirection direction) override;
  void Start() override;
  /// Puts the fill and the handle where the value is; the value's setters do it themselves.
  void UpdateVisuals();

 private:
  float KeyStep() const;
  float Fit(float value) const;
  bool Set(float value);
  void FollowPointer(Vector2 position);
  float value_ = 0.0f;
};

}  // namespace engine
