#pragma once
// Draws over the world: the screen effects of the render world (blood, eyelids)
// and the camera's blood passes, then every screen-space canvas in sorting
// order with its images (their sprite, or a coloured quad without one; filled
// ones cut to their fill) and
// texts (SDL_ttf, crisp at the window's size), then the fade colour over all.
#include <map>
#include <string>

#include "app/desktop/FontSet.h"
#include "app/desktop/GlProgram.h"
#include "app/desktop/HudLayout.h"
#include "app/desktop/TextTextures.h"
#include "engine/core/Math.h"

namespace engine {
class Canvas;
class Engine;
class GameObject;
class Graphic;
class Image;
class Text;
struct Rect;
struct Sprite;
}  // namespace engine

namespace app {

class HudRenderer {
 public:
  HudRenderer() = default;
  HudRenderer(const HudRenderer&) = delete;
  HudRenderer& operator=(const HudRenderer&) = delete;
  ~HudRenderer();

  bool Init(std::string& error);
  void Draw(engine::Engine& engine, int pixelWidth, int pixelHeight);

 private:
  enum class Fill { Solid = 0, Texture = 1, Blood = 2 };

  void DrawEffects(engine::Engine& engine);
  void DrawCanvas(const engine::Canvas& canvas);
  void DrawTree(const engine::GameObject& object, float alpha);
  void DrawImage(const engine::Image& image, engine::Color color);
  void DrawText(const engine::Text& text, engine::Color color);
  /// The sprite's texture, loaded on first use; 0 (said once) when it cannot be read.
  GLuint SpriteTexture(const engine::Sprite& sprite);
  /// A rectangle in window pixels (origin bottom-left); a texture fill shows
  /// the left `uvWidth` of the bound texture.
  void Quad(float x, float y, float w, float h, engine::Color color, Fill fill, float amount = 0.0f, float uvWidth = 1.0f);

  GlProgram program_;
  GLuint vertexArray_ = 0;
  GLuint buffer_ = 0;
  FontSet fonts_;
  TextTextures texts_;
  struct SpriteImage {
    GLuint texture = 0;
    float aspect = 1.0f;  // width / height
  };
  std::map<std::string, SpriteImage> sprites_;
  HudLayout layout_;
  int pixelWidth_ = 1;
  int pixelHeight_ = 1;
};

}  // namespace app
