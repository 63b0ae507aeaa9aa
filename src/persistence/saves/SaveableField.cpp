/*
 * Converts one marked field to and from JSON, choosing the conversion at compile time by the
 * pointer type the variant holds. Read has two routes: numbers, strings, key codes and colours go
 * through the text parser, while vectors and quaternions use the JSON library's own conversion. On
 * both routes the field is assigned only after the conversion has succeeded.
 */
#include "persistence/saves/SaveableField.h"

#include <type_traits>

#include "persistence/Corvane/Helper/Parser.h"

using Corvane::Helper::Parser;
using Corvane::JsonManager::JsonFloat;
using Corvane::JsonManager::JsonObject;

namespace {

// bool and char count as arithmetic, so they take the text route too.
template <class T>
constexpr bool kFromText = std::is_arithmetic_v<T> || std::is_same_v<T, std::string> ||
                           std::is_same_v<T, engine::KeyCode> || std::is_same_v<T, engine::Color>;

// The member as text, as the field's parser reads it: strings without their quotes.
std::string MemberText(const JsonObject& member) {
  // dump() would put quotes around a string; for other values it gives the plain text, such as 12
  // or true.
  if (member.is_string()) return member.get<std::string>();
  return member.dump();
}

}  // namespace

JsonObject SaveableField::Write() const {
  return std::visit(
      [](auto* value) -> JsonObject {
        using T = std::remove_pointer_t<decltype(value)>;
        // int8_t and uint8_t are types distinct from char, so they fall through to the last branch
        // and are written as numbers; only char becomes a one-character string.
        if constexpr (std::is_same_v<T, engine::Color>) return Parser::ColorToHtml(*value);
        else if constexpr (std::is_same_v<T, engine::KeyCode>) return std::string(engine::KeyName(*value));
        else if constexpr (std::is_same_v<T, char>) return std::string(1, *value);
        else if constexpr (std::is_same_v<T, float>) return JsonFloat(*value);
        else return *value;
      },
      field);
}

bool SaveableField::Read(const JsonObject& member) const {
  return std::visit(
      [&member](auto* value) -> bool {
        using T = std::remove_pointer_t<decltype(value)>;
        if constexpr (kFromText<T>) {
          if constexpr (std::is_same_v<T, engine::Color>) {
            // The parser falls back to transparent black; a saved colour that is no colour keeps the field.
            const std::string text = MemberText(member);
            // "#RRGGBBAA" has nine characters, so "#FF8000" with its seven is refused here.
            if (text.size() != 9 || text[0] != '#') return false;
          }
          // Without this a string field could take the text "null" or "[1]" as its value.
          if (member.is_object() || member.is_array() || member.is_null()) return false;
          const std::optional<T> parsed = Parser::Convert<T>(MemberText(member));
          if (!parsed) return false;
          *value = *parsed;
          return true;
        } else {
          try {
            *value = member.get<T>();
            return true;
          } catch (const JsonObject::exception&) {
            return false;
          }
        }
      },
      field);
}
