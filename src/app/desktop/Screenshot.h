#pragma once
// Pictures of the game as PNG files, written whole or not at all.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace app {

struct Picture {
  int width = 0;
  int height = 0;
  /// RGBA, top row first.
  std::vector<uint8_t> pixels;
};

/// False when the picture is empty or the file cannot be written.
bool WritePng(const std::filesystem::path& path, const Picture& picture);

}  // namespace app
