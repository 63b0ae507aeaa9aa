/*
 * Keeps one texture for each combination of font, size, wrap width, alignment and text. Get
 * renders on the first request and stamps the entry with the current frame; EndFrame advances the
 * frame count and deletes entries left unstamped too long. Both, and the destructor, call OpenGL
 * and so need its context current.
 */
#include "app/desktop/TextTextures.h"

#include <array>
#include <string_view>

namespace app {

namespace {
constexpr int kKeepFrames = 180;

// Takes the text between the brackets. "/color" and "color=red" pass, while "bold" fails because
// the letter after "b" is not "=".
bool IsMarkup(std::string_view tag) {
  if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
  for (std::string_view name : {"b", "i", "color", "size"}) {
    if (tag == name || (tag.size() > name.size() && tag.substr(0, name.size()) == name && tag[name.size()] == '=')) return true;
  }
  return false;
}

TextTexture Upload(SDL_Surface* rendered) {
  TextTexture out;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
  if (!rgba) return out;
  glGenTextures(1, &out.texture);
  glBindTexture(GL_TEXTURE_2D, out.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Surface rows may be padded, so the row length comes from the pitch in 4-byte pixels. It is set
  // back to 0 afterwards because it would skew later uploads.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  out.width = rgba->w;
  out.height = rgba->h;
  SDL_FreeSurface(rgba);
  return out;
}
}  // namespace

std::string StripRichText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '<') {
      std::size_t close = text.find('>', i);
      // A "<" that is never closed or opens no known tag is kept as text: "<b>Hi</b> <3" becomes
      // "Hi <3".
      if (close != std::string::npos && IsMarkup(std::string_view(text).substr(i + 1, close - i - 1))) {
        i = close;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

TextTextures::~TextTextures() {
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.image.texture);
}

const TextTexture& TextTextures::Get(FontSet& fonts, const std::string& fontFile, int pixelSize, int wrapWidth, Align align,
                                     const std::string& text) {
  Key key{fontFile, pixelSize, wrapWidth, static_cast<int>(align), text};
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Entry entry;
    TTF_Font* font = text.empty() ? nullptr : fonts.Get(fontFile, pixelSize);
    if (font) {
      // Indexed by Align, so the order must stay Left, Center, Right.
      const std::array<int, 3> aligns = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
      TTF_SetFontWrappedAlign(font, aligns[static_cast<std::size_t>(align)]);
      SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                              static_cast<Uint32>(std::max(wrapWidth, 1)));
      if (rendered) {
        entry.image = Upload(rendered);
        SDL_FreeSurface(rendered);
      }
    }
    // Failures are stored too, with texture 0, so text that cannot be rendered is not tried again
    // every frame. The returned reference lasts until EndFrame drops the entry.
    it = entries_.emplace(std::move(key), entry).first;
  }
  it->second.lastFrame = frame_;
  return it->second.image;
}

void TextTextures::EndFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry last used in frame 10 goes when the count reaches 191. Deleting texture 0 is
    // ignored by OpenGL.
    if (frame_ - it->second.lastFrame > kKeepFrames) {
      glDeleteTextures(1, &it->second.image.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace app
