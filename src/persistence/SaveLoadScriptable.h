#pragma once
// The save settings of the game, made by the designers: whether saves are
// encrypted, with which key, and which folder they go to. Loaded from a data
// file so the key never lives in code.
#include <filesystem>
#include <optional>
#include <string>

#include "persistence/Corvane/JsonManager/JsonManager.h"

class SaveLoadScriptable {
 public:
  bool enableEncryption = false;
  Corvane::JsonManager::JsonManager::FilePath filePath = Corvane::JsonManager::JsonManager::FilePath::GameSavesPath;
  std::string cipherKey;

  /// Reads the asset: a JSON object with "enableEncryption" (bool), "filePath"
  /// ("GameDataPath", "GameSavesPath" or "DocumentsPath") and "cipherKey"
  /// (text). Nothing, with a line naming the file and the field, when it is
  /// missing or a field is wrong.
  static std::optional<SaveLoadScriptable> Load(const std::filesystem::path& assetFile);
};
