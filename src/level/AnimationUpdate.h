#pragma once
// A tool for trying a figure's animations: a column of on-screen buttons, one
// per state of `animations`, each blending the animator into that state. While
// the left mouse button is held the animator's second layer (the upper body's
// pose) weighs fully, and once it is let go the weight eases back to nothing.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/ui/Button.h"

class AnimationUpdate : public engine::Component {
 public:
  /// Seconds of each blend between states.
  static constexpr float kCrossFadeSeconds = 0.25f;
  /// The layer `current` weighs.
  static constexpr int kPoseLayer = 1;
  /// Button size and spacing on the screen (reference pixels).
  static constexpr float kButtonWidth = 200.0f, kButtonHeight = 36.0f, kButtonGap = 6.0f;

  /// States of the animator, one button each, top down.
  std::vector<std::string> animations;
  /// Found on the same object when the level leaves it empty.
  engine::Ref<engine::Animator> animator;
  /// Share of the way to 0 the weight moves each frame, 0..1.
  float delayWeight = 0.1f;
  /// The pose layer's weight now, 0..1.
  float current = 0.0f;
  /// The buttons, in the order of `animations`.
  std::vector<engine::Ref<engine::Button>> buttons;

  void Start() override;
  void Update() override;

 private:
  void BuildButtons();
};
