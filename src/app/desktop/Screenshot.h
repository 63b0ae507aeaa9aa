#pragma once
// Pictures of the game as PNG files, written whole or not at all, and the
// HUD's sprite images read back.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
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
/// A PNG (or any image stb_image reads) as RGBA; nothing when it cannot be read.
std::optional<Picture> ReadImage(const std::filesystem::path& path);
/// Where a screenshot the player takes at `when` goes: "kurune-2026-12-25_21-04-09.png"
/// in `folder`, by local date and time; a second one in the same second gets "-2", and so on.
std::filesystem::path ScreenshotFile(const std::filesystem::path& folder, std::time_t when);

}  // namespace app
