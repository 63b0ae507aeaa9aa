/*
 * Replaces files whole: the new contents go to a uniquely named temporary beside the target, are
 * flushed to disk, and then take the target's name by rename, with the folder synced last. Backups
 * of damaged files follow the same path but copy from file to file. Each temporary's name carries
 * its writer's process id, which lets a later sweep tell the leftovers of dead processes from
 * writes still under way. Failures come back as false or an empty optional, and the write and copy
 * paths also log them.
 */
#include "engine/core/FileIO.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr std::string_view kTemporaryPrefix = ".kurune-write-";
constexpr std::string_view kTemporarySuffix = ".tmp";

// With the process id this keeps names distinct: process 812 gets .kurune-write-812-0.tmp, then
// .kurune-write-812-1.tmp. It is atomic so that two threads writing at once cannot draw the same
// number.
std::atomic<unsigned> temporaryCounter{0};

std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
  const std::string name = std::string(kTemporaryPrefix) + std::to_string(::getpid()) + "-" +
                           std::to_string(temporaryCounter++) + std::string(kTemporarySuffix);
  // It must share the target's folder, because rename replaces a file in one step only within one
  // file system. For a bare name like "a.txt" the parent is empty and the temporary lands in the
  // working directory.
  return path.parent_path() / name;
}

// The process that wrote a temporary of ours, or nothing when `name` is not one.
std::optional<pid_t> TemporaryOwner(std::string_view name) {
  // Undoes the naming of TemporaryBeside: ".kurune-write-812-3.tmp" is cut down to "812-3", read
  // as pid 812, a dash and counter 3. A change to either function needs the same change in the
  // other.
  if (!name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) return std::nullopt;
  name.remove_prefix(kTemporaryPrefix.size());
  name.remove_suffix(kTemporarySuffix.size());
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
  unsigned counter = 0;
  // `end` is compared with the end of the text before it is dereferenced, so "812" with no dash is
  // refused without reading past it.
  if (error != std::errc() || end == name.data() + name.size() || *end != '-') return std::nullopt;
  const auto [last, counterError] = std::from_chars(end + 1, name.data() + name.size(), counter);
  // The counter must use up the rest of the name, so "812-3x" is not ours. A pid of zero or below
  // is refused because kill() takes such values as process groups.
  if (counterError != std::errc() || last != name.data() + name.size() || pid <= 0) return std::nullopt;
  return pid;
}

std::filesystem::path BackupName(const std::filesystem::path& file, int n) {
  std::filesystem::path backup = file;
  // For "save.json", n = 0 gives "save.json.damaged" and n = 2 gives "save.json.damaged.2"; there
  // is no ".damaged.0".
  backup += n == 0 ? std::string(".damaged") : ".damaged." + std::to_string(n);
  return backup;
}

bool SameBytes(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ec, ecB;
  // Comparing sizes first spares loading two files that must differ. The error codes are checked
  // too, since two failed calls would return the same value and look like equal sizes.
  if (std::filesystem::file_size(a, ec) != std::filesystem::file_size(b, ecB) || ec || ecB) return false;
  return ReadFile(a) == ReadFile(b);
}

// Signal 0 delivers nothing and only asks whether the process exists. A refusal for lack of
// permission means it is alive under another user, so only ESRCH counts as gone.
bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

bool WriteAll(const std::filesystem::path& path, std::string_view contents) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
  // The call stands left of && here and below so that it runs even after an earlier step failed;
  // otherwise a failed write would skip fclose and leak the stream.
  ok = std::fflush(file) == 0 && ok;
  // The data must be on disk before the rename makes it the file.
  ok = ::fsync(::fileno(file)) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

// After a rename the new name lives in the folder's own data: without this a
// power cut can bring the old file back.
void SyncFolder(const std::filesystem::path& folder) {
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
  // Nothing is reported from here: the rename has already happened and the new contents are in
  // place.
  if (descriptor < 0) return;
  ::fsync(descriptor);
  ::close(descriptor);
}

bool SyncFile(const std::filesystem::path& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY);
  if (descriptor < 0) return false;
  const bool synced = ::fsync(descriptor) == 0;
  ::close(descriptor);
  return synced;
}

// A copy made the way every write is: whole beside it, then renamed. The copy
// goes through the kernel, so a huge damaged file is never held in memory.
bool CopyWhole(const std::filesystem::path& from, const std::filesystem::path& to) {
  const std::filesystem::path temporary = TemporaryBeside(to);
  std::error_code ec;
  std::filesystem::copy_file(from, temporary, ec);
  // The errno of a failed sync is turned into an error code, so the single check below handles a
  // failed copy, sync or rename alike.
  if (!ec && !SyncFile(temporary)) ec = std::error_code(errno, std::generic_category());
  if (!ec) std::filesystem::rename(temporary, to, ec);
  if (ec) {
    Log::Error("could not keep a copy of " + from.string() + " as " + to.string() + ": " + ec.message());
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  SyncFolder(to.parent_path());
  return true;
}
}  // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view contents) {
  std::error_code ec;
  // The result is not checked here: if the folder is still missing, opening the temporary fails
  // and that is reported below.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  const std::filesystem::path temporary = TemporaryBeside(path);
  // The target is untouched until the rename, so both failure exits only have to delete the
  // temporary.
  if (!WriteAll(temporary, contents)) {
    Log::Error("could not write " + path.string() + ": " + std::strerror(errno));
    std::filesystem::remove(temporary, ec);
    return false;
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    Log::Error("could not replace " + path.string() + ": " + ec.message());
    std::filesystem::remove(temporary, ec);
    return false;
  }
  SyncFolder(path.parent_path());
  return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives nothing, while an empty file gives an empty string; callers
  // can tell the two apart.
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

bool IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
  if (name.find("..") != std::string_view::npos) return false;
  // A NUL would cut the name short once it is passed on as a C string.
  return name.find('\0') == std::string_view::npos;
}

int RemoveStaleTemporaries(const std::filesystem::path& folder) {
  std::error_code ec;
  int removed = 0;
  // The error-code forms of the iterator do not throw for a missing or unreadable folder; the loop
  // ends and the count so far is returned.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::optional<pid_t> owner = TemporaryOwner(it->path().filename().string());
    // A live owner may be writing it right now (a second copy of the game).
    if (!owner || !ProcessIsGone(*owner) || !it->is_regular_file()) continue;
    std::error_code removeError;
    if (std::filesystem::remove(it->path(), removeError)) ++removed;
  }
  return removed;
}

std::filesystem::path FreeBackupName(const std::filesystem::path& file) {
  int n = 0;
  while (std::filesystem::exists(BackupName(file, n))) ++n;
  return BackupName(file, n);
}

std::optional<std::filesystem::path> KeepBackup(const std::filesystem::path& file) {
  // If ".damaged" holds other bytes and ".damaged.1" the same bytes as `file`, the walk passes the
  // first and returns the second without copying. It ends at the first free name at the latest.
  for (int n = 0;; ++n) {
    std::filesystem::path backup = BackupName(file, n);
    if (!std::filesystem::exists(backup)) {
      if (!CopyWhole(file, backup)) return std::nullopt;
      return backup;
    }
    if (SameBytes(file, backup)) return backup;
  }
}

}  // namespace engine
