/*
 * Keeps one framebuffer per render texture name, built by Make at the first Bind of that name and
 * looked up afterwards. Bind notes which framebuffer was current before a run of Binds, and Unbind
 * puts it back, so several targets can be bound in turn before one Unbind. Making, binding and
 * deleting need the GL context current, so this object has to go before the context does.
 */
#include "app/desktop/RenderTargets.h"

#include "engine/core/Log.h"
#include "engine/render/RenderWorld.h"

namespace app {

RenderTargets::~RenderTargets() {
  for (auto& [name, target] : targets_) Release(target);
}

void RenderTargets::Release(Target& target) {
  if (target.framebuffer) glDeleteFramebuffers(1, &target.framebuffer);
  if (target.colour) glDeleteTextures(1, &target.colour);
  if (target.depth) glDeleteRenderbuffers(1, &target.depth);
  // Zeroed names make a second Release of the same target delete nothing.
  target = Target{};
}

RenderTargets::Target RenderTargets::Make(const engine::RenderTexture& texture) const {
  Target target;
  target.width = texture.width;
  target.height = texture.height;
  glGenTextures(1, &target.colour);
  glBindTexture(GL_TEXTURE_2D, target.colour);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &target.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, texture.width, texture.height);
  glGenFramebuffers(1, &target.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.colour, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
  // The check looks at the framebuffer bound just above, which stays bound on return.
  target.failed = glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE;
  return target;
}

bool RenderTargets::Bind(const engine::RenderTexture& texture) {
  // Asked only at the first Bind of a run, and before Make changes the binding; otherwise Unbind
  // would return to another target.
  if (!bound_) glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &windowFramebuffer_);
  bound_ = true;
  auto it = targets_.find(texture.name);
  if (it == targets_.end()) {
    it = targets_.emplace(texture.name, Make(texture)).first;
    if (it->second.failed)
      engine::Log::Warning("kurune: the GL cannot draw into the render target " + texture.name + "; its screens stay dark");
  }
  // A failed target stays in the map, so it is neither built nor logged again.
  if (it->second.failed) {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(windowFramebuffer_));
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, it->second.framebuffer);
  return true;
}

void RenderTargets::Unbind() {
  if (!bound_) return;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(windowFramebuffer_));
  bound_ = false;
}

GLuint RenderTargets::Picture(std::string_view name) const {
  const auto it = targets_.find(name);
  return it == targets_.end() || it->second.failed ? 0 : it->second.colour;
}

}  // namespace app
