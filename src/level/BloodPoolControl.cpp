/*
 * Animates a blood material from values read off it at start. Each frame Update spreads the pool,
 * fades it if the spread is slow enough, and flattens its depth; Spread runs first because the
 * fade test uses the rate it has just lowered.
 */
#include "level/BloodPoolControl.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "level/BloodShader.h"

namespace {
/// `value` less `rate` × `dt`, and 0 once below `floor`.
float Decay(float value, float rate, float dt, float floor) {
  // Snapping to 0 makes the value settle: with a floor of 0.02, a result of 0.019 becomes 0 and
  // stays there.
  value -= rate * dt;
  return value < floor ? 0.0f : value;
}
}  // namespace

void BloodPoolControl::Start() {
  if (!rend) rend = GetComponent<engine::Renderer>();
  engine::Material* look = rend ? rend->material() : nullptr;
  if (!look) {
    engine::Log::Warning(name() + ": BloodPoolControl has no renderer with a material; the pool stays as it is");
    setEnabled(false);
    return;
  }
  // The material's own values are the starting point, replacing whatever these fields held.
  size = look->GetFloat(BloodShader::MeshScale);
  depth1 = look->GetFloat(BloodShader::Depth1);
  depth2 = look->GetFloat(BloodShader::Depth2);
  fadeAmount = look->GetFloat(BloodShader::Fade);
}

void BloodPoolControl::Update() {
  engine::Material* look = rend ? rend->material() : nullptr;
  if (!look) return;
  const float dt = time().deltaTime();
  Spread(*look, dt);
  // At the default rates, 4 falling by 0.1 a second, the fade begins after about 39 seconds.
  if (fadeAndDestory && spreadRate < kFadeBelow) Fade(*look, dt);
  LoseDepth(*look, dt);
}

void BloodPoolControl::Spread(engine::Material& look, float dt) {
  size += spreadRate * dt;
  look.SetFloat(BloodShader::MeshScale, size);
  spreadRate = Decay(spreadRate, spreadDecay, dt, kStopBelow);
}

void BloodPoolControl::Fade(engine::Material& look, float dt) {
  look.SetFloat(BloodShader::Fade, fadeAmount);
  // Added after the write, so the first fading frame still shows the starting amount. From 0 at
  // the default speed, the fade lasts 400 seconds.
  fadeAmount += fadeSpeed * dt;
  if (fadeAmount >= 1.0f) engine()->Destroy(gameObject());
}

void BloodPoolControl::LoseDepth(engine::Material& look, float dt) {
  DepthFXAmount = Decay(DepthFXAmount, DepthFXFadeRate, dt, kStopBelow);
  // Scales the stored starting depths rather than the material's current ones, which would
  // compound the loss every frame.
  look.SetFloat(BloodShader::Depth1, DepthFXAmount * depth1);
  look.SetFloat(BloodShader::Depth2, DepthFXAmount * depth2);
}
