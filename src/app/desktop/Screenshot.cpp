/*
 * Codes pictures to and from image files, with stb working only on memory: its own file access is
 * compiled out, so reading and writing go through the engine's FileIO. In both directions the
 * pixels are tightly packed, four bytes each, with no padding between rows.
 */
#include "app/desktop/Screenshot.h"

#include <string>
#include <system_error>

#include "engine/core/FileIO.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#include <stb_image.h>

namespace app {

namespace {
// The context is the string WritePng hands over; adding at its end works however many pieces the
// encoder sends.
void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}
}  // namespace

bool WritePng(const std::filesystem::path& path, const Picture& picture) {
  // A 2 by 3 picture must hold exactly 24 bytes, or the encoder would read past the end. The sides
  // are widened before multiplying so a large product does not overflow an int.
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.pixels.size() != static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) * 4) {
    return false;
  }
  std::string bytes;
  if (!stbi_write_png_to_func(Append, &bytes, picture.width, picture.height, 4, picture.pixels.data(), picture.width * 4)) return false;
  return engine::WriteFileAtomic(path, bytes);
}

std::optional<Picture> ReadImage(const std::filesystem::path& path) {
  std::optional<std::string> bytes = engine::ReadFile(path);
  // stb takes the length as an int, so a file above 2147483647 bytes is refused before the cast.
  if (!bytes || bytes->empty() || bytes->size() > 0x7FFFFFFF) return std::nullopt;
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes->data()), static_cast<int>(bytes->size()),
                                                &w, &h, &channels, 4);
  if (!pixels) return std::nullopt;
  // Asking for 4 channels gives RGBA whatever the file holds. The vector copies the pixels, so
  // stb's buffer can be freed next.
  Picture picture{w, h, std::vector<uint8_t>(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)};
  stbi_image_free(pixels);
  return picture;
}

std::filesystem::path ScreenshotFile(const std::filesystem::path& folder, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
  const std::string name = std::string("kurune-") + stamp;
  std::filesystem::path file = folder / (name + ".png");
  std::error_code error;
  // With "name.png" and "name-2.png" taken this gives "name-3.png". If the check itself fails,
  // exists returns false and the loop ends without throwing.
  for (int copy = 2; std::filesystem::exists(file, error); ++copy) file = folder / (name + "-" + std::to_string(copy) + ".png");
  return file;
}

}  // namespace app
