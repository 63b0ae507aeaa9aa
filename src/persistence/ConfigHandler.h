#pragma once
// The scene's door to the settings file: on creation it chooses and reads the
// file, then everything else reads and writes settings through it. It sits on
// the options object of the menu and on the "GAMEMANAGER" object of each level.
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "persistence/Corvane/Configuration/ConfigManager.h"

class ConfigHandler : public engine::Component {
 public:
  using FilePath = Corvane::Configuration::ConfigManager::FilePath;
  using SectionKeys = Corvane::Configuration::SectionKeys;

  static constexpr const char* kConfigPreference = "GameConfig";
  static constexpr const char* kLevelObjectName = "GAMEMANAGER";

  std::string ConfigName = "GameConfig";  // file name without extension
  FilePath savePath = FilePath::GameDataPath;
  bool showDebug = false;
  engine::Ref<engine::GameObject> Spinner;  // optional busy indicator
  bool Error = false;  // the file did not exist at scene start: callers write defaults

  void Awake() override;

  void Serialize(const std::string& Section, const std::string& Key, const std::string& Value);
  void Serialize(const std::string& Section, const SectionKeys& keyValuePairs);
  std::optional<std::string> Deserialize(const std::string& Section, const std::string& Key);
  bool DeserializeBool(const std::string& Section, const std::string& Key);
  int DeserializeInt(const std::string& Section, const std::string& Key);
  float DeserializeFloat(const std::string& Section, const std::string& Key);
  const SectionKeys* DeserializeSection(const std::string& Section);
  bool CreateSection(const std::string& Section);
  bool ContainsSection(const std::string& Section);
  bool ContainsSectionKey(const std::string& Section, const std::string& Key);
  void RemoveSectionKey(const std::string& Section, const std::string& Key);
  void RemoveSection(const std::string& Section);
  bool ExistFile(const std::string& file);

  /// Entry `index` of every key read from files; "" and an error line when out of range.
  std::string GetKey(int index);
  int GetKeysCount();
  int GetKeysSectionCount(const std::string& Section);

  /// Shows `Spinner` for `timeSpinning` seconds of scaled time.
  void ShowSpinner(float timeSpinning);

 private:
  void ChooseLevelFile();
  void RefusePreference(const std::string& chosen, const char* why) const;
  void ChooseMenuFile();
  engine::Routine spinFor(float seconds);
};
