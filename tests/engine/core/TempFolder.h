#pragma once
// A folder of its own for each test, removed afterwards; tests run in parallel.
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace enginetest {

class TempFolder {
 public:
  TempFolder() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("kurune-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

/// A process id nobody uses: that of a child that has ended.
inline pid_t GoneProcessId() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

/// Every file below `root` with its bytes, leaving out the folder `except`:
/// two snapshots compare equal when nothing else was written, moved or removed.
inline std::map<std::string, std::string> FilesBelow(const std::filesystem::path& root,
                                                     const std::filesystem::path& except = {}) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::filesystem::path relative = entry.path().lexically_relative(except.empty() ? root : except);
    const bool inside = !except.empty() && !relative.empty() && *relative.begin() != "..";
    if (inside || !entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[entry.path().string()] = bytes.str();
  }
  return files;
}

}  // namespace enginetest
