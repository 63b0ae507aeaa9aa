#pragma once
// Swaps her materials: the plain set at the lowest quality level, and the
// bloody set after a neck stab. The first body renderer carries four slots
// (0 and 3 skin, 2 clothes), the other two one each; the knives one each.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

class YandereGraphicQualityManager : public engine::Component {
 public:
  /// The quality level at which she wears the plain materials.
  static constexpr int kLowQualityLevel = 4;

  /// Her body and two more parts.
  std::vector<engine::Ref<engine::Renderer>> meshToChangeMat;
  /// Her two knives.
  std::vector<engine::Ref<engine::Renderer>> knifeMesh;
  std::vector<std::shared_ptr<engine::Material>> normalMaterials;
  /// Skin, second part, clothes, knife.
  std::vector<std::shared_ptr<engine::Material>> lowerMaterials;
  /// Skin, second part, clothes.
  std::vector<std::shared_ptr<engine::Material>> bloodMaterials;

  void Start() override;

  void PutLowQuality();
  void PutBloodMaterials();

 private:
  /// The body pattern: first renderer slots 0 and 3 take `set[0]`, slot 2 `set[2]`;
  /// the second and third renderers' first slot `set[1]` and `set[2]`.
  bool DressBody(const std::vector<std::shared_ptr<engine::Material>>& set, const char* setName);
};
