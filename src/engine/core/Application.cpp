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
}  // namespace

AppPaths AppPaths::FromEnvironment(const std::string& productName) {
  std::filesystem::path dataHome = EnvPath("XDG_DATA_HOME");
  if (dataHome.empty()) dataHome = Home() / ".local" / "share";
  std::filesystem::path documents = EnvPath("XDG_DOCUMENTS_DIR");
  if (documents.empty()) documents = Home() / "Documents";
  std::filesystem::path cacheHome = EnvPath("XDG_CACHE_HOME");
  if (cacheHome.empty()) cacheHome = Home() / ".cache";
  return {dataHome / productName, documents / productName, cacheHome / productName};
}

AppPaths AppPaths::Under(const std::filesystem::path& root) {
  return {root / "data", root / "documents", root / "cache"};
}

}  // namespace engine
