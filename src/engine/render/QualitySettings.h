#pragma once
// The engine's graphics quality: a named level and the detailed settings the
// options menu shows. Values outside their ranges are refused with a log line.
#include <string>
#include <vector>

namespace engine {

enum class AnisotropicFiltering { Disable = 0, Enable = 1, ForceEnable = 2 };
enum class ShadowResolution { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
enum class ShadowQuality { Disable = 0, HardOnly = 1, All = 2 };
enum class ShadowProjection { CloseFit = 0, StableFit = 1 };

class QualitySettings {
 public:
  QualitySettings();

  const std::vector<std::string>& names() const { return names_; }
  int GetQualityLevel() const { return level_; }
  /// A level outside the list of names is refused with a log line.
  void SetQualityLevel(int level);

  /// Multisample count: 0, 2, 4 or 8.
  int antiAliasing() const { return antiAliasing_; }
  void setAntiAliasing(int samples);
  AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::ForceEnable;
  /// Mip levels dropped from every texture: 0 (full size) .. 3 (an eighth).
  int masterTextureLimit() const { return masterTextureLimit_; }
  void setMasterTextureLimit(int dropped);
  /// Bones per vertex: 1, 2 or 4.
  int blendWeights() const { return blendWeights_; }
  void setBlendWeights(int bones);
  /// Vertical blanks to wait per frame: 0..2.
  int vSyncCount() const { return vSyncCount_; }
  void setVSyncCount(int count);
  ShadowResolution shadowResolution = ShadowResolution::VeryHigh;
  ShadowQuality shadows = ShadowQuality::All;
  ShadowProjection shadowProjection = ShadowProjection::StableFit;
  /// Shadow cascades: 0, 2 or 4.
  int shadowCascades() const { return shadowCascades_; }
  void setShadowCascades(int cascades);
  /// World units from the camera within which shadows are drawn (0 or more).
  float shadowDistance() const { return shadowDistance_; }
  void setShadowDistance(float distance);

 private:
  std::vector<std::string> names_;
  int level_ = 3;
  int antiAliasing_ = 0;
  int masterTextureLimit_ = 0;
  int blendWeights_ = 4;
  int vSyncCount_ = 0;
  int shadowCascades_ = 2;
  float shadowDistance_ = 50.0f;
};

}  // namespace engine
