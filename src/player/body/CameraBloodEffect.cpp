/*
 * Builds the blood material on the first late update that has a shader, refreshes its inputs on
 * later ones, and keeps it in the camera's pass list until the component is disabled.
 */
#include "player/body/CameraBloodEffect.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"

using namespace engine;

void CameraBloodEffect::Awake() {
  if (!GetComponent<Camera>()) Log::Warning(name() + ": CameraBloodEffect is not on a camera; it draws nothing");
}

void CameraBloodEffect::LateUpdate() {
  if (bloodShader.empty()) return;
  if (!material_) material_ = std::make_shared<Material>("CameraBlood", bloodShader);
  material_->SetTexture(kBloodTex, bloodTexture);
  if (!bloodNormalMap.empty()) material_->SetTexture(kBloodBump, bloodNormalMap);
  material_->SetFloat(kDistortion, distortion);
  material_->SetFloat(kBloodAmount, bloodAmount);
  Attach(true);
}

// The material itself is kept, so the next LateUpdate puts the same pass back.
void CameraBloodEffect::OnDisable() { Attach(false); }

void CameraBloodEffect::Attach(bool on) {
  auto* camera = GetComponent<Camera>();
  if (!camera || !material_) return;
  auto& passes = camera->screenPasses;
  // LateUpdate attaches again on each run; finding the existing entry stops the pass from stacking
  // up.
  const auto at = std::find(passes.begin(), passes.end(), material_);
  if (on && at == passes.end()) passes.push_back(material_);
  if (!on && at != passes.end()) passes.erase(at);
}
