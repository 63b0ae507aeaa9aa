#pragma once
// Scene set-up for the quality levels: above level 1 the post-processing stack
// is off; at level 4 the view and fog end close in, the listed materials take
// the fast diffuse shader and no light casts shadows; at any other level the
// view reaches further and the materials take the plain diffuse shader.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/PostProcessing.h"

class LowestQualitySettings : public engine::Component {
 public:
  static constexpr int kLowestLevel = 4;
  static constexpr float kLowestDistance = 20.0f;
  static constexpr float kDistance = 30.0f;

  std::vector<std::shared_ptr<engine::Material>> materials;
  std::string diffuseShader = "Diffuse";
  std::string diffuseFastShader = "Diffuse Fast";
  engine::Ref<engine::Camera> camFov;
  engine::Ref<engine::PostProcessingBehaviour> PPB;
  /// Every light of the scene, gathered before the first frame.
  std::vector<engine::Ref<engine::Light>> lights;
  /// True once the lowest set-up was chosen.
  bool lowestEnabled = false;

  void Start() override;

 private:
  void SetUp(float distance, const std::string& shader);
};
