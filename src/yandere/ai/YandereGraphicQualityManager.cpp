/*
 * Puts sets of shared materials on her body and knife renderers. Start applies the low set only
 * when the render quality level equals kLowQualityLevel, while the blood set waits for a call to
 * PutBloodMaterials. Both go through DressBody, which logs and refuses an incomplete set.
 */
#include "yandere/ai/YandereGraphicQualityManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderWorld.h"

void YandereGraphicQualityManager::Start() {
  if (engine()->System<engine::RenderWorld>().quality.GetQualityLevel() == kLowQualityLevel) PutLowQuality();
}

bool YandereGraphicQualityManager::DressBody(const std::vector<std::shared_ptr<engine::Material>>& set,
                                             const char* setName) {
  if (set.size() < 3 || meshToChangeMat.size() < 3) {
    engine::Log::Error(name() + ": " + setName + " needs 3 materials and meshToChangeMat 3 renderers (they have " +
                       std::to_string(set.size()) + " and " + std::to_string(meshToChangeMat.size()) + ")");
    return false;
  }
  engine::Renderer* body = meshToChangeMat[0].get();
  engine::Renderer* second = meshToChangeMat[1].get();
  engine::Renderer* third = meshToChangeMat[2].get();
  // All three renderers are checked before the first slot changes, so a lost one never leaves her
  // half dressed.
  if (!body || !second || !third) {
    engine::Log::Error(name() + ": a renderer of meshToChangeMat is gone; " + setName + " is not put on");
    return false;
  }
  // Slot 1 is not touched and keeps the material it has.
  body->setSharedMaterial(0, set[0]);
  body->setSharedMaterial(3, set[0]);
  body->setSharedMaterial(2, set[2]);
  second->setSharedMaterial(0, set[1]);
  third->setSharedMaterial(0, set[2]);
  return true;
}

void YandereGraphicQualityManager::PutLowQuality() {
  if (!DressBody(lowerMaterials, "lowerMaterials")) return;
  // The body is already dressed here: a set of exactly 3 changes her body and leaves the knives
  // alone.
  if (lowerMaterials.size() < 4) {
    engine::Log::Error(name() + ": lowerMaterials has no knife material (entry 3); the knives keep theirs");
    return;
  }
  for (const auto& knife : knifeMesh) {
    // One lost knife is logged and the loop goes on to the next.
    if (engine::Renderer* renderer = knife.get())
      renderer->setSharedMaterial(0, lowerMaterials[3]);
    else
      engine::Log::Error(name() + ": a renderer of knifeMesh is gone");
  }
}

void YandereGraphicQualityManager::PutBloodMaterials() { DressBody(bloodMaterials, "bloodMaterials"); }
