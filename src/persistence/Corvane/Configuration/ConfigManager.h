#pragma once
// The process-wide settings store: reads the settings file into sections of
// key/value texts, answers queries and rewrites the whole file on every change.
// Changes reach the map at once and the file through its ordered background
// queue, whole-then-rename; file names from outside must be plain names.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "persistence/Corvane/Configuration/ConfigFormat.h"
#include "persistence/Corvane/Helper/Parser.h"

namespace Corvane::Configuration {

/// What the settings store holds, in one object so that a new run (a test)
/// starts from a fresh one. Folder strings end with '/'.
struct ConfigState {
  std::string folderPath;
  std::string fullPath;  // empty until a file is chosen
  bool enableDebug = false;
  bool pathSet = false;
  ConfigSections ConfigDictionary;            // section and key order = file order
  std::vector<std::string> ConfigKeysCache;  // every key read, in reading order
};

class ConfigManager {
 public:
  enum class FilePath { GameDataPath = 0, DocumentsPath = 1 };

  static constexpr const char* kExtension = ".cfg";

  /// The store's state, for the whole run.
  inline static ConfigState state;
  /// Forgets the chosen file and everything read: the store as the run starts.
  static void Reset() { state = ConfigState{}; }

  static void EnableDebugging(bool Enabled) { state.enableDebug = Enabled; }
  static void SetFilePath(FilePath Filepath);
  /// Chooses the file `Filename` (".cfg" added when it has no '.') in the
  /// folder and reads it; false, choosing no file, when the name is not plain.
  static bool SetFilename(const std::string& Filename);
  static std::string GetFolderPath(FilePath Filepath);
  static std::string GetFilepathRoot(FilePath Filepath);
  static std::string CheckExtension(const std::string& file);
  static std::string GetFileAndPath(FilePath filePath, const std::string& file);
  static std::string GetFileAndPathFolder(FilePath filePath, const std::string& folder, const std::string& file);
  static bool ExistFile(const std::string& file);
  static bool ExistFileWithPath(const std::string& path, const std::string& file);
  static bool RemoveFile(FilePath filePath, const std::string& file);
  static bool DuplicateFile(FilePath filePath, const std::string& file, const std::string& duplicate);

  /// Adds the chosen file's entries to the map (nothing when no file is chosen
  /// or it is missing). A file that cannot be read whole is said so once and
  /// kept beside as "<file>.damaged" (".damaged.<n>" when that is taken), since
  /// the next write would replace it by what was read.
  static void ReadFromConfig();

  static void Serialize(const std::string& Section, const std::string& Key, const std::string& Value);
  static void Serialize(const std::string& Section, const SectionKeys& keyValuePairs);
  /// Adds an empty section; false (and an error line) when it exists.
  static bool CreateSection(const std::string& Section);
  static std::optional<std::string> Deserialize(const std::string& Section, const std::string& Key);
  /// The value converted to T, or T's default when missing or unreadable.
  template <class T>
  static T Deserialize(const std::string& Section, const std::string& Key);
  static const SectionKeys* DeserializeSection(const std::string& Section);
  static bool ContainsSection(const std::string& Section);
  static bool ContainsSectionKey(const std::string& Section, const std::string& Key);
  /// Number of keys in the section; 0 and an error line when it is missing.
  static int GetSectionKeys(const std::string& Section);
  static void RemoveSectionKey(const std::string& Section, const std::string& Key);
  static void RemoveSection(const std::string& Section);
  static void UpdateDictionary(const std::string& Section, const std::string& Key, const std::string& Value);

  /// Queues a full rewrite of the file with an empty line between sections.
  static void WriteConfig();
  /// Rewrites the file now, after every queued write of it.
  static void ReplaceValues();
  /// Waits until every queued write of the file is over (tests, quitting).
  static void WaitForWrites();

 private:
  static bool AcceptName(const std::string& file, const char* operation);
  /// Reads the chosen file into the map; what went wrong, or "" when it was read whole.
  static std::string ReadSettings();
  static void Debug(engine::LogLevel level, const std::string& text);
  static void LogUnreadable(const std::string& Section, const std::string& Key, const std::string& text);
};

template <class T>
T ConfigManager::Deserialize(const std::string& Section, const std::string& Key) {
  const std::optional<std::string> text = Deserialize(Section, Key);
  if (!text) return T{};
  const std::optional<T> value = Helper::Parser::Convert<T>(*text);
  if (!value) {
    LogUnreadable(Section, Key, *text);
    return T{};
  }
  return *value;
}

}  // namespace Corvane::Configuration
