#pragma once
// A blur over a camera's image (the view behind a paused or examining HUD);
// switched with the component's enabled flag.
#include "engine/core/Component.h"

namespace engine {

class BlurEffect : public Component {
 public:
  /// Passes of the blur; more is softer.
  int iterations = 3;
  /// Pixel spread of each pass.
  float blurSpread = 0.6f;
};

}  // namespace engine
