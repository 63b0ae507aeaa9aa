/*
 * Guards the quality values behind range checks. A refused value is logged and the previous one
 * stays in force, so callers that need to know must read the setting back.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/Log.h"

namespace engine {

namespace {
// Returns true only for a listed value: antiAliasing 3 is not in {0, 2, 4, 8}, so it is logged and
// the setter skips its assignment.
bool Accept(std::string_view setting, int value, std::initializer_list<int> allowed) {
  if (std::find(allowed.begin(), allowed.end(), value) != allowed.end()) return true;
  Log::Error("QualitySettings: refused " + std::string(setting) + " = " + std::to_string(value));
  return false;
}
}  // namespace

QualitySettings::QualitySettings() : names_{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"} {}

// Changes the level index alone; the detailed settings keep their values. With six names, 0 to 5
// are accepted.
void QualitySettings::SetQualityLevel(int level) {
  if (level < 0 || level >= static_cast<int>(names_.size())) {
    Log::Error("QualitySettings: refused quality level " + std::to_string(level));
    return;
  }
  level_ = level;
}

void QualitySettings::setAntiAliasing(int samples) {
  if (Accept("antiAliasing", samples, {0, 2, 4, 8})) antiAliasing_ = samples;
}

void QualitySettings::setMasterTextureLimit(int dropped) {
  if (Accept("masterTextureLimit", dropped, {0, 1, 2, 3})) masterTextureLimit_ = dropped;
}

void QualitySettings::setBlendWeights(int bones) {
  if (Accept("blendWeights", bones, {1, 2, 4})) blendWeights_ = bones;
}

void QualitySettings::setVSyncCount(int count) {
  if (Accept("vSyncCount", count, {0, 1, 2})) vSyncCount_ = count;
}

void QualitySettings::setShadowCascades(int cascades) {
  if (Accept("shadowCascades", cascades, {0, 2, 4})) shadowCascades_ = cascades;
}

void QualitySettings::setShadowDistance(float distance) {
  // The negated comparison also refuses NaN, which a plain distance < 0 test would let through.
  if (!(distance >= 0.0f)) {
    Log::Error("QualitySettings: refused shadowDistance = " + std::to_string(distance));
    return;
  }
  shadowDistance_ = distance;
}

}  // namespace engine
