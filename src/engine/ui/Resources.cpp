/*
 * Turns a resource name into a file below the root folder and remembers the outcome, found or not,
 * in one map per kind. A load asks its map first, and only an unknown name goes through the name
 * check and the search on disk. Sprites and fonts are recorded as name and path; their contents
 * are not decoded here, apart from the size read out of a PNG header.
 */
#include "engine/ui/Resources.h"

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// Names come from data files; a name must stay inside the asset folder.
bool IsSafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos) return false;
  const std::filesystem::path path{std::string(name)};
  // Whole path parts are compared, so "a..b" passes while "a/../b" is refused.
  for (const auto& part : path) {
    if (part == ".." || part == ".") return false;
  }
  return true;
}

// Most significant byte first, whatever the machine's own order: 0, 0, 1, 0 gives 256.
uint32_t BigEndian(const unsigned char* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
}

// A PNG keeps its size in the header chunk right after the signature.
void ReadPngSize(Sprite& sprite) {
  std::ifstream file(sprite.path, std::ios::binary);
  unsigned char header[24] = {};
  // A file shorter than 24 bytes, or one without the signature, leaves the size at 0.
  if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(std::begin(kSignature), std::end(kSignature), header)) return;
  // The width follows 8 signature bytes, 4 of chunk length and 4 of chunk type; the height comes
  // right after it.
  sprite.width = static_cast<int>(BigEndian(header + 16));
  sprite.height = static_cast<int>(BigEndian(header + 20));
}
}  // namespace

Resources::Resources(Engine& engine) : root_(engine.options().assets) {}

void Resources::SetRoot(std::filesystem::path root) {
  root_ = std::move(root);
  // Entries belong to the old folder, remembered misses included. Sprites and fonts already handed
  // out live on through their shared pointers.
  sprites_.clear();
  fonts_.clear();
}

std::filesystem::path Resources::Locate(std::string_view kind, std::string_view name,
                                        std::initializer_list<std::string_view> extensions) const {
  if (!IsSafeName(name)) {
    Log::Error("Resources: refused " + std::string(kind) + " name '" + std::string(name) + "'");
    return {};
  }
  if (root_.empty()) {
    Log::Warning("Resources: no " + std::string(kind) + " named '" + std::string(name) + "': no data folder was given");
    return {};
  }
  for (std::string_view extension : extensions) {
    // The extension is appended, not replaced, so "v1.2" becomes "v1.2.png". The first extension
    // in the list that matches wins.
    std::filesystem::path candidate = root_ / (std::string(name) + std::string(extension));
    // With an error code the check reports an unreadable path as false instead of throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  Log::Warning("Resources: no " + std::string(kind) + " named '" + std::string(name) + "' in " + root_.string());
  return {};
}

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second;
  std::shared_ptr<Sprite> sprite;
  if (auto path = Locate("sprite", name, {".png", ".jpg", ".jpeg", ".tga", ".bmp"}); !path.empty()) {
    sprite = std::make_shared<Sprite>(Sprite{std::string(name), path});
    ReadPngSize(*sprite);
  }
  sprites_.emplace(std::string(name), sprite);
  return sprite;
}

std::shared_ptr<const Font> Resources::LoadFont(std::string_view name) {
  if (auto it = fonts_.find(name); it != fonts_.end()) return it->second;
  std::shared_ptr<Font> font;
  if (auto path = Locate("font", name, {".ttf", ".otf", ".ttc"}); !path.empty())
    font = std::make_shared<Font>(Font{std::string(name), path});
  fonts_.emplace(std::string(name), font);
  return font;
}

}  // namespace engine
