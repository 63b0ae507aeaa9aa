#pragma once
// The fonts the HUD writes with. The default is the Simplified Chinese face of
// Noto Sans CJK; when it is missing the WenQuanYi font stands in, then any
// font found on the system, each step said once in the log. Faces are opened
// per pixel size, as SDL_ttf wants.
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace app {

struct FontFile {
  std::filesystem::path path;
  int faceIndex = 0;
};

/// The CJK fonts to try, best first.
std::vector<FontFile> CjkFontCandidates();
/// The first candidate that exists, else the first .ttf/.otf/.ttc found below
/// `searchRoot`; nothing when there is no font at all. `notes` gets one line
/// per candidate that was passed over.
std::optional<FontFile> ChooseFont(const std::vector<FontFile>& candidates, const std::filesystem::path& searchRoot,
                                   std::vector<std::string>& notes);

class FontSet {
 public:
  /// Chooses the default font (see ChooseFont) and logs what it chose.
  FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;
  ~FontSet();

  bool hasDefault() const { return defaultFont_.has_value(); }
  const FontFile* defaultFont() const { return defaultFont_ ? &*defaultFont_ : nullptr; }
  /// The face at a pixel size; a widget's own font file when it opens, else the
  /// default. Null only when no font exists at all.
  TTF_Font* Get(const std::filesystem::path& ownFont, int pixelSize);

 private:
  TTF_Font* Open(const FontFile& file, int pixelSize);

  std::optional<FontFile> defaultFont_;
  std::map<std::tuple<std::string, int, int>, TTF_Font*> open_;
  std::map<std::string, bool> reportedBadFonts_;
};

}  // namespace app
