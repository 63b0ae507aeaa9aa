#pragma once
// Player preferences: a few typed keys kept in one file (JSON: integers, floats
// and strings keep their kind). Every change is written through whole-then-
// rename, so a preference set is never lost. A damaged file is reported once,
// kept beside as "<name>.damaged" (never overwriting an earlier backup) and the
// game goes on with defaults. A number no preference can hold (an integer past
// 32 bits, a float past the float range) is refused with a line and its default
// used; the file as it was is kept beside the same way.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class PlayerPrefs {
 public:
  /// Reads the file if it exists; an empty path keeps everything in memory.
  explicit PlayerPrefs(std::filesystem::path file = {});

  void SetInt(std::string_view key, int value);
  void SetString(std::string_view key, std::string_view value);
  /// Refused, with a log line, when `value` is not finite.
  void SetFloat(std::string_view key, float value);
  /// The stored value, or `defaultValue` when the key is missing or of another
  /// kind; a whole number reads as a float too.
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
  void KeepDamaged();
  void KeepRefused(const std::vector<std::string>& refused);
  void Changed();
  std::filesystem::path file_;
  std::map<std::string, Value, std::less<>> values_;
};

}  // namespace engine
