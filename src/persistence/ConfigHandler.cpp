/*
 * Connects a scene object to the process-wide ConfigManager. Awake() sets the folder, then picks
 * the file by the object's name: a level follows the file name stored in the preferences, while
 * the menu uses its own ConfigName and stores it there for the levels. The remaining calls mostly
 * forward to ConfigManager, so all handlers share one set of settings, and Error tells callers
 * that the chosen file was not found.
 */
#include "persistence/ConfigHandler.h"

#include "engine/core/FileIO.h"
#include "persistence/Corvane/AppFolders.h"
#include "persistence/GameFiles.h"

using Corvane::Configuration::ConfigManager;

void ConfigHandler::Awake() {
  // The order matters: SetFilePath() works out its folder from these application folders at once,
  // and SetFilename(), called by both Choose methods, builds the full path from that folder.
  Corvane::UseApplicationFolders(Corvane::FoldersOf(engine()->application()));
  ConfigManager::SetFilePath(savePath);
  ConfigManager::EnableDebugging(showDebug);
  if (gameObject()->name() == kLevelObjectName) {
    ChooseLevelFile();
  } else {
    ChooseMenuFile();
  }
}

// Takes the name from the preferences if it passes both checks; otherwise ConfigName keeps the
// value it had, so a refused or absent preference still leads to a usable file name.
void ConfigHandler::ChooseLevelFile() {
  engine::PlayerPrefs& prefs = engine()->prefs();
  if (prefs.HasKey(kConfigPreference)) {
    const std::string chosen = prefs.GetString(kConfigPreference);
    if (!engine::IsPlainFileName(chosen)) {
      RefusePreference(chosen, "is not a plain file name");
    } else if (IsOtherGameFile(ConfigManager::CheckExtension(chosen))) {
      // The extension is added before the comparison so that the name tested is that of the file
      // which would really be opened.
      RefusePreference(chosen, "is another file of the game");
    } else {
      ConfigName = chosen;
    }
  }
  ConfigManager::SetFilename(ConfigName);
  if (!ConfigManager::ExistFile(ConfigName)) {
    // Every first start has no file yet and the callers fall back to defaults: worth a line, not an error.
    engine::Log::Info("Config Error: " + ConfigName + " does not exist in the Data folder!");
    Error = true;
  }
}

// Only logs. It must run while ConfigName still holds the fallback, because the message names it.
void ConfigHandler::RefusePreference(const std::string& chosen, const char* why) const {
  engine::Log::Error("Config Error: the preference \"" + std::string(kConfigPreference) + "\" names \"" + chosen +
                     "\", which " + why + "; " + ConfigName + " is used instead");
}

void ConfigHandler::ChooseMenuFile() {
  // The preference is stored only for an accepted name, so a refused one is not passed on to the
  // levels.
  if (ConfigManager::SetFilename(ConfigName)) engine()->prefs().SetString(kConfigPreference, ConfigName);
  if (!ConfigManager::ExistFile(ConfigName)) {
    // A first start has no file yet: the menu says so, as the level does, without warning of a fault.
    engine::Log::Info("<color=yellow>Config Warning: " + ConfigName +
                      " does not exist in the Data folder! Config will be created automatically.</color>");
    Error = true;
  }
}

void ConfigHandler::Serialize(const std::string& Section, const std::string& Key, const std::string& Value) {
  ConfigManager::Serialize(Section, Key, Value);
}

void ConfigHandler::Serialize(const std::string& Section, const SectionKeys& keyValuePairs) {
  ConfigManager::Serialize(Section, keyValuePairs);
}

std::optional<std::string> ConfigHandler::Deserialize(const std::string& Section, const std::string& Key) {
  return ConfigManager::Deserialize(Section, Key);
}

bool ConfigHandler::DeserializeBool(const std::string& Section, const std::string& Key) {
  return ConfigManager::Deserialize<bool>(Section, Key);
}

int ConfigHandler::DeserializeInt(const std::string& Section, const std::string& Key) {
  return ConfigManager::Deserialize<int>(Section, Key);
}

float ConfigHandler::DeserializeFloat(const std::string& Section, const std::string& Key) {
  return ConfigManager::Deserialize<float>(Section, Key);
}

// Points into the shared dictionary, not at a copy: later writes show through it, and it must not
// be used after the section is removed. Null when there is no such section.
const ConfigHandler::SectionKeys* ConfigHandler::DeserializeSection(const std::string& Section) {
  return ConfigManager::DeserializeSection(Section);
}

bool ConfigHandler::CreateSection(const std::string& Section) { return ConfigManager::CreateSection(Section); }

bool ConfigHandler::ContainsSection(const std::string& Section) { return ConfigManager::ContainsSection(Section); }

bool ConfigHandler::ContainsSectionKey(const std::string& Section, const std::string& Key) {
  return ConfigManager::ContainsSectionKey(Section, Key);
}

void ConfigHandler::RemoveSectionKey(const std::string& Section, const std::string& Key) {
  ConfigManager::RemoveSectionKey(Section, Key);
}

void ConfigHandler::RemoveSection(const std::string& Section) { ConfigManager::RemoveSection(Section); }

bool ConfigHandler::ExistFile(const std::string& file) { return ConfigManager::ExistFile(file); }

// Indexes the keys in the order they were read, across sections and with repeats. Keys added
// through Serialize() are not in this list.
std::string ConfigHandler::GetKey(int index) {
  const auto& keys = ConfigManager::state.ConfigKeysCache;
  // The negative test comes first because the cast would turn -1 into a huge number. With 3 keys,
  // 0 to 2 are accepted.
  if (index < 0 || static_cast<std::size_t>(index) >= keys.size()) {
    engine::Log::Error(gameObject()->name() + ": ConfigHandler.GetKey(" + std::to_string(index) +
                       ") is outside the " + std::to_string(keys.size()) + " keys read");
    return {};
  }
  return keys[static_cast<std::size_t>(index)];
}

int ConfigHandler::GetKeysCount() { return static_cast<int>(ConfigManager::state.ConfigKeysCache.size()); }

int ConfigHandler::GetKeysSectionCount(const std::string& Section) { return ConfigManager::GetSectionKeys(Section); }

void ConfigHandler::ShowSpinner(float timeSpinning) {
  if (!Spinner) return;
  Spinner->SetActive(true);
  StartCoroutine(spinFor(timeSpinning));
}

engine::Routine ConfigHandler::spinFor(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  // Tested again because the reference may have been cleared during the wait.
  if (Spinner) Spinner->SetActive(false);
}
