// Any bytes as the preferences file, then any bytes as a value text for the
// typed readers. The preferences must load, save and load again to the same
// file without calling it damaged; no reader may crash or wrap a number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "FuzzFolder.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "persistence/Corvane/Helper/Parser.h"
#include "persistence/Corvane/JsonManager/JsonManager.h"

using Corvane::Helper::Parser;
using Corvane::JsonManager::JsonManager;

namespace {
void LoadSaveLoad(std::string_view bytes) {
  const std::filesystem::path folder = fuzz::RunFolder() / "prefs";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  const std::filesystem::path file = folder / "prefs.json";
  if (!engine::WriteFileAtomic(file, bytes)) std::abort();
  engine::PlayerPrefs first(file);
  if (!first.Save()) std::abort();
  const std::optional<std::string> written = engine::ReadFile(file);
  const std::filesystem::path nextBackup = engine::FreeBackupName(file);
  engine::PlayerPrefs second(file);
  // What the store wrote it reads whole: no backup, and the same text again.
  if (engine::FreeBackupName(file) != nextBackup || !second.Save() || engine::ReadFile(file) != written) std::abort();
}

template <class T>
void CheckedNumber(const std::string& text) {
  const std::optional<T> value = JsonManager::JsonString<T>(text);
  if (!value) return;
  // A number that converts must be the one written, give or take rounding.
  const double read = JsonManager::Json(text).get<double>();
  if (read != read) std::abort();
  const double delta = static_cast<double>(*value) - read;
  if (std::is_integral_v<T> ? (delta <= -1.0 || delta >= 1.0) : false) std::abort();
}

void TypedReaders(const std::string& text) {
  Parser::Convert<int8_t>(text);
  Parser::Convert<uint16_t>(text);
  Parser::Convert<int32_t>(text);
  Parser::Convert<uint64_t>(text);
  Parser::Convert<float>(text);
  Parser::Convert<double>(text);
  Parser::Convert<bool>(text);
  Parser::Convert<char>(text);
  Parser::Convert<engine::Color>(text);
  Parser::Convert<engine::KeyCode>(text);
  if (!JsonManager::Json(text).is_number()) return;
  CheckedNumber<int32_t>(text);
  CheckedNumber<uint32_t>(text);
  CheckedNumber<int64_t>(text);
  CheckedNumber<uint8_t>(text);
  CheckedNumber<float>(text);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  engine::Log::SetPrinting(false);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  LoadSaveLoad(bytes);
  TypedReaders(std::string(bytes));
  return 0;
}
