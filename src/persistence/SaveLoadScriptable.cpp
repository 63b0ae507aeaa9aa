/*
 * Turns the settings asset into a SaveLoadScriptable, or logs one reason and returns nothing. Load
 * reads and parses the text, then hands the result to ReadFields, which checks the fields in turn
 * and stops at the first wrong one. Refuse always returns false, so a check can log and fail in
 * one statement.
 */
#include "persistence/SaveLoadScriptable.h"

#include <array>
#include <utility>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace {
using FilePath = Corvane::JsonManager::JsonManager::FilePath;
using Corvane::JsonManager::JsonObject;

constexpr std::array<std::pair<const char*, FilePath>, 3> kFolderNames{{
    {"GameDataPath", FilePath::GameDataPath},
    {"GameSavesPath", FilePath::GameSavesPath},
    {"DocumentsPath", FilePath::DocumentsPath},
}};

// The match is exact and case-sensitive. An unknown name gives nothing, which ReadFields reports
// just like a missing or non-text field.
std::optional<FilePath> FolderNamed(const std::string& name) {
  for (const auto& [text, value] : kFolderNames) {
    if (name == text) return value;
  }
  return std::nullopt;
}

bool Refuse(const std::filesystem::path& file, const std::string& why) {
  engine::Log::Error("SaveLoadScriptable " + file.string() + ": " + why);
  return false;
}

bool ReadFields(const std::filesystem::path& file, const JsonObject& asset, SaveLoadScriptable& settings) {
  if (!asset.is_object()) return Refuse(file, "is not a JSON object");
  const auto encryption = asset.find("enableEncryption");
  if (encryption == asset.end() || !encryption->is_boolean()) {
    return Refuse(file, "field \"enableEncryption\" must be true or false");
  }
  const auto folder = asset.find("filePath");
  const std::optional<FilePath> folderValue =
      (folder != asset.end() && folder->is_string()) ? FolderNamed(folder->get<std::string>()) : std::nullopt;
  if (!folderValue) {
    return Refuse(file, "field \"filePath\" must be \"GameDataPath\", \"GameSavesPath\" or \"DocumentsPath\"");
  }
  const auto key = asset.find("cipherKey");
  if (key == asset.end() || !key->is_string()) return Refuse(file, "field \"cipherKey\" must be a text");
  // Assigned only after all three fields have passed, so a refused asset leaves settings
  // untouched.
  settings.enableEncryption = encryption->get<bool>();
  settings.filePath = *folderValue;
  settings.cipherKey = key->get<std::string>();
  return true;
}
}  // namespace

std::optional<SaveLoadScriptable> SaveLoadScriptable::Load(const std::filesystem::path& assetFile) {
  const std::optional<std::string> text = engine::ReadFile(assetFile);
  if (!text) {
    Refuse(assetFile, "cannot be read");
    return std::nullopt;
  }
  // The last argument turns exceptions off: malformed text comes back as a discarded value, which
  // is tested next.
  const JsonObject asset = JsonObject::parse(*text, nullptr, false);
  if (asset.is_discarded()) {
    Refuse(assetFile, "is not valid JSON");
    return std::nullopt;
  }
  SaveLoadScriptable settings;
  if (!ReadFields(assetFile, asset, settings)) return std::nullopt;
  return settings;
}
