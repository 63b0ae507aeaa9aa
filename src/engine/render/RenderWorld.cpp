#include "engine/render/RenderWorld.h"

#include "engine/core/Log.h"

namespace engine {

void Screen::SetResolution(int width, int height, bool fullScreen) {
  if (width <= 0 || height <= 0) {
    Log::Error("Screen: refused resolution " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  current_ = {width, height};
  fullScreen_ = fullScreen;
}

}  // namespace engine
