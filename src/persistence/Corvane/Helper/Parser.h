#pragma once
// Turns the value texts of the configuration file and of saved games back into
// typed values. Numbers and booleans follow the usual text forms (surrounding
// spaces and a leading sign allowed, invariant decimal point); a colour is the
// "#RRGGBBAA" form saves use; a key code is its enumeration name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"

namespace Corvane::Helper {

class Parser {
 public:
  /// The value of `text` as a T; nothing when the text does not parse as a T or
  /// T is not a type the game stores as text. A colour always has a value:
  /// transparent black when the text is not a "#RRGGBBAA" colour.
  template <class T>
  static std::optional<T> Convert(std::string_view text);

  /// "#" and the colour's RGBA as eight upper-case hexadecimal digits.
  static std::string ColorToHtml(const engine::Color& color);

 private:
  template <class Integer>
  static std::optional<Integer> ParseInteger(std::string_view text);
  template <class Floating>
  static std::optional<Floating> ParseFloating(std::string_view text);
  static std::optional<bool> ParseBool(std::string_view text);
  static std::optional<char> ParseChar(std::string_view text);
  static engine::Color ParseColor(std::string_view text);
};

template <class T>
std::optional<T> Parser::Convert(std::string_view text) {
  if constexpr (std::is_same_v<T, bool>) {
    return ParseBool(text);
  } else if constexpr (std::is_same_v<T, char>) {
    return ParseChar(text);
  } else if constexpr (std::is_integral_v<T>) {
    return ParseInteger<T>(text);
  } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
    return ParseFloating<T>(text);
  } else if constexpr (std::is_same_v<T, std::string>) {
    return std::string(text);
  } else if constexpr (std::is_same_v<T, engine::Color>) {
    return ParseColor(text);
  } else if constexpr (std::is_same_v<T, engine::KeyCode>) {
    return engine::ParseKeyCode(text);
  } else {
    return std::nullopt;
  }
}

}  // namespace Corvane::Helper
