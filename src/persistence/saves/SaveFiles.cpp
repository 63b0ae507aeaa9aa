/*
 * Finds the numbered saves of a folder and names the next one. NumberOf decides which names count,
 * both for the list and for the numbering, and the folder is read afresh on each call.
 */
#include "persistence/saves/SaveFiles.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

namespace saves {

namespace {
constexpr std::string_view kPrefix = "Save";
constexpr std::string_view kSuffix = ".sav";
constexpr std::size_t kMostDigits = 9;  // always fits an int

std::optional<int> NumberOf(std::string_view name) {
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
  // The subtraction cannot wrap: "Save" and ".sav" cannot overlap, so a name that passed both
  // tests has at least 8 characters.
  const std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  // Leading zeros are refused so that a number has one spelling: "Save7.sav" gives 7, while
  // "Save07.sav" and "Save.sav" are not listed.
  if (digits.empty() || digits.size() > kMostDigits || (digits.size() > 1 && digits[0] == '0')) return std::nullopt;
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  int number = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), number);
  return number;
}
}  // namespace

std::vector<SaveFile> ListSaveFiles(const std::filesystem::path& folder) {
  std::vector<SaveFile> saves;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    const std::string name = entry.path().filename().string();
    if (const std::optional<int> number = NumberOf(name)) saves.push_back({*number, name});
  }
  // Directory order is unspecified, and NextSaveName relies on the highest number being last.
  std::sort(saves.begin(), saves.end(), [](const SaveFile& a, const SaveFile& b) { return a.number < b.number; });
  return saves;
}

std::string NextSaveName(const std::filesystem::path& folder) {
  const std::vector<SaveFile> saves = ListSaveFiles(folder);
  // Gaps are not filled: with 0, 1 and 5 present, the next number is 6.
  const int next = saves.empty() ? 0 : saves.back().number + 1;
  return std::string(kPrefix) + std::to_string(next) + std::string(kSuffix);
}

}  // namespace saves
