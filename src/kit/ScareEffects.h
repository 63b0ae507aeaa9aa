#pragma once
// A fright: for some seconds the view shakes, strongest at the start and
// calming to nothing, and a scare sound plays at its start. Sits on its own holder between the look pivot and the
// camera, so the shake never fights the player's look.
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace kit {

class ScareEffects : public engine::Component {
 public:
  /// Largest offset of the shake, in world units.
  float shakeAmount = 0.04f;
  /// Played at the holder when a fright starts. Optional.
  engine::AudioClipPtr scareSound;
  float scareVolume = 1.0f;

  /// Starts (or lengthens) a fright of `seconds`.
  void Scare(float seconds);
  bool isScared() const { return remaining_ > 0.0f; }
  /// 1 at the start of a fright, falling to 0 at its end.
  float scareLevel() const { return duration_ > 0.0f ? remaining_ / duration_ : 0.0f; }

  void Update() override;
  void OnDisable() override;

 private:
  void Settle();
  float duration_ = 0.0f;
  float remaining_ = 0.0f;
  engine::Vector3 restPosition_{0.0f, 0.0f, 0.0f};
};

}  // namespace kit
