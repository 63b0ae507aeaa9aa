#pragma once
// A pane that breaks by itself two seconds into the scene.
#include "engine/core/Component.h"
#include "kit/BreakableWindow.h"

class BreakSelf : public engine::Component {
 public:
  static constexpr float kBreakDelay = 2.0f;

  /// The kit's breakable window; found on the same object when the level leaves it empty.
  engine::Ref<kit::BreakableWindow> window;

  void Start() override;
  engine::MessageTable Messages() const override;
  void BreakWindow();
};
