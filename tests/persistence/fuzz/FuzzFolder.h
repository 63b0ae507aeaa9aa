#pragma once
// A folder of the fuzz run's own (under $TMPDIR), made on first use and removed
// when the run ends, so two runs side by side never share a file.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline const std::filesystem::path& RunFolder() {
  static const std::filesystem::path folder = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = (std::filesystem::path(tmp && *tmp ? tmp : "/tmp") / "kurune-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      std::abort();
    }
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(RunFolder(), ec);
    });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

}  // namespace fuzz
