#pragma once
// The settings file's text: bracketed section headers and key lines with a
// double-quoted value, e.g.
//
//   [Game]
//   Volume "0.8"
//
// Reading trims every line, skips empty ones and ignores key lines before the
// first header or with an empty key or value; the last of a repeated key wins.
// There are no comments: any other line ends the reading, keeping what came
// before it. Lines end with LF, CR LF or a lone CR (older editors). Reading
// takes time in proportion to the text and stops past kMostEntries entries.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/Corvane/Helper/IndexedMap.h"

namespace Corvane::Configuration {

using SectionKeys = Helper::IndexedMap<std::string, std::string>;
using ConfigSections = Helper::IndexedMap<std::string, SectionKeys>;

/// More entries than any settings file of the game needs by far.
inline constexpr std::size_t kMostEntries = std::size_t{1} << 20;

struct ConfigReadResult {
  bool complete = true;         // false when the reading stopped before the end
  std::size_t badLine = 0;      // 1-based number of the line it stopped at
  std::string badText;          // that line, trimmed
  bool tooManyEntries = false;  // it stopped because the text has more than kMostEntries
};

/// Adds the entries of `text` to `sections` (values read earlier are kept or
/// overwritten) and every key read to `keysRead`, in file order.
ConfigReadResult ReadConfigText(std::string_view text, ConfigSections& sections, std::vector<std::string>& keysRead);

/// The file for `sections`. The background writer puts an empty line between
/// sections, the rewriter after a removal does not; readers take both.
std::string WriteConfigText(const ConfigSections& sections, bool blankLineBetweenSections);

/// `value` with each line break (CR LF, LF or CR) replaced by one space: the
/// format keeps one entry per line.
std::string OneLine(std::string_view value);

}  // namespace Corvane::Configuration
