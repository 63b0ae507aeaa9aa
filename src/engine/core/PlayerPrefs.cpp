/*
 * Mirrors one JSON file in an in-memory map of typed values. The constructor fills the map from
 * disk, the getters read only the map, and whatever alters it afterwards rewrites the whole file
 * through Changed and Save. Load stores into the map directly, so reading triggers no write. With
 * an empty path both reading and writing are skipped and the map is the only store.
 */
#include "engine/core/PlayerPrefs.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
using Json = nlohmann::json;

// A number the file may hold but a preference cannot: integers beyond 32 bits
// would wrap, floats beyond the float range would turn infinite and then be
// written back as null.
bool FitsInt(const Json& value) {
  // The parser holds non-negative integers as unsigned. They are compared that way because
  // 18446744073709551615 read as int64_t would become -1 and pass; 2147483647 fits, 2147483648
  // does not.
  if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
  return std::in_range<int>(value.get<int64_t>());
}

bool FitsFloat(double value) { return std::isfinite(value) && std::abs(value) <= std::numeric_limits<float>::max(); }
}  // namespace

PlayerPrefs::PlayerPrefs(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void PlayerPrefs::Load() {
  if (file_.empty()) return;
  RemoveStaleTemporaries(file_.parent_path());
  auto text = ReadFile(file_);
  if (!text) return;  // first run
  // With exceptions turned off, a syntax error comes back as a discarded value instead of a throw
  // out of the constructor.
  const Json document = Json::parse(*text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) return KeepDamaged();
  std::vector<std::string> refused;
  for (const auto& [key, value] : document.items()) {
    if (value.is_number_integer() && FitsInt(value)) {
      values_[key] = value.get<int>();
    } else if (value.is_number_float() && FitsFloat(value.get<double>())) {
      values_[key] = value.get<float>();
    } else if (value.is_string()) {
      values_[key] = value.get<std::string>();
    } else if (value.is_number()) {
      // Only a number that failed its fit check gets here; its key stays unset while the others
      // still load.
      refused.push_back("\"" + key + "\" = " + value.dump());
    } else {
      // A boolean, null, array or nested object condemns the whole file, including the keys
      // already read.
      return KeepDamaged();
    }
  }
  if (!refused.empty()) KeepRefused(refused);
}

// Nothing of the file is usable: it moves aside and the game starts from defaults.
void PlayerPrefs::KeepDamaged() {
  // Load may have stored some keys before it met the bad one.
  values_.clear();
  std::filesystem::path backup = FreeBackupName(file_);
  std::error_code ec;
  std::filesystem::rename(file_, backup, ec);
  Log::Warning("player preferences in " + file_.string() + " are damaged; starting from defaults (the damaged file is kept as " +
               backup.string() + ")");
}

// The next write leaves the refused keys out, so the file as it was is kept beside.
void PlayerPrefs::KeepRefused(const std::vector<std::string>& refused) {
  std::string list;
  for (const std::string& entry : refused) list += (list.empty() ? "" : ", ") + entry;
  const std::optional<std::filesystem::path> backup = KeepBackup(file_);
  Log::Warning("player preferences in " + file_.string() + ": " + list +
               " cannot be held (out of range); the defaults are used" +
               (backup ? " (the file is kept as " + backup->string() + ")" : std::string()));
}

bool PlayerPrefs::Save() const {
  if (file_.empty()) return true;
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  for (const auto& entry : values_) {
    // A float keeps its decimal point in the text (1.0f is written as 1.0), so the next Load reads
    // it back as a float, not an int.
    std::visit([&](const auto& v) { document[entry.first] = v; }, entry.second);
  }
  return WriteFileAtomic(file_, document.dump(2) + "\n");
}

void PlayerPrefs::Changed() { Save(); }

void PlayerPrefs::SetInt(std::string_view key, int value) {
  // Replaces the kind along with the value: a key that held a string reads as an int from here on.
  values_.insert_or_assign(std::string(key), value);
  Changed();
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  // JSON has no infinity: it would be written as null and damage the file.
  if (!std::isfinite(value)) {
    Log::Error("player preferences: refused to set \"" + std::string(key) + "\" to " + std::to_string(value) +
               ", which is not a finite number; it keeps its value");
    return;
  }
  values_.insert_or_assign(std::string(key), value);
  Changed();
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), std::string(value));
  Changed();
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // A stored float is not truncated: with 2.5 under the key the caller gets the default.
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // Lets a file that says 3 where 3.0 was meant still serve a float preference.
  if (const int* whole = std::get_if<int>(&it->second)) return static_cast<float>(*whole);
  const float* value = std::get_if<float>(&it->second);
  return value ? *value : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PlayerPrefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  // A missing key changes nothing, so the file is not rewritten.
  if (it == values_.end()) return;
  values_.erase(it);
  Changed();
}

void PlayerPrefs::DeleteAll() {
  values_.clear();
  Changed();
}

}  // namespace engine
