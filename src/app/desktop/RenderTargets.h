#pragma once
// The off-screen pictures that cameras with a render target draw into (the
// security monitors' channels): one colour texture and depth buffer per target,
// made the first time the target is drawn and kept while the renderer lives.
#include <GL/glew.h>

#include <map>
#include <string>
#include <string_view>

namespace engine {
struct RenderTexture;
}

namespace app {

class RenderTargets {
 public:
  RenderTargets() = default;
  RenderTargets(const RenderTargets&) = delete;
  RenderTargets& operator=(const RenderTargets&) = delete;
  ~RenderTargets();

  /// Draws go into the target from here on; false (with a log line, once) when the GL refuses it.
  bool Bind(const engine::RenderTexture& target);
  /// Back to the picture that was bound before the first Bind.
  void Unbind();
  /// The picture of a target drawn before; 0 for a name never drawn.
  GLuint Picture(std::string_view name) const;

 private:
  struct Target {
    GLuint framebuffer = 0, colour = 0, depth = 0;
    int width = 0, height = 0;
    bool failed = false;
  };
  Target Make(const engine::RenderTexture& target) const;
  static void Release(Target& target);

  std::map<std::string, Target, std::less<>> targets_;
  GLint windowFramebuffer_ = 0;
  bool bound_ = false;
};

}  // namespace app
