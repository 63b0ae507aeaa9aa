#pragma once
// The designers' graphics presets, each a named set of the nine detailed
// settings the options screen shows. Every enumeration's value is the index of
// its entry in the matching drop-down. The presets live in a JSON data file
// (assets/graphics/GraphicScriptable.json):
//
//   { "qualityLevels": [ { "QualityName": "Low", "m_Antialiasing": 0, ... }, ... ] }
//
// A field left out of an entry keeps the default below.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class AntialiasingEnum { Disabled = 0, m_2x = 1, m_4x = 2, m_8x = 3 };
enum class AnisotropicFilteringEnum { Disable = 0, Enable = 1, ForceEnable = 2 };
enum class TextureQualityEnum { EightRes = 0, QuarterRes = 1, HalfRes = 2, FullRes = 3 };
enum class BlendWeightsEnum { OneBone = 0, TwoBones = 1, FourBones = 2 };
enum class vSyncEnum { DontSync = 0, EveryVBank = 1, EverySecondVBank = 2 };
enum class ShadowResolutionEnum { Low = 0, Medium = 1, High = 2, VeryHigh = 3 };
enum class ShadowQualityEnum { Disable = 0, HardOnly = 1, All = 2 };
enum class ShadowProjectionEnum { CloseFit = 0, StableFit = 1 };
enum class ShadowCascadesEnum { NoCascades = 0, TwoCascades = 1, FourCascades = 2 };

struct QualityLevels {
  std::string QualityName;
  AntialiasingEnum m_Antialiasing = AntialiasingEnum::m_8x;
  AnisotropicFilteringEnum m_AnisotropicFiltering = AnisotropicFilteringEnum::ForceEnable;
  TextureQualityEnum m_TextureQuality = TextureQualityEnum::FullRes;
  BlendWeightsEnum m_BlendWeights = BlendWeightsEnum::FourBones;
  vSyncEnum m_VSync = vSyncEnum::DontSync;
  ShadowResolutionEnum m_ShadowResolution = ShadowResolutionEnum::VeryHigh;
  ShadowQualityEnum m_ShadowQuality = ShadowQualityEnum::All;
  ShadowProjectionEnum m_ShadowProjection = ShadowProjectionEnum::StableFit;
  ShadowCascadesEnum m_ShadowCascades = ShadowCascadesEnum::NoCascades;
  float m_ShadowDistance = 0.0f;
};

class GraphicScriptable {
 public:
  /// Where the shipped presets live, below the asset folder.
  static constexpr const char* kAssetPath = "graphics/GraphicScriptable.json";

  std::vector<QualityLevels> qualityLevels;

  /// The presets in `text`; nothing (and a log line naming `source`) when it is
  /// not such a list. An entry without a name, or with a value outside its
  /// enumeration, is skipped with a log line.
  static std::optional<GraphicScriptable> FromJson(std::string_view text, const std::string& source);
  static std::shared_ptr<const GraphicScriptable> Load(const std::filesystem::path& file);
};
