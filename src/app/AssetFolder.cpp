/*
 * Settles the game's data folder by trying candidates in a fixed order and noting each one as it
 * goes. The inputs are gathered into a search value first, so the lookup itself reads no
 * environment. A failed lookup returns an empty folder, and its list of tried paths becomes the
 * error text.
 */
#include "app/AssetFolder.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace app {

namespace {
bool IsFolder(const std::filesystem::path& path) {
  // With an error code the check does not throw; a path that cannot be examined counts as no
  // folder.
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

// Where the program runs from; empty where the system does not say.
std::filesystem::path ThisProgram() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self;
}

std::filesystem::path Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::filesystem::path(value) : std::filesystem::path();
}
}  // namespace

std::string AssetFolder::Error() const {
  std::string line = "no data folder found; tried ";
  for (std::size_t i = 0; i < tried.size(); ++i) line += (i ? ", " : "") + tried[i];
  return line + " (name one with --assets DIR or KURUNE_ASSETS)";
}

std::filesystem::path InstalledAssetFolder() { return KURUNE_INSTALLED_ASSETS; }

AssetSearch AssetSearchOfThisProgram(const std::filesystem::path& option) {
  return {option, Environment("KURUNE_ASSETS"), ThisProgram(), InstalledAssetFolder()};
}

AssetFolder FindAssetFolder(const AssetSearch& search) {
  AssetFolder found;
  std::vector<std::filesystem::path> looked;
  auto take = [&](const std::filesystem::path& folder, const std::string& why) {
    // A repeated candidate is neither checked nor listed twice.
    if (std::find(looked.begin(), looked.end(), folder) != looked.end()) return false;
    looked.push_back(folder);
    found.tried.push_back(folder.string() + why);
    if (IsFolder(folder)) found.folder = folder;
    return !found.folder.empty();
  };
  if (!search.option.empty()) {
    take(search.option, " (--assets)");
    return found;
  }
  if (!search.environment.empty()) {
    take(search.environment, " (KURUNE_ASSETS)");
    return found;
  }
  if (!search.executable.empty()) {
    // With ../share/kurune, /opt/k/bin/kurune gives /opt/k/share/kurune; normalizing drops the
    // "..", so the path compares equal to the same installed folder.
    const std::filesystem::path beside = search.executable.parent_path();
    if (take(beside / "assets", "") || take((beside / KURUNE_ASSETS_FROM_PROGRAM).lexically_normal(), "")) return found;
  }
  take(search.installed, "");
  return found;
}

}  // namespace app
