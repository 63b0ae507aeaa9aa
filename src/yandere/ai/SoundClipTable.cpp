/*
 * Reads named clip lists from JSON and looks them up by name. Load reads the file and passes its
 * text to FromJson, which has ReadTimedClip turn each entry into a silent clip of the stated
 * length. Loading is all or nothing, while a lookup of an unknown name is harmless and gives an
 * empty list or null.
 */
#include "yandere/ai/SoundClipTable.h"

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

using json = nlohmann::json;

engine::AudioClipPtr ReadTimedClip(const json& entry, const std::string& where) {
  if (!entry.is_object() || !entry.contains("clip") || !entry["clip"].is_string() || entry["clip"].get<std::string>().empty()) {
    engine::Log::Error(where + ": needs a \"clip\" name");
    return nullptr;
  }
  if (!entry.contains("length") || !entry["length"].is_number() || !(entry["length"].get<float>() > 0.0f)) {
    engine::Log::Error(where + ": needs a \"length\" in seconds above 0");
    return nullptr;
  }
  return engine::AudioClip::Silent(entry["clip"].get<std::string>(), entry["length"].get<float>());
}

const std::vector<engine::AudioClipPtr>& SoundClipTable::List(std::string_view name) const {
  // List returns a reference, so the answer for a missing name must outlive the call; one shared
  // empty list serves them all.
  static const std::vector<engine::AudioClipPtr> kNone;
  auto found = clips.find(name);
  return found == clips.end() ? kNone : found->second;
}

engine::AudioClipPtr SoundClipTable::Single(std::string_view name) const {
  const auto& list = List(name);
  return list.empty() ? nullptr : list.front();
}

std::optional<SoundClipTable> SoundClipTable::FromJson(std::string_view text, const std::string& source) {
  // With exceptions switched off, malformed text comes back as a discarded value and is reported
  // below with the other wrong shapes.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("clips") || !root["clips"].is_object()) {
    engine::Log::Error(source + ": not a clip table (an object with a \"clips\" object)");
    return std::nullopt;
  }
  SoundClipTable table;
  for (const auto& [name, value] : root["clips"].items()) {
    const std::string where = source + " clip " + name;
    std::vector<engine::AudioClipPtr> list;
    const bool many = value.is_array();
    // A bare object is read as a list of one, while an empty array runs no rounds and is stored as
    // an empty list under its name.
    for (size_t i = 0; i < (many ? value.size() : 1); ++i) {
      engine::AudioClipPtr clip = ReadTimedClip(many ? value[i] : value, many ? where + "[" + std::to_string(i) + "]" : where);
      if (!clip) return std::nullopt;
      list.push_back(std::move(clip));
    }
    table.clips.emplace(name, std::move(list));
  }
  return table;
}

std::optional<SoundClipTable> SoundClipTable::Load(const std::filesystem::path& file) {
  std::optional<std::string> text = engine::ReadFile(file);
  if (!text) {
    engine::Log::Error("Clip table " + file.string() + " cannot be read");
    return std::nullopt;
  }
  return FromJson(*text, file.string());
}
