#pragma once
// The arms' breathing: a slow idle while the aim button ("Fire2") is held,
// otherwise the fuller breath.
#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"

class BreathAnim : public engine::Component {
 public:
  static constexpr const char* kAimButton = "Fire2";

  engine::Ref<engine::Animation> anim;
  std::string breathAnim = "Breath";
  std::string idleAnim = "BreathIdle";

  void Update() override;
};
