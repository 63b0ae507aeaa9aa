#pragma once
// A glass pane that breaks once: the whole pane stops being drawn and its
// broken pieces (when the scene gives them) show instead.
#include "engine/core/Component.h"

namespace kit {

class BreakableWindow : public engine::Component {
 public:
  /// Shown when the pane breaks; hidden until then. Optional.
  engine::Ref<engine::GameObject> brokenPieces;

  void breakWindow();
  bool isBroken() const { return broken_; }

  void Awake() override;
  engine::MessageTable Messages() const override;

 private:
  bool broken_ = false;
};

}  // namespace kit
