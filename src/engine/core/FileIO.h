#pragma once
// Whole-file reads and writes. Every file the game writes goes through
// WriteFileAtomic: the text goes to a temporary file in the same folder, which
// is then renamed over the target, so a crash or a full disk never leaves half a
// file and the old file stays as it was on failure.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// False (and a log line naming the file) when the file could not be written.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents);
/// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);
/// Accepts only a plain file name: not empty, no path separator, not "." or "..".
bool IsPlainFileName(std::string_view name);

}  // namespace engine
