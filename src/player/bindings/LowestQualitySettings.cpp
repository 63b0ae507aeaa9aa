/*
 * Adjusts the scene once, at start, to the engine's quality level. Both branches share SetUp for
 * distances and shaders, and the lowest one then also goes through the gathered lights.
 */
#include "player/bindings/LowestQualitySettings.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderWorld.h"

void LowestQualitySettings::Start() {
  lights.clear();
  for (engine::Light* light : engine()->FindObjectsOfType<engine::Light>()) lights.emplace_back(light);
  const int level = engine()->System<engine::RenderWorld>().quality.GetQualityLevel();
  // This test is separate from the lowest one: level 3 loses post-processing but keeps the 30 unit
  // view, while level 4 gets both reductions.
  if (level > 1 && PPB) PPB->setEnabled(false);
  lowestEnabled = level == kLowestLevel;
  if (!lowestEnabled) {
    SetUp(kDistance, diffuseShader);
    return;
  }
  SetUp(kLowestDistance, diffuseFastShader);
  for (const engine::Ref<engine::Light>& light : lights) {
    if (light) light->shadows = engine::LightShadows::None;
  }
}

void LowestQualitySettings::SetUp(float distance, const std::string& shader) {
  if (camFov) camFov->farClipPlane = distance;
  engine()->System<engine::RenderWorld>().fog.endDistance = distance;
  for (const std::shared_ptr<engine::Material>& material : materials) {
    if (material) material->setShader(shader);
  }
}
