#pragma once
// A glass pane that breaks once: the whole pane stops being drawn and its
// broken pieces (when the scene gives them) show instead, with the sound of
// breaking glass.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace kit {

class BreakableWindow : public engine::Component {
 public:
  /// Shown when the pane breaks; hidden until then. Optional.
  engine::Ref<engine::GameObject> brokenPieces;
  /// Played where the pane is when it breaks. Optional.
  engine::AudioClipPtr breakSound;
  float breakVolume = 1.0f;

  void breakWindow();
  bool isBroken() const { return broken_; }

  void Awake() override;
  engine::MessageTable Messages() const override;

 private:
  bool broken_ = false;
};

}  // namespace kit
