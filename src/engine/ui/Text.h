#pragma once
// A line or block of UTF-8 text on a canvas.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/Resources.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

class Text : public Graphic {
 public:
  /// UTF-8; may hold Chinese and the colour tags of rich text.
  std::string text;
  /// Null draws with the front end's default font.
  std::shared_ptr<const Font> font;
  /// Pixels.
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
};

}  // namespace engine
