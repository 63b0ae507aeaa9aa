#pragma once
// Her lines as the designers wrote them (assets/voice/KuruneVoices.json): named
// tables of lines and a few single lines, each with its Chinese subtitle, its
// English translation and its clip (a name and a length). The English texts are
// gathered into one dialogue list in reading order; each line's
// `translationMap` is its place in that list.
//
//   { "tables": { "voices": [ { "voiceline": "...", "english": "...",
//                               "clip": "kurune_voice_00", "length": 2.4,
//                               "indexBack": -1, "linkedVoice": -1 }, ... ], ... },
//     "lines":  { "fullLaugh": { ... }, "notAllow": { ... } } }
//
// A bad line refuses the whole file: skipping it would shift every later index,
// and the code picks some lines by their index.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "yandere/ai/LipSyncVoice.h"

class VoiceTable {
 public:
  static constexpr const char* kAssetPath = "voice/KuruneVoices.json";

  std::map<std::string, std::vector<LipSyncVoice>, std::less<>> tables;
  std::map<std::string, LipSyncVoice, std::less<>> lines;
  /// The English texts, indexed by the lines' `translationMap`.
  std::vector<std::string> english;

  /// The table named `name`; empty when there is none.
  const std::vector<LipSyncVoice>& Table(std::string_view name) const;
  /// The single line named `name`; an empty line when there is none.
  LipSyncVoice Line(std::string_view name) const;

  static std::optional<VoiceTable> FromJson(std::string_view text, const std::string& source);
  static std::optional<VoiceTable> Load(const std::filesystem::path& file);
};
