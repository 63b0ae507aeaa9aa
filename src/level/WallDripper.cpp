/*
 * Drives the blood material through two phases. Run moves it down until speedArc reaches 90
 * degrees and sets makeBloodDry; from the next frame Dry raises the drying, then the fade, and
 * finally destroys the object.
 */
#include "level/WallDripper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "level/BloodShader.h"

void WallDripper::Start() {
  if (!rend) rend = GetComponent<engine::Renderer>();
  if (!rend || !rend->material()) {
    engine::Log::Warning(name() + ": WallDripper has no renderer with a material; the drip stays as it is");
    // Disabling the component stops Update from running without a material.
    setEnabled(false);
    return;
  }
  dripSpeed = engine::Random::Range(dripSpeed - kDripSpeedSpread, dripSpeed + kDripSpeedSpread);
}

void WallDripper::Update() {
  engine::Material* look = rend ? rend->material() : nullptr;
  if (!look) return;
  if (speedArc < kFullArc) speedArc = std::min(speedArc + dripSpeed, kFullArc);
  if (!makeBloodDry) Run(*look);
  else Dry(*look, time().deltaTime());
}

void WallDripper::Run(engine::Material& look) {
  // The sine gives the slowing: at 30 degrees the run is already halfway, at offset -0.525 with
  // the default ends.
  const float along = std::sin(speedArc * engine::Mathf::Deg2Rad);
  look.SetFloat(BloodShader::YOffset, engine::Mathf::Lerp(yOffsetStartValue, yOffsetEndValue, along));
  if (speedArc >= kFullArc) makeBloodDry = true;
}

void WallDripper::Dry(engine::Material& look, float dt) {
  bloodDryAmount = engine::Mathf::Clamp01(bloodDryAmount + autoDrySpeed * dt);
  look.SetFloat(BloodShader::BloodDrying, bloodDryAmount);
  // At the default 0.1 per second, fading starts after about two seconds.
  if (bloodDryAmount <= kFadeAfterDrying) return;
  look.SetFloat(BloodShader::Fade, fadeAmount);
  fadeAmount += fadeSpeed * dt;
  if (fadeAmount < 1.0f) return;
  // The drip hangs on the object it runs down; a drip placed on its own goes by itself.
  engine::Transform* holder = transform()->parent();
  engine()->Destroy(holder ? holder->gameObject() : gameObject());
}
