#pragma once
// A temporary home for the benchmarks' files, removed when the program ends;
// the stores are pointed at it.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "persistence/Corvane/AppFolders.h"
#include "persistence/Corvane/JsonManager/JsonManager.h"

namespace persistencebench {

struct BenchFolder {
  BenchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kurune-bench-XXXXXX").string();
    root = ::mkdtemp(pattern.data());
    Corvane::UseApplicationFolders(engine::AppPaths::Under(root));
    Corvane::JsonManager::JsonManager::cipherKey = "0123456789abcdef0123456789abcdef";
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::filesystem::path root;
};

/// The one folder of the program.
inline BenchFolder& Folder() {
  static BenchFolder folder;
  return folder;
}

}  // namespace persistencebench
