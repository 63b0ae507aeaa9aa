#pragma once
// Small text helpers shared by the file stores.
#include <string>
#include <string_view>

namespace Corvane::Helper {

/// `text` without surrounding spaces, tabs and line ends.
std::string_view Trim(std::string_view text);
/// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view text);
/// `text` without a leading UTF-8 byte-order mark, which other editors like to add.
std::string_view WithoutByteOrderMark(std::string_view text);
/// `text` shortened to about `limit` bytes for a log line.
std::string Excerpt(std::string_view text, std::size_t limit = 60);

}  // namespace Corvane::Helper
