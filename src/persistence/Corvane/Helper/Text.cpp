/*
 * Byte-level text helpers in which UTF-8 validity rests on one decoder: the validator walks a text
 * sequence by sequence and stops at the first malformed one. Trimming and mark removal return
 * views into the caller's buffer, which must outlive them, while the excerpt is a copy.
 */
#include "persistence/Corvane/Helper/Text.h"

namespace Corvane::Helper {

namespace {
constexpr std::string_view kSpace = " \t\r\n\v\f";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the UTF-8 sequence starting at `at`, or 0 when it is malformed.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned minimum = 0;
  unsigned code = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, code = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, code = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, code = lead & 0x07u;
  } else {
    return 0;
  }
  // Checked before the loop, which would otherwise read past the end when a text stops in
  // mid-sequence.
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!IsContinuation(byte)) return 0;
    code = (code << 6) | (byte & 0x3Fu);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // Overlong forms fail on the minimum: C0 80 decodes to 0, below 0x80. E2 82 AC gives 0x20AC,
  // above 0x800, so its length 3 is returned.
  return (code < minimum || code > 0x10FFFF || surrogate) ? 0 : length;
}
}  // namespace

std::string_view Trim(std::string_view text) {
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

bool IsUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = SequenceLength(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

// The cut moves back to a lead byte: "aé" is 61 C3 A9, so a limit of 2 drops to 1 and gives
// "a...". The dots come on top of the limit.
std::string Excerpt(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return std::string(text);
  // Never cut a character in two.
  while (limit > 0 && IsContinuation(static_cast<unsigned char>(text[limit]))) --limit;
  return std::string(text.substr(0, limit)) + "...";
}

}  // namespace Corvane::Helper
