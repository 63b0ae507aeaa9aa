#pragma once
// One row of the load list: the level and the date of a saved game. A file
// that could not be read, or that names no level, shows as damaged: it can be
// deleted but not loaded.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class SavedGame : public engine::Component {
 public:
  static constexpr const char* kDamagedText = "存档已损坏";  // "The save is damaged"

  engine::Ref<engine::Text> sceneName;
  engine::Ref<engine::Text> dateTime;
  /// The file name ("Save3.sav").
  std::string save;
  /// The level it was saved in; empty for a damaged row.
  std::string scene;

  /// Shows the level and date and keeps the names; "LoadSaveName" becomes `SaveName`.
  void SetSavedGame(const std::string& SaveName, const std::string& SceneName, const std::string& DateTime);
  /// Shows the file as one that cannot be loaded.
  void SetDamaged(const std::string& SaveName);
  bool loadable() const { return !scene.empty(); }
};
