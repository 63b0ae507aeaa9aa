/*
 * Turns the JSON text of her voice lines into tables and single lines she can look up by name.
 * Load reads the file and hands its text to FromJson, which calls ReadLine for each entry and lets
 * the English texts pile up in one shared list. The first entry that fails ends the read with no
 * table at all, so a caller gets a complete VoiceTable or none.
 */
#include "yandere/ai/VoiceTable.h"

#include <nlohmann/json.hpp>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "yandere/ai/SoundClipTable.h"

using json = nlohmann::json;

namespace {

/// One line, or nothing (logged) when its text or clip is missing or a field has the wrong type.
std::optional<LipSyncVoice> ReadLine(const json& entry, const std::string& where, std::vector<std::string>& english) {
  // The key is tested first because operator[] on a const json object must not be given a missing
  // key.
  if (!entry.is_object() || !entry.contains("voiceline") || !entry["voiceline"].is_string()) {
    engine::Log::Error(where + ": needs a \"voiceline\" text");
    return std::nullopt;
  }
  LipSyncVoice line;
  line.clip = ReadTimedClip(entry, where);
  if (!line.clip) return std::nullopt;
  // The defaults stand in only for absent keys; a key that is present with the wrong type throws,
  // and the catch below refuses the line.
  try {
    line.voiceline = entry["voiceline"].get<std::string>();
    line.indexBack = entry.value("indexBack", -1);
    line.linkedVoice = entry.value("linkedVoice", -1);
    line.waitingTimeAfterNext = entry.value("waitingTimeAfterNext", 0.0f);
    line.animName = entry.value("animName", std::string());
    line.isStanding = entry.value("isStanding", false);
    line.lookBack = entry.value("lookBack", false);
    line.introCamAnim = entry.value("introCamAnim", std::string());
    line.doResist = entry.value("doResist", false);
    if (entry.contains("english")) {
      // The index is taken before the text is added: with four texts gathered, the line gets 4 and
      // its text becomes english[4].
      line.translationMap = static_cast<int>(english.size());
      english.push_back(entry["english"].get<std::string>());
    }
  } catch (const json::exception& e) {
    engine::Log::Error(where + ": a field has the wrong type (" + e.what() + ")");
    return std::nullopt;
  }
  return line;
}

}  // namespace

const std::vector<LipSyncVoice>& VoiceTable::Table(std::string_view name) const {
  // The result is a reference, so the empty table must outlive the call.
  static const std::vector<LipSyncVoice> kNone;
  auto found = tables.find(name);
  return found == tables.end() ? kNone : found->second;
}

LipSyncVoice VoiceTable::Line(std::string_view name) const {
  auto found = lines.find(name);
  return found == lines.end() ? LipSyncVoice{} : found->second;
}

std::optional<VoiceTable> VoiceTable::FromJson(std::string_view text, const std::string& source) {
  // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
  // catches.
  json root = json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object() || !root.contains("tables") || !root["tables"].is_object()) {
    engine::Log::Error(source + ": not a voice table (an object with a \"tables\" object)");
    return std::nullopt;
  }
  VoiceTable voices;
  // This json type keeps object keys sorted, so tables are read in name order, not file order, and
  // the English indices follow that order.
  for (const auto& [name, entries] : root["tables"].items()) {
    if (!entries.is_array()) {
      engine::Log::Error(source + " table " + name + ": not a list of lines");
      return std::nullopt;
    }
    std::vector<LipSyncVoice> table;
    for (size_t i = 0; i < entries.size(); ++i) {
      auto line = ReadLine(entries[i], source + " " + name + "[" + std::to_string(i) + "]", voices.english);
      if (!line) return std::nullopt;
      table.push_back(std::move(*line));
    }
    voices.tables.emplace(name, std::move(table));
  }
  // Unlike "tables", "lines" may be absent; its English texts continue the numbering where the
  // tables stopped.
  if (root.contains("lines")) {
    if (!root["lines"].is_object()) {
      engine::Log::Error(source + ": \"lines\" is not an object of single lines");
      return std::nullopt;
    }
    for (const auto& [name, entry] : root["lines"].items()) {
      auto line = ReadLine(entry, source + " line " + name, voices.english);
      if (!line) return std::nullopt;
      voices.lines.emplace(name, std::move(*line));
    }
  }
  return voices;
}

std::optional<VoiceTable> VoiceTable::Load(const std::filesystem::path& file) {
  std::optional<std::string> text = engine::ReadFile(file);
  if (!text) {
    engine::Log::Error("Voice table " + file.string() + " cannot be read");
    return std::nullopt;
  }
  return FromJson(*text, file.string());
}
