#include "app/desktop/Screenshot.h"

#include <string>

#include "engine/core/FileIO.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace app {

namespace {
void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}
}  // namespace

bool WritePng(const std::filesystem::path& path, const Picture& picture) {
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4) {
    return false;
  }
  std::string bytes;
  if (!stbi_write_png_to_func(Append, &bytes, picture.width, picture.height, 4, picture.pixels.data(), picture.width * 4)) return false;
  return engine::WriteFileAtomic(path, bytes);
}

}  // namespace app
