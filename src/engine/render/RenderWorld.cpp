/*
 * Checks window sizes and keeps the list of named render textures. Creation searches that list
 * first, so lookup by name has a single match at that moment.
 */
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

std::shared_ptr<RenderTexture> RenderWorld::CreateRenderTexture(std::string name, int width, int height) {
  // An empty name is refused too. A caller has to handle the null result.
  if (width <= 0 || height <= 0 || name.empty() || FindRenderTexture(name)) {
    Log::Error("RenderWorld: refused render texture '" + name + "' of " + std::to_string(width) + "x" +
               std::to_string(height));
    return nullptr;
  }
  // The list shares ownership, so a texture outlives the caller's pointer and stays findable.
  renderTextures_.push_back(std::make_shared<RenderTexture>(RenderTexture{std::move(name), width, height}));
  return renderTextures_.back();
}

std::shared_ptr<RenderTexture> RenderWorld::FindRenderTexture(std::string_view name) const {
  for (const auto& texture : renderTextures_) {
    if (texture->name == name) return texture;
  }
  return nullptr;
}

}  // namespace engine
