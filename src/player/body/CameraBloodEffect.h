#pragma once
// The pain overlay on the main camera: blood drawn over the camera's image,
// as strong as `bloodAmount` (0 shows none). The health manager sets the
// amount; this component hands it to the camera as a full-screen pass.
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Material;
}

class CameraBloodEffect : public engine::Component {
 public:
  static constexpr const char* kBloodTex = "_BloodTex";
  static constexpr const char* kBloodBump = "_BloodBump";
  static constexpr const char* kDistortion = "_Distortion";
  static constexpr const char* kBloodAmount = "_BloodAmount";

  /// Without a shader nothing extra is drawn.
  std::string bloodShader;
  std::string bloodTexture;
  /// Optional.
  std::string bloodNormalMap;
  float distortion = 1.0f;
  float bloodAmount = 0.0f;

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

  /// The pass drawn over the camera's image; null until there is a shader to build it from.
  const std::shared_ptr<engine::Material>& material() const { return material_; }

 private:
  void Attach(bool on);
  std::shared_ptr<engine::Material> material_;
};
