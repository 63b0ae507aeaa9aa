#pragma once
// A pool of blood on the floor: it spreads fast, slows down, loses its depth
// and, once it has nearly stopped spreading, fades away and is gone. Its
// look is its material's (the blood shader's properties).
//
// Rates are per second; the fade runs 0 (solid) to 1 (gone).
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

class BloodPoolControl : public engine::Component {
 public:
  /// Below this the spreading stops; below `kFadeBelow` the pool starts fading.
  static constexpr float kStopBelow = 0.02f;
  static constexpr float kFadeBelow = 0.1f;

  engine::Ref<engine::Renderer> rend;
  float size = 0.0f;
  float spreadRate = 4.0f;
  float spreadDecay = 0.1f;
  bool fadeAndDestory = true;
  float fadeSpeed = 0.0025f;
  float fadeAmount = 0.0f;
  float depth1 = 0.0f, depth2 = 0.0f;
  float DepthFXAmount = 1.0f;
  float DepthFXFadeRate = 0.01f;

  void Start() override;
  void Update() override;

 private:
  void Spread(engine::Material& look, float dt);
  void Fade(engine::Material& look, float dt);
  void LoseDepth(engine::Material& look, float dt);
};
