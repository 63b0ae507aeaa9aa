#pragma once
// Player preferences: a few typed keys kept in one file (JSON: integers, floats
// and strings keep their kind). Every change is written through whole-then-
// rename, so a preference set is never lost. A damaged file is reported once,
// kept beside as "<name>.damaged" (never overwriting an earlier backup) and the
// game goes on with defaults.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PlayerPrefs {
 public:
  /// Reads the file if it exists; an empty path keeps everything in memory.
  explicit PlayerPrefs(std::filesystem::path file = {});

  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  /// The stored value, or `defaultValue` when the key is missing or of another kind.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  /// Writes the file now; false when it could not be written.
  bool Save() const;

  const std::filesystem::path& file() const { return file_; }

 private:
  using Value = std::variant<int, float, std::string>;
  void Load();
  void Changed();
  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
