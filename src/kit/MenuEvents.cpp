/*
 * Recolours the text component on the same object from a fixed table of names, reached by direct
 * call or by message.
 */
#include "kit/MenuEvents.h"

#include <array>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

namespace kit {

std::optional<engine::Color> MenuEvents::NamedColor(std::string_view colorName) {
  static constexpr std::array<std::pair<std::string_view, engine::Color>, 7> kColors{{
      {"Black", engine::Color::black()},
      {"White", engine::Color::white()},
      {"Gray", {0.5f, 0.5f, 0.5f, 1.0f}},
      {"Red", engine::Color::red()},
      {"Green", engine::Color::green()},
      {"Yellow", engine::Color::yellow()},
      {"Blue", {0.0f, 0.0f, 1.0f, 1.0f}},
  }};
  for (const auto& [name, color] : kColors) {
    // The match is exact and case-sensitive: "Red" is found, "red" is not.
    if (name == colorName) return color;
  }
  return std::nullopt;
}

void MenuEvents::ChangeTextColor(std::string_view colorName) {
  engine::Text* label = GetComponent<engine::Text>();
  if (!label) {
    engine::Log::Error("MenuEvents on '" + name() + "': no text to colour");
    return;
  }
  // The lookup comes before any write, so a failed one leaves the label as it was. "Gray" on a
  // label with alpha 0.4 gives 0.5, 0.5, 0.5, 0.4.
  const std::optional<engine::Color> color = NamedColor(colorName);
  if (!color) {
    engine::Log::Error("MenuEvents on '" + name() + "': unknown colour '" + std::string(colorName) + "'");
    return;
  }
  // The label keeps its own transparency; only the hue changes.
  label->color = {color->r, color->g, color->b, label->color.a};
}

engine::MessageTable MenuEvents::Messages() const {
  // The message carries the public method's name but is bound to the private wrapper, which takes
  // a std::string and forwards it.
  static const engine::MessageEntry table[] = {
      engine::Message<&MenuEvents::ChangeTextColorByName>("ChangeTextColor")};
  return table;
}

}  // namespace kit
