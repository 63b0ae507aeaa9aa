#pragma once
// The process-wide save store: builds one JSON object in memory, writes it to a
// file (optionally AES-encrypted and Base64-encoded) and reads such files back
// for the callers to query. It knows nothing of the game; the save handler
// decides what goes in and the load list reads the saves back.
//
// Safe forms kept throughout: file names from outside are taken only as plain
// names (no folder, no ".."); every write is whole-then-rename; the background
// writer is one ordered queue per file; a damaged or undecryptable file is a
// log line and no data, never a crash.
#include <filesystem>
#include <future>
#include <optional>
#include <string>

#include "persistence/Corvane/JsonManager/JsonValues.h"

class SaveLoadScriptable;

namespace Corvane::JsonManager {

class JsonManager {
 public:
  enum class FilePath { GameDataPath = 0, GameSavesPath = 1, DocumentsPath = 2 };

  static constexpr const char* kExtension = ".sav";
  /// More values (members, elements, nested objects) than any save of the game
  /// holds by far; a file with more is refused rather than read for minutes.
  static constexpr std::size_t kMostValues = std::size_t{1} << 20;

  // The store's state, for the whole run. Folder strings end with '/'.
  inline static std::string folderPath;  // empty until a folder is chosen
  inline static std::string fullPath;    // the file last written or read
  inline static bool enableDebug = false;
  inline static bool enableEncryption = false;
  inline static bool pathSet = false;       // folderPath was chosen by Settings
  inline static JsonObject DimensionalArray = JsonObject::object();  // member order = file order
  inline static std::string jsonString;     // text of the file last read (decrypted)
  inline static std::string cipherKey;

  /// Takes the key, the encryption switch and the folder from the settings asset.
  static void Settings(const SaveLoadScriptable& settings, bool debug);
  static std::string GetFilePath(FilePath Filepath);
  /// `folderPath` + `filename`, with ".sav" added when the name has no '.'.
  static std::string CheckFilename(const std::string& filename);
  static std::string GetCurrentPath() { return folderPath; }

  static void ClearArray();
  /// Adds a top-level member; false (and an error line) when `Key` is already
  /// there. Vectors convert by themselves; pass floats through JsonFloat.
  [[nodiscard]] static bool UpdateArray(const std::string& Key, JsonObject Value);

  /// Writes the object to `filename` in `folderPath` (the saves folder until
  /// `Settings` chose one); false when nothing was written.
  static bool SerializeJsonData(const std::string& filename, bool isHidden);
  /// The same in the folder of `filePath`, which stays the folder afterwards.
  static bool SerializeJsonData(FilePath filePath, const std::string& filename, bool isHidden);
  /// The same, written by the file's background queue: the text is made before
  /// this returns, so the object may change at once. Ready with the success.
  static std::shared_future<bool> SerializeJsonDataAsync(const std::string& filename, bool isHidden);
  /// The same in the folder of `filePath`, and `folderPath` stays as it is: the
  /// between-scenes data goes to the data folder while the saves keep theirs.
  static std::shared_future<bool> SerializeJsonDataAsync(FilePath filePath, const std::string& filename, bool isHidden);
  /// Waits for every queued save to be written (tests, quitting).
  static void WaitForWrites();

  /// Reads `filename` (in `folderPath`, the saves folder until one is chosen)
  /// into `jsonString`; false, with `jsonString` unchanged, when there is no
  /// usable file.
  static bool DeserializeData(const std::string& filename);
  /// The same in the folder of `filePath`; `folderPath` is not changed.
  static bool DeserializeData(FilePath filePath, const std::string& filename);
  /// The same for a file found by listing a folder.
  static bool DeserializeData(const std::filesystem::directory_entry& file);
  /// The text of `fullPath` (decrypted when enabled); nothing when the file is
  /// missing, unreadable, larger than engine::kLargestStoreFile, undecryptable,
  /// not UTF-8, not JSON or holds more than kMostValues values.
  static std::optional<std::string> DeserializeJsonData();

  static const std::string& JsonOut() { return jsonString; }
  /// `jsonString` as a JSON tree; a discarded value when it does not parse.
  static JsonObject Json();
  static JsonObject Json(const std::string& text);
  /// `jsonString` converted to a T; nothing when it does not convert.
  template <class T>
  static std::optional<T> Json();
  template <class T>
  static std::optional<T> JsonString(const std::string& json);

  /// Base64 of a fresh IV and the AES-CBC ciphertext; nothing when the key is
  /// not 16, 24 or 32 bytes.
  static std::optional<std::string> EncryptData(const std::string& toEncrypt);
  static std::optional<std::string> DecryptString(const std::string& toDecrypt);

 private:
  static bool AcceptName(const std::string& filename, const char* operation);
  /// Makes `folder` the store's folder; the first time, the temporaries of
  /// killed writes in it are removed.
  static void UseFolder(const std::string& folder);
  static std::string WithExtension(const std::string& filename);
  static std::optional<std::string> FileText();
  static bool WriteSave(const std::string& filename, bool isHidden);
  static std::shared_future<bool> QueueSave(const std::string& folder, const std::string& filename, bool isHidden);
  static bool ReadInto(const std::string& path);
  static void AfterWrite(const std::string& path, bool isHidden, bool debug);
  static void LogConversionError(const std::exception& error);
};

template <class T>
std::optional<T> JsonManager::JsonString(const std::string& json) {
  const JsonObject tree = Json(json);
  if (tree.is_discarded()) return std::nullopt;
  try {
    return tree.get<T>();
  } catch (const JsonObject::exception& error) {
    LogConversionError(error);
    return std::nullopt;
  }
}

template <class T>
std::optional<T> JsonManager::Json() {
  return JsonString<T>(jsonString);
}

}  // namespace Corvane::JsonManager
