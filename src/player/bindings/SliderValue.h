#pragma once
// A slider that moves in hundredths: every frame its value is rounded to two
// decimals (ties to even), shown in its label, and put back on the slider.
#include "engine/core/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class SliderValue : public engine::Component {
 public:
  engine::Ref<engine::Text> ValueText;
  float value = 0.0f;

  /// `raw` rounded to two decimals, a tie going to the even hundredth.
  static float Rounded(float raw);

  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::Slider> slider_;
};
