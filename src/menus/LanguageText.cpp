/*
 * Turns JSON text into a `LanguageText` and provides the two checked lookups that the menus share.
 * `Load` reads the file and hands its text to `FromJson`, which either returns a complete language
 * or logs the reason and returns nothing. `ChosenLanguageIndex` converts the stored number,
 * counted from 1, into a vector position, and `LanguageEntry` guards access to a single text.
 */
#include "menus/LanguageText.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "menus/LanguageMenu.h"

namespace {

// A list of texts under `key`; an entry that is not a text is refused.
bool ReadTexts(const nlohmann::json& json, const char* key, std::vector<std::string>& texts) {
  const auto list = json.find(key);
  // A missing list is no error; its texts simply stay empty.
  if (list == json.end()) return true;
  if (!list->is_array()) return false;
  for (const nlohmann::json& entry : *list) {
    if (!entry.is_string()) return false;
    texts.push_back(entry.get<std::string>());
  }
  return true;
}

}  // namespace

std::optional<LanguageText> LanguageText::FromJson(std::string_view text, const std::string& source,
                                                   const std::vector<std::string>& voiceDialogues) {
  // With `false` as the last argument, bad syntax gives a discarded value instead of an exception.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  // `contains` has to come before `[]`, since reading an absent key from a const object is
  // undefined.
  if (json.is_discarded() || !json.is_object() || !json.contains("languageName") || !json["languageName"].is_string()) {
    engine::Log::Error("Language: " + source + " is not a language: it needs a \"languageName\" text");
    return std::nullopt;
  }
  LanguageText language;
  language.languageName = json["languageName"].get<std::string>();
  using Texts = std::vector<std::string> LanguageText::*;
  const std::pair<const char*, Texts> lists[] = {{"dialogues", &LanguageText::dialogues},
                                                 {"mainMenu", &LanguageText::mainMenu},
                                                 {"tutorial", &LanguageText::tutorial},
                                                 {"roomSigns", &LanguageText::roomSigns},
                                                 {"messages", &LanguageText::messages},
                                                 {"tips", &LanguageText::tips},
                                                 {"loadingScreen", &LanguageText::loadingScreen}};
  for (const auto& [key, texts] : lists) {
    // One bad list refuses the whole language, so no half-filled one gets out.
    if (!ReadTexts(json, key, language.*texts)) {
      engine::Log::Error("Language: " + source + ": \"" + key + "\" is not a list of texts");
      return std::nullopt;
    }
  }
  // Tests for the key, not for emptiness: a file with `"dialogues": []` keeps an empty list and
  // gets no voice table texts.
  if (!json.contains("dialogues")) language.dialogues = voiceDialogues;
  return language;
}

std::optional<LanguageText> LanguageText::Load(const std::filesystem::path& file,
                                               const std::vector<std::string>& voiceDialogues) {
  const std::optional<std::string> text = engine::ReadFile(file);
  if (!text) {
    engine::Log::Error("Language: cannot read " + file.string());
    return std::nullopt;
  }
  return FromJson(*text, file.string(), voiceDialogues);
}

int ChosenLanguageIndex(const engine::PlayerPrefs& prefs, std::size_t languages) {
  const int chosen = prefs.GetInt(LanguageMenu::kLanguagePreference, 0);
  if (chosen <= 0) return -1;
  // With two languages, a stored 2 gives index 1, while a stored 3 is refused.
  if (chosen > static_cast<int>(languages)) {
    engine::Log::Error("Language: there is no language " + std::to_string(chosen) + "; the scene keeps its own texts");
    return -1;
  }
  return chosen - 1;
}

const std::string* LanguageEntry(const std::vector<std::string>& list, int index, const std::string& what) {
  // The pointer leads into `list` itself, so it holds only while that list is alive and unchanged.
  if (index >= 0 && index < static_cast<int>(list.size())) return &list[static_cast<std::size_t>(index)];
  engine::Log::Error("Language: " + what + " has no entry " + std::to_string(index) + "; the base text stays");
  return nullptr;
}
