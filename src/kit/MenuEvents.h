#pragma once
// Colours a label by colour name ("Black", "White" ...), so that menus can dim
// the labels of controls that cannot be used.
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace kit {

class MenuEvents : public engine::Component {
 public:
  /// Colours the text on this object; an unknown name is logged and changes nothing.
  void ChangeTextColor(std::string_view colorName);

  /// The colour of a name, or nothing for an unknown one.
  static std::optional<engine::Color> NamedColor(std::string_view colorName);

  engine::MessageTable Messages() const override;

 private:
  void ChangeTextColorByName(std::string colorName) { ChangeTextColor(colorName); }
};

}  // namespace kit
