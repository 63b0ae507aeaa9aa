#include "engine/core/Application.h"

#include <cstdlib>

namespace engine {

namespace {
std::filesystem::path EnvPath(const char* name) {
  const char* value = std::getenv(name);
  // The XDG rules ignore relative paths.
  if (value && *value && value[0] == '/') return value;
  return {};
}

std::filesystem::path Home() {
  const char* home = std::getenv("HOME");
  return (home && *home) ? std::filesystem::path(home) : std::filesystem::temp_directory_path();
}

// $name when it holds an absolute path, else `fallback` below the home folder.
std::filesystem::path XdgFolder(const char* name, const std::filesystem::path& fallback) {
  std::filesystem::path folder = EnvPath(name);
  return folder.empty() ? Home() / fallback : folder;
}
}  // namespace

AppPaths AppPaths::FromEnvironment(const std::string& productName) {
  return {XdgFolder("XDG_DATA_HOME", ".local/share") / productName, XdgFolder("XDG_DOCUMENTS_DIR", "Documents") / productName,
          XdgFolder("XDG_STATE_HOME", ".local/state") / productName, XdgFolder("XDG_PICTURES_DIR", "Pictures") / productName,
          XdgFolder("XDG_CACHE_HOME", ".cache") / productName};
}

AppPaths AppPaths::Under(const std::filesystem::path& root) {
  return {root / "data", root / "documents", root / "state", root / "pictures", root / "cache"};
}

}  // namespace engine
