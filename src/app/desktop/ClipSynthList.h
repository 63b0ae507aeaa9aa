#pragma once
// The clips the game's data names: every entry with a "clip" name and a
// "length" in the sound director's table and the voice tables. These are the
// sounds the desktop game makes, and what its tests and benchmark make.
#include <filesystem>
#include <string>
#include <vector>

namespace app {

struct NamedClip {
  std::string name;
  float length = 0.0f;  // seconds
};

/// The clips named below `assetsRoot` (audio/*.json, voice/*.json), each name once,
/// in name order. A file that does not parse is logged and skipped.
std::vector<NamedClip> ClipsNamedIn(const std::filesystem::path& assetsRoot);

}  // namespace app
