#include "persistence/Corvane/Configuration/ConfigFormat.h"

#include "persistence/Corvane/Helper/Text.h"

namespace Corvane::Configuration {

namespace {
constexpr char kQuote = '"';

bool IsHeader(std::string_view line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }

// The text up to the next line end (LF, CR LF or CR), which `text` then skips.
std::string_view NextLine(std::string_view& text) {
  const std::size_t end = text.find_first_of("\r\n");
  const std::string_view line = text.substr(0, end);
  if (end == std::string_view::npos) {
    text = {};
  } else {
    text.remove_prefix(text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1);
  }
  return line;
}

// The key is the text before the first quote, the value the text between the
// first and the second (or the end of the line).
void ReadKeyLine(std::string_view line, std::string_view& key, std::string_view& value) {
  const std::size_t open = line.find(kQuote);
  const std::size_t close = line.find(kQuote, open + 1);
  key = Helper::Trim(line.substr(0, open));
  value = Helper::Trim(line.substr(open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1));
}
}  // namespace

ConfigReadResult ReadConfigText(std::string_view text, ConfigSections& sections, std::vector<std::string>& keysRead) {
  SectionKeys* section = nullptr;  // stays good as sections are added
  std::size_t lineNumber = 0;
  std::size_t entries = 0;
  while (!text.empty()) {
    const std::string_view line = Helper::Trim(NextLine(text));
    ++lineNumber;
    if (line.empty()) continue;
    if (IsHeader(line)) {
      section = &sections[std::string(line.substr(1, line.size() - 2))];  // a header alone still makes its section
      continue;
    }
    if (line.find(kQuote) == std::string_view::npos) return {false, lineNumber, std::string(line)};
    std::string_view key;
    std::string_view value;
    ReadKeyLine(line, key, value);
    if (section == nullptr || key.empty() || value.empty()) continue;
    if (++entries > kMostEntries) return {false, lineNumber, std::string(line), true};
    (*section)[std::string(key)] = std::string(value);
    keysRead.emplace_back(key);
  }
  return {};
}

std::string WriteConfigText(const ConfigSections& sections, bool blankLineBetweenSections) {
  std::string text;
  bool first = true;
  for (const auto& [section, keys] : sections) {
    if (!first && blankLineBetweenSections) text += '\n';
    first = false;
    text += "[" + section + "]\n";
    for (const auto& [key, value] : keys) text += key + " \"" + value + "\"\n";
  }
  return text;
}

std::string OneLine(std::string_view value) {
  std::string line;
  line.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\r' && i + 1 < value.size() && value[i + 1] == '\n') continue;  // CR LF is one break
    line += (value[i] == '\r' || value[i] == '\n') ? ' ' : value[i];
  }
  return line;
}

}  // namespace Corvane::Configuration
