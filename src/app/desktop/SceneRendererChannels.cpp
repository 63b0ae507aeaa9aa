// The security cameras' pass: each camera with a render target draws, from its
// own place and with its own view, into that target's picture before the
// window's cameras draw, never into the window. A channel no screen in view
// shows is not drawn (its picture keeps its last frame). The window's overlays
// (blood, eyelids, fade) are the HUD's and never reach a channel.
#include <algorithm>
#include <cmath>

#include "app/desktop/SceneRenderer.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"

namespace app {

namespace {
/// The render target a material's "_MainTex" names, if it names one.
const std::string* NamedTexture(const engine::Material& material) {
  const auto& textures = material.textures();
  const auto it = textures.find(engine::MaterialProperty::MainTex);
  return it == textures.end() || it->second.empty() ? nullptr : &it->second;
}
}  // namespace

void SceneRenderer::DrawChannels(engine::Engine& engine, const std::vector<engine::Camera*>& channelCameras,
                                 const std::vector<engine::Camera*>& windowCameras, int pixelWidth, int pixelHeight) {
  channelsInView_.clear();
  if (channelCameras.empty()) return;
  ChannelsInView(engine, windowCameras, pixelWidth, pixelHeight);
  look_.night = true;
  for (const engine::Camera* camera : channelCameras) {
    const engine::RenderTexture& target = *camera->targetTexture;
    if (std::ranges::find(channelsInView_, target.name) == channelsInView_.end()) continue;
    if (targets_.Bind(target)) DrawCamera(engine, *camera, target.width, target.height);
  }
  targets_.Unbind();
  look_.night = false;
}

void SceneRenderer::ChannelsInView(engine::Engine& engine, const std::vector<engine::Camera*>& windowCameras, int pixelWidth,
                                   int pixelHeight) {
  const engine::RenderWorld& world = engine.System<engine::RenderWorld>();
  std::vector<const engine::MeshRenderer*> screens;
  for (const engine::MeshRenderer* renderer : engine.FindObjectsOfType<engine::MeshRenderer>()) {
    const engine::Material* material = renderer->isShown() ? renderer->sharedMaterial(0).get() : nullptr;
    const std::string* name = material ? NamedTexture(*material) : nullptr;
    if (name && world.FindRenderTexture(*name)) screens.push_back(renderer);
  }
  if (screens.empty()) return;
  for (const engine::Camera* camera : windowCameras) {
    const PixelRect viewport = ViewportOf(*camera, pixelWidth, pixelHeight);
    if (viewport.w <= 0 || viewport.h <= 0) continue;
    // The window camera's own culling, worked out again when it draws.
    culling_.See(engine, ViewProjection(*camera, viewport), camera->transform()->position());
    for (const engine::MeshRenderer* screen : screens) {
      const std::string& name = *NamedTexture(*screen->sharedMaterial(0));
      if (std::ranges::find(channelsInView_, name) != channelsInView_.end()) continue;
      const engine::Bounds bounds = screen->bounds();
      if (camera->Sees(screen->gameObject()->layer()) && camera->Contains(bounds) && culling_.Shows(bounds)) channelsInView_.push_back(name);
    }
  }
}

bool SceneRenderer::BindChannelPicture(const engine::Material& material) {
  const std::string* name = NamedTexture(material);
  const GLuint picture = name ? targets_.Picture(*name) : 0;
  if (!picture) return false;
  glBindTexture(GL_TEXTURE_2D, picture);
  return true;
}

}  // namespace app
