/*
 * Builds the list of graphics presets from a JSON file. Load reads the file and hands its text to
 * FromJson, which has ReadPreset check each entry of "qualityLevels". A fault in the file as a
 * whole gives no list, while a fault in one preset drops only that preset; both are logged with
 * the source's name.
 */
#include "player/bindings/GraphicScriptable.h"

#include <nlohmann/json.hpp>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace {

void Refuse(const std::string& source, const std::string& why) {
  engine::Log::Error("Options Error: " + source + " is not a list of graphics presets: " + why);
}

// Reads `key` of `entry` into `field` when present; false when it is no entry
// of the enumeration (0 .. last).
template <class Enum>
bool ReadEnum(const nlohmann::json& entry, const char* key, int last, Enum& field) {
  // A missing key is no fault: the field keeps the default it was built with.
  const auto value = entry.find(key);
  if (value == entry.end()) return true;
  // The type is tested before the value is read. With last at 2, the values 0 to 2 pass, while -1,
  // 3 and 2.0 are refused, the last because it is not an integer in JSON.
  if (!value->is_number_integer() || value->get<int>() < 0 || value->get<int>() > last) return false;
  field = static_cast<Enum>(value->get<int>());
  return true;
}

std::optional<QualityLevels> ReadPreset(const nlohmann::json& entry) {
  // contains() must come before the lookup, since operator[] on a const object requires the key to
  // exist.
  if (!entry.is_object() || !entry.contains("QualityName") || !entry["QualityName"].is_string()) return std::nullopt;
  QualityLevels preset;
  preset.QualityName = entry["QualityName"].get<std::string>();
  // Each number is the highest value accepted for its enumeration and has to grow with it; the
  // chain stops at the first bad value.
  const bool valid = ReadEnum(entry, "m_Antialiasing", 3, preset.m_Antialiasing) &&
                     ReadEnum(entry, "m_AnisotropicFiltering", 2, preset.m_AnisotropicFiltering) &&
                     ReadEnum(entry, "m_TextureQuality", 3, preset.m_TextureQuality) &&
                     ReadEnum(entry, "m_BlendWeights", 2, preset.m_BlendWeights) &&
                     ReadEnum(entry, "m_VSync", 2, preset.m_VSync) &&
                     ReadEnum(entry, "m_ShadowResolution", 3, preset.m_ShadowResolution) &&
                     ReadEnum(entry, "m_ShadowQuality", 2, preset.m_ShadowQuality) &&
                     ReadEnum(entry, "m_ShadowProjection", 1, preset.m_ShadowProjection) &&
                     ReadEnum(entry, "m_ShadowCascades", 2, preset.m_ShadowCascades);
  if (!valid) return std::nullopt;
  const auto distance = entry.find("m_ShadowDistance");
  if (distance != entry.end()) {
    if (!distance->is_number() || distance->get<float>() < 0.0f) return std::nullopt;
    preset.m_ShadowDistance = distance->get<float>();
  }
  return preset;
}

}  // namespace

std::optional<GraphicScriptable> GraphicScriptable::FromJson(std::string_view text, const std::string& source) {
  // The false turns exceptions off, so broken text comes back as a discarded value, which the next
  // line tests.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    Refuse(source, "the text is not a JSON object");
    return std::nullopt;
  }
  const auto entries = json.find("qualityLevels");
  if (entries == json.end() || !entries->is_array()) {
    Refuse(source, "\"qualityLevels\" is missing or not a list");
    return std::nullopt;
  }
  GraphicScriptable presets;
  for (std::size_t i = 0; i < entries->size(); ++i) {
    // A skipped preset leaves no gap: if entry 1 of three is bad, entry 2 ends up at index 1. The
    // log gives the position in the file, not in the list.
    if (std::optional<QualityLevels> preset = ReadPreset((*entries)[i])) {
      presets.qualityLevels.push_back(std::move(*preset));
    } else {
      engine::Log::Error("Options Error: " + source + ": preset " + std::to_string(i) +
                         " has no \"QualityName\" or a value out of its range; it was skipped");
    }
  }
  // An empty list, or one whose presets were all skipped, still counts as success and returns no
  // presets.
  return presets;
}

std::shared_ptr<const GraphicScriptable> GraphicScriptable::Load(const std::filesystem::path& file) {
  const std::optional<std::string> text = engine::ReadFile(file);
  if (!text) {
    engine::Log::Error("Options Error: cannot read the graphics presets " + file.string());
    return nullptr;
  }
  std::optional<GraphicScriptable> presets = FromJson(*text, file.string());
  // FromJson has already logged the reason, so nothing is added here.
  if (!presets) return nullptr;
  return std::make_shared<const GraphicScriptable>(std::move(*presets));
}
