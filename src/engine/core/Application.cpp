#include "engine/core/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"

extern char** environ;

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

namespace {
bool IsWebAddress(std::string_view url) {
  const bool web = url.starts_with("http://") || url.starts_with("https://");
  const bool plain = std::none_of(url.begin(), url.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
  });
  return web && plain && url.find("://") + 3 < url.size();
}
}  // namespace

bool Application::OpenURL(std::string_view url) {
  if (!IsWebAddress(url)) {
    Log::Error("Application: refused to open \"" + std::string(url) + "\": only http and https addresses are opened");
    return false;
  }
  lastOpenedURL_ = url;
  if (headless_) {
    Log::Info("Application: headless, not opening " + lastOpenedURL_);
    return true;
  }
  // The address is one argument of the opener: nothing in it is read by a shell.
  std::string opener = "xdg-open";
  char* argv[] = {opener.data(), lastOpenedURL_.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, opener.c_str(), nullptr, nullptr, argv, environ) != 0) {
    Log::Error("Application: cannot start " + opener + " for " + lastOpenedURL_);
    return false;
  }
  // xdg-open hands the address to the browser and returns at once.
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace engine
