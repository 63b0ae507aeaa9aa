#pragma once
// The HUD is laid out on a canvas 720 units tall (as wide as the window's
// shape makes it) and drawn scaled to the window, so it keeps its proportions
// at 1280 x 720, 640 x 360 or full screen. The engine's Screen, the pointer
// and every RectTransform work in these canvas units.
#include <algorithm>
#include <cmath>

namespace app {

struct HudLayout {
  static constexpr float kReferenceHeight = 720.0f;

  int canvasWidth = 1280;
  int canvasHeight = 720;
  /// Window pixels per canvas unit.
  float scale = 1.0f;

  static HudLayout ForWindow(int pixelWidth, int pixelHeight) {
    HudLayout layout;
    pixelWidth = std::max(pixelWidth, 1);
    pixelHeight = std::max(pixelHeight, 1);
    layout.scale = static_cast<float>(pixelHeight) / kReferenceHeight;
    layout.canvasHeight = static_cast<int>(kReferenceHeight);
    layout.canvasWidth = std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelWidth) / layout.scale)));
    return layout;
  }
};

}  // namespace app
