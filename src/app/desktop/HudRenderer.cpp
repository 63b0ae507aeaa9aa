/*
 * Paints the HUD as a series of blended rectangles, back to front, with one shader and one unit
 * square. Draw sets the GL state and the frame's scale, then goes from the screen effects through
 * the canvas trees to the fade; each rectangle ends in Quad, which relies on that state still
 * being bound. Widget rectangles come in canvas units and are multiplied by layout_.scale, since
 * Quad works in window pixels with y upwards. Init must have succeeded before Draw is called.
 */
#include "app/desktop/HudRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/desktop/Screenshot.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace app {

namespace {
// Stretches the unit square over uRect and maps pixels to clip space: x = 320 in a window 1280
// wide gives 320 / 1280 * 2 - 1 = -0.5. Both spaces have y upwards, so nothing is flipped here.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect;      // x, y, width, height in window pixels
uniform vec2 uWindow;
out vec2 vUv;
void main() {
  vUv = aCorner;
  vec2 pixel = uRect.xy + aCorner * uRect.zw;
  gl_Position = vec4(pixel / uWindow * 2.0 - 1.0, 0.0, 1.0);
}
)";

// In the blood branch the centre of the screen has edge 0 and stays clear, while a corner gives
// length(0.6, 0.5) * 1.3, about 1.02, and so edge 1. The hash is constant within each of 60
// columns, which makes the streaks, and they grow stronger towards the bottom. Alpha stops at
// 0.92, so a little of the world still shows through.
const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
out vec4 fragColor;
uniform vec4 uColor;
uniform int uFill;       // 0 solid, 1 texture (text rows run top down), 2 blood at the edges
uniform float uAmount;
uniform float uUvWidth;
uniform sampler2D uImage;

float Hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }

void main() {
  if (uFill == 1) {
    fragColor = texture(uImage, vec2(vUv.x * uUvWidth, 1.0 - vUv.y)) * uColor;
  } else if (uFill == 2) {
    // Darker and thicker towards the edges, with streaks running down.
    vec2 c = vUv - 0.5;
    float edge = smoothstep(0.25, 0.75, length(c * vec2(1.2, 1.0)) * 1.3);
    float streak = Hash(vec2(floor(vUv.x * 60.0), 1.0)) * (1.0 - vUv.y) * 0.5;
    float a = clamp((edge + streak * edge) * uAmount * 1.4, 0.0, 0.92);
    fragColor = vec4(0.35 + 0.2 * edge, 0.0, 0.0, a);
  } else {
    fragColor = uColor;
  }
}
)";

// The tint a selectable lays over the graphic it drives.
engine::Color StateTint(const engine::Graphic& graphic) {
  // A selectable without an explicit target drives the Graphic on its own object. The first one
  // that drives this graphic wins, and white leaves the colour unchanged in Times.
  for (const engine::Selectable* s : graphic.gameObject()->GetComponents<engine::Selectable>()) {
    const engine::Graphic* target = s->targetGraphic ? s->targetGraphic.get() : s->GetComponent<engine::Graphic>();
    if (target == &graphic) return s->stateColor();
  }
  return engine::Color::white();
}

engine::Color Times(engine::Color a, engine::Color b, float alpha) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha}; }

// Anchors are numbered row by row, three to a row, so the remainder is the column: 5 % 3 = 2 means
// right. DrawText takes the row from the same number by division.
TextTextures::Align Horizontal(engine::TextAnchor anchor) {
  switch (static_cast<int>(anchor) % 3) {
    case 0: return TextTextures::Align::Left;
    case 1: return TextTextures::Align::Center;
    default: return TextTextures::Align::Right;
  }
}
}  // namespace

HudRenderer::~HudRenderer() {
  // An entry whose picture could not be read holds texture 0, which glDeleteTextures ignores. The
  // GL context must still be current here.
  for (auto& [path, image] : sprites_) glDeleteTextures(1, &image.texture);
  if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
  if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
}

bool HudRenderer::Init(std::string& error) {
  if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
  // Two triangles cover the square from 0 to 1, and the shader uses the same numbers as position
  // and as texture coordinate.
  const float corners[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // The pointer call records the buffer bound at this moment in the vertex array, so Draw needs to
  // bind only the vertex array.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
  return true;
}

void HudRenderer::Draw(engine::Engine& engine, int pixelWidth, int pixelHeight) {
  // A minimised window can report a size of 0, and the vertex shader divides by this size.
  pixelWidth_ = std::max(pixelWidth, 1);
  pixelHeight_ = std::max(pixelHeight, 1);
  layout_ = HudLayout::ForWindow(pixelWidth_, pixelHeight_);
  glViewport(0, 0, pixelWidth_, pixelHeight_);
  // The HUD is ordered by drawing order alone, so depth left behind by the world must not hide it.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  program_.Set("uWindow", glm::vec2(pixelWidth_, pixelHeight_));
  // The sampler reads texture unit 0, the unit DrawImage and DrawText bind to.
  program_.Set("uImage", 0);
  glBindVertexArray(vertexArray_);

  DrawEffects(engine);
  std::vector<engine::Canvas*> canvases = engine.FindObjectsOfType<engine::Canvas>();
  // A nested canvas is dropped from the list because DrawTree already reaches it through its root;
  // keeping it would draw it twice.
  std::erase_if(canvases, [](const engine::Canvas* c) { return !c->isActiveAndEnabled() || engine::Canvas::RootOf(*c->gameObject()) != c; });
  // The stable sort keeps canvases of equal sortingOrder in the order they were found, so they do
  // not swap places through the sort.
  std::stable_sort(canvases.begin(), canvases.end(), [](const auto* a, const auto* b) { return a->sortingOrder < b->sortingOrder; });
  for (const engine::Canvas* canvas : canvases) DrawCanvas(*canvas);
  const engine::Color fade = engine.System<engine::RenderWorld>().effects.fadeColor;
  // Drawn last, so that the fade covers the HUD as well as the world.
  if (fade.a > 0.0f) Quad(0, 0, static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_), fade, Fill::Solid);

  glBindVertexArray(0);
  texts_.EndFrame();
}

void HudRenderer::DrawEffects(engine::Engine& engine) {
  const engine::ScreenEffects& effects = engine.System<engine::RenderWorld>().effects;
  float blood = effects.bloodAmount;
  if (const engine::Camera* camera = engine::Camera::main(engine)) {
    for (const auto& pass : camera->screenPasses) {
      // The strongest source decides the amount; the sources are not added up.
      if (pass) blood = std::max(blood, pass->GetFloat("_BloodAmount"));
    }
  }
  const auto w = static_cast<float>(pixelWidth_), h = static_cast<float>(pixelHeight_);
  // White is passed only to get past Quad's alpha test; the blood branch of the shader does not
  // read uColor.
  if (blood > 0.0f) Quad(0, 0, w, h, engine::Color::white(), Fill::Blood, std::clamp(blood, 0.0f, 1.0f));
  // Each lid covers up to half the height. At 720 pixels and 0.5 closed each is 180 high, and at 1
  // they meet in the middle.
  const float lid = std::clamp(effects.eyelidClosed, 0.0f, 1.0f) * h * 0.5f;
  if (lid > 0.0f) {
    Quad(0, h - lid, w, lid, engine::Color::black(), Fill::Solid);
    Quad(0, 0, w, lid, engine::Color::black(), Fill::Solid);
  }
}

void HudRenderer::DrawCanvas(const engine::Canvas& canvas) { DrawTree(*canvas.gameObject(), 1.0f); }

// Draws an object's own graphics before its children, so children lie on top of their parent.
// Alpha is passed by value: a group at 0.5 inside another at 0.5 gives 0.25 to its subtree and
// leaves siblings alone.
void HudRenderer::DrawTree(const engine::GameObject& object, float alpha) {
  if (!object.activeInHierarchy()) return;
  for (const engine::CanvasGroup* group : object.GetComponents<engine::CanvasGroup>()) {
    if (group->enabled()) alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
  }
  // Nothing below can become visible again, as group factors are at most 1, so the whole subtree
  // is skipped.
  if (alpha <= 0.0f) return;
  for (const engine::Graphic* graphic : object.GetComponents<engine::Graphic>()) {
    // A disabled graphic hides only itself; the children are still walked below.
    if (!graphic->enabled() || !graphic->rectTransform()) continue;
    const engine::Color color = Times(graphic->color, StateTint(*graphic), alpha);
    if (auto image = dynamic_cast<const engine::Image*>(graphic)) DrawImage(*image, color);
    if (auto text = dynamic_cast<const engine::Text*>(graphic)) DrawText(*text, color);
  }
  for (const engine::Transform* child : object.transform()->children()) DrawTree(*child->gameObject(), alpha);
}

void HudRenderer::DrawImage(const engine::Image& image, engine::Color color) {
  const engine::Rect r = image.rectTransform()->screenRect();
  const float fill = image.type == engine::Image::Type::Filled ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1.0f;
  const float s = layout_.scale;
  float x = r.x * s, y = r.y * s, w = r.width * s, h = r.height * s;
  const GLuint texture = image.sprite ? SpriteTexture(*image.sprite) : 0;
  // Without a sprite, or with one that could not be read, the widget's box is filled with its
  // colour.
  if (texture == 0) {
    Quad(x, y, w * fill, h, color, Fill::Solid);
    return;
  }
  // SpriteTexture has just made this entry under the same key, so the lookup does not add an empty
  // one.
  const float aspect = sprites_[image.sprite->path.string()].aspect;
  if (image.preserveAspect && h > 0.0f) {
    // The largest box of the sprite's shape that fits, centred.
    const float fitW = std::min(w, h * aspect), fitH = std::min(h, w / aspect);
    // A square sprite in a box of 200 x 100 becomes 100 x 100 and moves 50 pixels to the right.
    x += (w - fitW) * 0.5f;
    y += (h - fitH) * 0.5f;
    w = fitW;
    h = fitH;
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Width and texture width are cut by the same factor, so the picture is cropped and not
  // squeezed: a fill of 0.25 on 200 pixels shows the left quarter in 50 pixels.
  Quad(x, y, w * fill, h, color, Fill::Texture, 0.0f, fill);
}

GLuint HudRenderer::SpriteTexture(const engine::Sprite& sprite) {
  const std::string key = sprite.path.string();
  auto it = sprites_.find(key);
  if (it != sprites_.end()) return it->second.texture;
  SpriteImage entry;
  std::optional<Picture> picture = ReadImage(sprite.path);
  if (!picture) {
    engine::Log::Warning("kurune: cannot read the image of sprite '" + sprite.name + "' (" + key + "); drawing its colour");
  } else {
    glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    // Rows are read as tightly packed, whatever alignment an earlier upload had set.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture->width, picture->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, picture->pixels.data());
    // No mipmaps, although icons are drawn well below their size: on the software renderer a
    // mipmapped picture cost about half a millisecond a draw, a tenth of a frame for the touch controls.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps linear filtering from mixing in the opposite edge at the border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.aspect = static_cast<float>(picture->width) / static_cast<float>(picture->height);
  }
  // A failed read is stored as well, with texture 0, so that neither the file access nor the
  // warning comes back at each draw.
  sprites_.emplace(key, entry);
  return entry.texture;
}

void HudRenderer::DrawText(const engine::Text& text, engine::Color color) {
  const engine::Rect r = text.rectTransform()->screenRect();
  const float s = layout_.scale;
  const std::string content = text.richText ? StripRichText(text.text) : text.text;
  // Text is rendered at its final size instead of being stretched: size 24 in a window 1080 high
  // has scale 1.5 and is set at 36 pixels.
  const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) * s)));
  const std::string fontFile = text.font ? text.font->path.string() : std::string();
  const TextTexture& image =
      texts_.Get(fonts_, fontFile, pixelSize, static_cast<int>(r.width * s), Horizontal(text.alignment), content);
  if (image.texture == 0) return;
  const auto w = static_cast<float>(image.width), h = static_cast<float>(image.height);
  // Column 0, 1 or 2 puts none, half or all of the spare width on the left. Text 100 wide in a box
  // of 300 starts 0, 100 or 200 pixels in.
  const int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
  const float x = r.x * s + (r.width * s - w) * 0.5f * static_cast<float>(column);
  // Rows of the anchor run upper, middle, lower; screen y grows upwards.
  const float y = r.y * s + (r.height * s - h) * (1.0f - 0.5f * static_cast<float>(row));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, image.texture);
  // Whole-pixel positions with the image's own size put one texel on one pixel, which keeps the
  // glyphs sharp.
  Quad(std::round(x), std::round(y), w, h, color, Fill::Texture);
}

// Expects Draw's program and vertex array to be bound, and for a texture fill the caller's texture
// on unit 0.
void HudRenderer::Quad(float x, float y, float w, float h, engine::Color color, Fill fill, float amount, float uvWidth) {
  // An invisible widget (the look area is half the window) would still cost a blend of every pixel.
  if (w <= 0.0f || h <= 0.0f || color.a <= 0.0f) return;
  program_.Set("uRect", glm::vec4(x, y, w, h));
  program_.Set("uColor", glm::vec4(color.r, color.g, color.b, color.a));
  // The values of Fill have to match the uFill branches in the fragment shader.
  program_.Set("uFill", static_cast<int>(fill));
  program_.Set("uAmount", amount);
  program_.Set("uUvWidth", uvWidth);
  glDrawArrays(GL_TRIANGLES, 0, 6);
}

}  // namespace app
