#pragma once
// Text placed in the world (room signs, key labels, the monitor's camera name),
// drawn facing along the object's forward axis.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"

namespace engine {

class TextMesh : public Component {
 public:
  /// UTF-8.
  std::string text;
  Color color = Color::white();
  std::shared_ptr<const Font> font;
  int fontSize = 0;  // 0: the font's own size
  /// World units per font pixel.
  float characterSize = 1.0f;
  TextAnchor anchor = TextAnchor::MiddleCenter;
};

}  // namespace engine
