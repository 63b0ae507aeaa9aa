/*
 * Converts setting and save texts to numbers, booleans, characters and colours, and colours back
 * to text. Numbers are trimmed, lose a leading plus and go to from_chars, which ignores the
 * locale. A text that does not fit gives nullopt, except for a colour, which falls back to clear.
 * The number templates have their bodies here, so Convert in the header links only against the
 * types instantiated at the end.
 */
#include "persistence/Corvane/Helper/Parser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "persistence/Corvane/Helper/Text.h"

namespace Corvane::Helper {

namespace {
// from_chars takes no leading '+', the usual text form does.
std::string_view NumberText(std::string_view text) {
  text = Trim(text);
  // "+5" becomes "5", while "+-5" stays whole and is refused rather than read as -5.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

template <class Number, class... Format>
std::optional<Number> FromChars(std::string_view text, Format... format) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, format...);
  // The whole text must be used up: "12abc" stops early and is refused. A value outside the type's
  // range, such as "300" for uint8_t, sets the error.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Clamping first keeps the result within 0 to 255, hence two hex digits; 0.5 gives 127.5, rounded
// to 128 and printed as "80".
int ColorByte(float channel) { return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

template <class Integer>
std::optional<Integer> Parser::ParseInteger(std::string_view text) {
  // With base 10 a prefix is not understood: "0x10" stops at the x and gives nothing.
  return FromChars<Integer>(NumberText(text), 10);
}

template <class Floating>
std::optional<Floating> Parser::ParseFloating(std::string_view text) {
  // The general format takes plain and exponent forms, so "1.5e3" is 1500.
  return FromChars<Floating>(NumberText(text), std::chars_format::general);
}

std::optional<bool> Parser::ParseBool(std::string_view text) {
  std::string lower(Trim(text));
  // Taken as unsigned char because tolower is undefined for negative values other than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "true") return true;
  if (lower == "false") return false;
  return std::nullopt;
}

std::optional<char> Parser::ParseChar(std::string_view text) {
  // Not trimmed, since a space is itself a valid character.
  if (text.size() != 1) return std::nullopt;
  return text[0];
}

engine::Color Parser::ParseColor(std::string_view text) {
  constexpr std::size_t kLength = 9;  // '#' and RRGGBBAA
  if (text.size() != kLength || text[0] != '#') return engine::Color::clear();
  float channels[4];
  for (int i = 0; i < 4; ++i) {
    // Pair i starts at 1 + 2i, after the '#': blue, i = 2, is read from positions 5 and 6. "80"
    // gives 8 * 16 + 0 = 128, about 0.502 as a channel.
    const int high = HexDigit(text[1 + 2 * i]);
    const int low = HexDigit(text[2 + 2 * i]);
    if (high < 0 || low < 0) return engine::Color::clear();
    channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

std::string Parser::ColorToHtml(const engine::Color& color) {
  // Room for '#', eight digits and the closing zero.
  char text[10];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", ColorByte(color.r), ColorByte(color.g), ColorByte(color.b),
                ColorByte(color.a));
  return text;
}

template std::optional<int8_t> Parser::ParseInteger(std::string_view);
template std::optional<uint8_t> Parser::ParseInteger(std::string_view);
template std::optional<int16_t> Parser::ParseInteger(std::string_view);
template std::optional<uint16_t> Parser::ParseInteger(std::string_view);
template std::optional<int32_t> Parser::ParseInteger(std::string_view);
template std::optional<uint32_t> Parser::ParseInteger(std::string_view);
// Both long and long long are listed because they are distinct types even where their sizes match,
// and int64_t names only one of them.
template std::optional<long> Parser::ParseInteger(std::string_view);
template std::optional<unsigned long> Parser::ParseInteger(std::string_view);
template std::optional<long long> Parser::ParseInteger(std::string_view);
template std::optional<unsigned long long> Parser::ParseInteger(std::string_view);
template std::optional<float> Parser::ParseFloating(std::string_view);
template std::optional<double> Parser::ParseFloating(std::string_view);

}  // namespace Corvane::Helper
