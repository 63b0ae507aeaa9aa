#pragma once
// Whole-file reads and writes. Every file the game writes goes through
// WriteFileAtomic: the text goes to a temporary file in the same folder, which
// is then renamed over the target and the folder synced, so a crash, a power
// cut or a full disk never leaves half a file and the old file stays as it was
// on failure. Temporaries are named ".kurune-write-<pid>-<n>.tmp", short enough
// for any legal target name; a store opening its folder removes those a killed
// process left behind (RemoveStaleTemporaries).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The largest file the stores read: a settings file, a save or the
/// preferences of any real game is far below it (bytes).
inline constexpr std::uintmax_t kLargestStoreFile = 32u << 20;

/// False (and a log line naming the file) when the file could not be written.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents);
/// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);
/// Accepts only a plain file name: not empty, no path separator, not "." or "..".
bool IsPlainFileName(std::string_view name);

/// Removes the temporaries of writes whose process is gone; returns how many.
int RemoveStaleTemporaries(const std::filesystem::path& folder);
/// "<file>.damaged", or "<file>.damaged.<n>" with the first n not taken.
std::filesystem::path FreeBackupName(const std::filesystem::path& file);
/// Keeps a copy of `file` beside it under FreeBackupName, written whole-then-
/// rename; a backup holding the same bytes already is reused, so reading the
/// same damaged file twice keeps one copy. The backup's path, or nothing (with
/// a log line) when no copy could be made.
std::optional<std::filesystem::path> KeepBackup(const std::filesystem::path& file);

}  // namespace engine
