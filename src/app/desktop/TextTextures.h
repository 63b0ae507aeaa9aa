#pragma once
// Lines of HUD text rendered by SDL_ttf into textures, white on clear (the
// shader tints them), kept while they are drawn and dropped a few seconds
// after they last were, so a changing counter does not fill the card.
#include <GL/glew.h>

#include <map>
#include <string>
#include <tuple>

#include "app/desktop/FontSet.h"

namespace app {

struct TextTexture {
  GLuint texture = 0;
  int width = 0;
  int height = 0;
};

/// Drops the markup of rich text (<b>, <i>, <color=...>, <size=...> and their ends).
std::string StripRichText(const std::string& text);

class TextTextures {
 public:
  TextTextures() = default;
  TextTextures(const TextTextures&) = delete;
  TextTextures& operator=(const TextTextures&) = delete;
  ~TextTextures();

  enum class Align { Left, Center, Right };
  /// The texture of `text` wrapped at `wrapWidth` pixels; empty (texture 0) for
  /// empty text or when no font opens.
  const TextTexture& Get(FontSet& fonts, const std::string& fontFile, int pixelSize, int wrapWidth, Align align,
                         const std::string& text);
  /// Called once a frame: forgets what has not been drawn for a while.
  void EndFrame();

 private:
  struct Entry {
    TextTexture image;
    int lastFrame = 0;
  };
  using Key = std::tuple<std::string, int, int, int, std::string>;
  std::map<Key, Entry> entries_;
  int frame_ = 0;
};

}  // namespace app
