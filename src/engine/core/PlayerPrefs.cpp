#include "engine/core/PlayerPrefs.h"

#include <nlohmann/json.hpp>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
std::filesystem::path FreeBackupName(const std::filesystem::path& file) {
  std::filesystem::path backup = file;
  backup += ".damaged";
  for (int n = 1; std::filesystem::exists(backup); ++n) {
    backup = file;
    backup += ".damaged." + std::to_string(n);
  }
  return backup;
}
}  // namespace

PlayerPrefs::PlayerPrefs(std::filesystem::path file) : file_(std::move(file)) { Load(); }

void PlayerPrefs::Load() {
  if (file_.empty()) return;
  auto text = ReadFile(file_);
  if (!text) return;  // first run
  nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
  bool damaged = document.is_discarded() || !document.is_object();
  if (!damaged) {
    for (auto& [key, value] : document.items()) {
      if (value.is_number_integer()) {
        values_[key] = value.get<int>();
      } else if (value.is_number_float()) {
        values_[key] = value.get<float>();
      } else if (value.is_string()) {
        values_[key] = value.get<std::string>();
      } else {
        damaged = true;
      }
    }
  }
  if (damaged) {
    values_.clear();
    std::filesystem::path backup = FreeBackupName(file_);
    std::error_code ec;
    std::filesystem::rename(file_, backup, ec);
    Log::Warning("player preferences in " + file_.string() + " are damaged; starting from defaults (the damaged file is kept as " +
                 backup.string() + ")");
  }
}

bool PlayerPrefs::Save() const {
  if (file_.empty()) return true;
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  for (const auto& entry : values_) {
    std::visit([&](const auto& v) { document[entry.first] = v; }, entry.second);
  }
  return WriteFileAtomic(file_, document.dump(2) + "\n");
}

void PlayerPrefs::Changed() { Save(); }

void PlayerPrefs::SetInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), value);
  Changed();
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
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
  const int* value = std::get_if<int>(&it->second);
  return value ? *value : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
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
  if (it == values_.end()) return;
  values_.erase(it);
  Changed();
}

void PlayerPrefs::DeleteAll() {
  values_.clear();
  Changed();
}

}  // namespace engine
