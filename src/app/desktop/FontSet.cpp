/*
 * Picks a default font once at construction and opens fonts on demand, cached by path, face and
 * pixel size. Get tries the caller's own font first and falls back to the default. The set owns
 * the fonts it hands out, so they stay valid until it is destroyed, which must happen before
 * TTF_Quit.
 */
#include "app/desktop/FontSet.h"

#include <algorithm>
#include <system_error>

#include "engine/core/Log.h"

namespace app {

namespace {
bool IsFontFile(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  // std::tolower is undefined for negative values, hence the unsigned char; ".TTF" matches as
  // ".ttf".
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

std::optional<FontFile> AnyFontBelow(const std::filesystem::path& root) {
  std::error_code error;
  std::vector<std::filesystem::path> found;
  // The error_code overloads keep a missing root from throwing: the walk is then empty. An error
  // while stepping ends it, and fonts found so far still count.
  for (auto it = std::filesystem::recursive_directory_iterator(root, error); !error && it != std::filesystem::recursive_directory_iterator();
       it.increment(error)) {
    if (it->is_regular_file(error) && IsFontFile(it->path())) found.push_back(it->path());
  }
  if (found.empty()) return std::nullopt;
  std::sort(found.begin(), found.end());  // the same font on every run
  return FontFile{found.front(), 0};
}
}  // namespace

std::vector<FontFile> CjkFontCandidates() {
  return {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2}, {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 0}};
}

std::optional<FontFile> ChooseFont(const std::vector<FontFile>& candidates, const std::filesystem::path& searchRoot,
                                   std::vector<std::string>& notes) {
  // List order is preference: the first existing file wins, and each one missed before it leaves a
  // note.
  for (const FontFile& candidate : candidates) {
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate.path, error)) return candidate;
    notes.push_back("font " + candidate.path.string() + " is missing");
  }
  auto any = AnyFontBelow(searchRoot);
  if (any) {
    notes.push_back("no CJK font found; Chinese text may not show. Using " + any->path.string());
  } else {
    notes.push_back("no font found below " + searchRoot.string() + "; the HUD will show no text");
  }
  return any;
}

FontSet::FontSet() {
  std::vector<std::string> notes;
  defaultFont_ = ChooseFont(CjkFontCandidates(), "/usr/share/fonts", notes);
  for (const std::string& note : notes) engine::Log::Warning("kurune: " + note);
}

FontSet::~FontSet() {
  for (auto& [key, font] : open_) {
    if (font) TTF_CloseFont(font);
  }
}

TTF_Font* FontSet::Open(const FontFile& file, int pixelSize) {
  auto key = std::tuple{file.path.string(), file.faceIndex, pixelSize};
  auto it = open_.find(key);
  if (it != open_.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.faceIndex);
  // Warned once per path, though each pixel size of a bad font fails separately.
  if (!font && !reportedBadFonts_[file.path.string()]) {
    reportedBadFonts_[file.path.string()] = true;
    engine::Log::Warning("kurune: cannot open font " + file.path.string() + ": " + TTF_GetError());
  }
  // A failed open is cached as null too, so it is not retried on every request.
  open_.emplace(key, font);
  return font;
}

TTF_Font* FontSet::Get(const std::filesystem::path& ownFont, int pixelSize) {
  // Keeps sizes usable and bounds the cache: 0 becomes 4, 1000 becomes 512.
  pixelSize = std::clamp(pixelSize, 4, 512);
  if (!ownFont.empty()) {
    if (TTF_Font* own = Open({ownFont, 0}, pixelSize)) return own;
  }
  // Null when no font can be opened, so callers must check.
  return defaultFont_ ? Open(*defaultFont_, pixelSize) : nullptr;
}

}  // namespace app
