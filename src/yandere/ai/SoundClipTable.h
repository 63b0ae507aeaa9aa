#pragma once
// Named lists of clips read from a data file: what the sound director and the
// voice tables play. Every clip is a name and a length (seconds); a clip whose
// sound file the desktop front end has not loaded plays as a timed clip of that
// length, so lip-sync, subtitles and the music timing behave the same with or
// without sound.
//
//   { "clips": { "fear": { "clip": "sting_fear", "length": 2.5 },
//                "stabbingSound": [ { "clip": "stab_1", "length": 0.6 }, ... ] } }
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"

/// A { "clip": name, "length": seconds > 0 } object as a timed clip; null (and a
/// log line naming `where`) when it is not one.
engine::AudioClipPtr ReadTimedClip(const nlohmann::json& entry, const std::string& where);

class SoundClipTable {
 public:
  static constexpr const char* kAssetPath = "audio/SoundManager.json";

  /// Single clips are lists of one.
  std::map<std::string, std::vector<engine::AudioClipPtr>, std::less<>> clips;

  /// The list named `name`; empty when there is none.
  const std::vector<engine::AudioClipPtr>& List(std::string_view name) const;
  /// The first clip named `name`; null when there is none.
  engine::AudioClipPtr Single(std::string_view name) const;

  /// The table in `text`; nothing (and a log line naming `source`) when any entry is bad.
  static std::optional<SoundClipTable> FromJson(std::string_view text, const std::string& source);
  static std::optional<SoundClipTable> Load(const std::filesystem::path& file);
};
