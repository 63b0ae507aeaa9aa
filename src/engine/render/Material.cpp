/*
 * Reads and writes a material's named properties, held in three maps, one for each value type.
 * Setters insert or overwrite, while getters fall back to a default and leave the maps unchanged.
 */
#include "engine/render/Material.h"

namespace engine {

namespace {
// The maps compare with std::less<>, so find takes the string_view without building a std::string.
// Returning by value keeps a temporary fallback from dangling.
template <class Map, class T>
T Lookup(const Map& map, std::string_view key, T fallback) {
  auto it = map.find(key);
  return it == map.end() ? fallback : it->second;
}
}  // namespace

Color Material::GetColor(std::string_view property) const {
  const Color fallback = property == MaterialProperty::Color ? Color::white() : Color::black();
  return Lookup(colors_, property, fallback);
}

void Material::SetColor(std::string_view property, const Color& value) { colors_[std::string(property)] = value; }

float Material::GetFloat(std::string_view property) const { return Lookup(floats_, property, 0.0f); }

void Material::SetFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }

std::string Material::GetTexture(std::string_view property) const {
  return Lookup(textures_, property, std::string());
}

void Material::SetTexture(std::string_view property, std::string textureName) {
  textures_[std::string(property)] = std::move(textureName);
}

// The same name may sit in several maps, so true does not tell which getter will find it.
bool Material::HasProperty(std::string_view property) const {
  return colors_.contains(property) || floats_.contains(property) || textures_.contains(property);
}

}  // namespace engine
