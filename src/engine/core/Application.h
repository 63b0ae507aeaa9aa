#pragma once
// What the game may ask of the application it runs in: its folders, its
// platform, quitting.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

/// Folders of the application, following the XDG base directories.
struct AppPaths {
  std::filesystem::path data;       // persistent data: preferences, between-scenes data
  std::filesystem::path documents;  // the player's documents: saved games, settings
  std::filesystem::path state;      // what a run leaves behind for the next: the log
  std::filesystem::path pictures;   // screenshots the player takes
  std::filesystem::path cache;      // what can be made again: baked navigation, made sounds

  /// $XDG_DATA_HOME/<product> (default ~/.local/share/<product>),
  /// $XDG_DOCUMENTS_DIR/<product> (default ~/Documents/<product>),
  /// $XDG_STATE_HOME/<product> (default ~/.local/state/<product>),
  /// $XDG_PICTURES_DIR/<product> (default ~/Pictures/<product>) and
  /// $XDG_CACHE_HOME/<product> (default ~/.cache/<product>).
  static AppPaths FromEnvironment(const std::string& productName);
  /// Every folder under one root, for tests and sandboxed runs.
  static AppPaths Under(const std::filesystem::path& root);
};

class Application {
 public:
  static constexpr const char* productName = "kurune";

  explicit Application(AppPaths paths, bool headless) : paths_(std::move(paths)), headless_(headless) {}

  const std::filesystem::path& persistentDataPath() const { return paths_.data; }
  const std::filesystem::path& documentsPath() const { return paths_.documents; }
  /// Empty when nothing is to be kept between runs.
  const std::filesystem::path& cachePath() const { return paths_.cache; }
  /// The running platform's name; the game runs where phones' quirks never apply.
  std::string platform() const { return "Linux"; }
  bool isMobilePlatform() const { return false; }
  bool isHeadless() const { return headless_; }

  /// Opens a web address in the desktop's browser, started directly (no shell).
  /// Only "http://" and "https://" addresses without spaces or control
  /// characters are accepted; others are refused with a log line. Headless, the
  /// address is only remembered. False when refused or the browser did not start.
  bool OpenURL(std::string_view url);
  /// The address last accepted by OpenURL; empty before.
  const std::string& lastOpenedURL() const { return lastOpenedURL_; }

  /// Asks the main loop to stop after this frame.
  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  AppPaths paths_;
  bool headless_;
  bool quitRequested_ = false;
  std::string lastOpenedURL_;
};

}  // namespace engine
