#pragma once
// Sprites and fonts loaded by name from the asset folder ("Mouse0",
// "Icons/OilPercentagle/Oil_95"). A name is a path below the folder without
// its extension; a missing resource gives null and one log line naming it.
// Reached as engine.System<Resources>().
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/EngineSystem.h"

namespace engine {

class Engine;

struct Sprite {
  std::string name;
  std::filesystem::path path;
  /// Pixel size, when the file tells it (PNG); 0 otherwise.
  int width = 0;
  int height = 0;
};

struct Font {
  std::string name;
  std::filesystem::path path;
};

class Resources : public EngineSystem {
 public:
  /// The folder is the engine's options' `assets`; never the working folder.
  explicit Resources(Engine&);

  const std::filesystem::path& root() const { return root_; }
  /// Points loads at another folder and forgets what was loaded.
  void SetRoot(std::filesystem::path root);

  std::shared_ptr<const Sprite> LoadSprite(std::string_view name);
  std::shared_ptr<const Font> LoadFont(std::string_view name);

 private:
  std::filesystem::path Locate(std::string_view kind, std::string_view name,
                               std::initializer_list<std::string_view> extensions) const;

  std::filesystem::path root_;
  // Misses are kept too, so that a per-frame load of a missing icon logs once.
  std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
  std::map<std::string, std::shared_ptr<const Font>, std::less<>> fonts_;
};

}  // namespace engine
