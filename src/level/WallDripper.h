#pragma once
// A run of blood down a wall: it creeps down, quickly at first and slowing
// to a stop, then dries, fades and is gone with the object it hangs on. Its
// look is its material's (the blood shader's properties).
//
// `dripSpeed` is degrees of the run's arc per frame; the other rates are per second.
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

class WallDripper : public engine::Component {
 public:
  /// The run stops at the top of its arc.
  static constexpr float kFullArc = 90.0f;
  /// The run's speed is its setting give or take this much.
  static constexpr float kDripSpeedSpread = 0.01f;
  /// Past this much drying the blood starts to fade.
  static constexpr float kFadeAfterDrying = 0.2f;

  engine::Ref<engine::Renderer> rend;
  float bloodDryAmount = 0.0f;
  float autoDrySpeed = 0.1f;
  float dripSpeed = 1.0f;
  float yOffsetStartValue = -1.0f;
  float yOffsetEndValue = -0.05f;
  float fadeSpeed = 0.01f;
  /// The run has stopped and dries.
  bool makeBloodDry = false;
  /// Degrees, 0..90.
  float speedArc = 0.0f;
  float fadeAmount = 0.0f;

  void Start() override;
  void Update() override;

 private:
  void Run(engine::Material& look);
  void Dry(engine::Material& look, float dt);
};
