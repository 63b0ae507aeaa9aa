#pragma once
// A material is a shader name and named properties ("_Color", "_MainTex",
// "_EmissionColor", "_SelfLitIntensity", "_BloodAmount" ...). Textures are kept
// by name; the front end resolves them from the asset folder.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

namespace MaterialProperty {
inline constexpr std::string_view Color = "_Color";
inline constexpr std::string_view MainTex = "_MainTex";
inline constexpr std::string_view EmissionColor = "_EmissionColor";
/// A flame's or a glow's own colour: it shines as its colour times its alpha, so fading the alpha fades the glow.
inline constexpr std::string_view TintColor = "_TintColor";
}  // namespace MaterialProperty

class Material {
 public:
  explicit Material(std::string name = "Material", std::string shader = "Standard")
      : name_(std::move(name)), shader_(std::move(shader)) {}

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& shader() const { return shader_; }
  void setShader(std::string shader) { shader_ = std::move(shader); }

  /// Missing colours read as white for "_Color" (the usual tint) and black otherwise.
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, const Color& value);
  /// Missing floats read as 0.
  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  /// The texture's asset name; empty when none.
  std::string GetTexture(std::string_view property) const;
  void SetTexture(std::string_view property, std::string textureName);
  bool HasProperty(std::string_view property) const;

  Color color() const { return GetColor(MaterialProperty::Color); }
  void setColor(const Color& value) { SetColor(MaterialProperty::Color, value); }
  std::string mainTexture() const { return GetTexture(MaterialProperty::MainTex); }
  void setMainTexture(std::string name) { SetTexture(MaterialProperty::MainTex, std::move(name)); }

  const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
  const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
  const std::map<std::string, std::string, std::less<>>& textures() const { return textures_; }

 private:
  std::string name_;
  std::string shader_;
  std::map<std::string, Color, std::less<>> colors_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, std::string, std::less<>> textures_;
};

}  // namespace engine
