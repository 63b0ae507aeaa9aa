#pragma once
// A temporary data folder for a benchmark that plays the school; its queued
// writes are drained before it is removed, so none lands in a folder being deleted.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "persistence/Corvane/FileWriteQueue.h"

namespace bench {

struct SchoolFolder {
  SchoolFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kurune-bench-school-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
  }
  ~SchoolFolder() {
    Corvane::FileWriteQueue::DrainAll();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::filesystem::path root;
};

}  // namespace bench
