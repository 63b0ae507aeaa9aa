#pragma once
// A sprite (or a plain colour when there is none) filling its rectangle.
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Resources.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };

  std::shared_ptr<const Sprite> sprite;
  Type type = Type::Simple;
  /// Share of a filled image that shows (0..1), left to right.
  float fillAmount = 1.0f;
  bool preserveAspect = false;
};

}  // namespace engine
