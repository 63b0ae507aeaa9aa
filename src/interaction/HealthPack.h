#pragma once
// A health bottle or first-aid kit used where it lies. Antidote bottles cure
// the drug and the poison; a bottle made later in the game may be drugged or
// poisoned, drawn before its first frame from the bottles drunk so far.
#include "engine/core/Component.h"
#include "interaction/BottleEffect.h"

class HealthPack : public engine::Component {
 public:
  static constexpr const char* kFullHealthHint = "您已经完全健康了.";
  static constexpr const char* kCuredHint = "你从所有的疾病中都被治愈了。";
  static constexpr const char* kNoIllnessHint = "你没有任何疾病。";
  static constexpr const char* kHealedHint = "你被治愈了 25 点生命值。";

  float healthToRestore = 25.0f;
  BottleEffect bottleEffect = BottleEffect::None;
  /// A bottle rather than a kit: it counts as drunk, and may be tainted.
  bool isHealthBottle = false;

  void Start() override;
  void UseObject();

  engine::MessageTable Messages() const override;

 private:
  void Restore(class PlayerController& player);
};
