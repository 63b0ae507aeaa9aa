#pragma once
// The load list: every saved game in the store's folder as a row with its
// level and date, in save-number order, with a load and a delete button that
// work on the selected row. Loading and new games go through the loading scene.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "menus/SavedGame.h"
#include "persistence/SaveLoadScriptable.h"

class LoadManager : public engine::Component {
 public:
  static constexpr int kLoadingSceneBuildIndex = 1;
  /// Levels start at this build index; lower ones are the menu and the loading scene.
  static constexpr int kFirstLevelBuildIndex = 2;

  std::shared_ptr<const SaveLoadScriptable> SaveLoadSettings;
  /// A row template carrying a SavedGame.
  engine::Prefab SavedGamePrefab;
  engine::Ref<engine::Transform> SavedGameContent;
  /// Shown when there is nothing to list.
  engine::Ref<engine::GameObject> EmptyText;
  engine::Ref<engine::Button> loadButton;
  engine::Ref<engine::Button> deleteButton;
  /// The store's folder.
  std::string filepath;
  /// The listed files, in number order.
  std::vector<std::filesystem::path> fi;
  std::filesystem::path di;
  std::vector<engine::Ref<SavedGame>> saveCache;
  /// The selected row, or none.
  engine::Ref<SavedGame> save;

  void Start() override;
  void Update() override;

  void LoadSaves();
  void Load();
  void Delete();
  void NewGame(const std::string& Scene);
  void SelectSave(SavedGame* SaveObject);
  void Deselect();
  void Quit();

 private:
  void ShowEmpty(bool empty);
  void AddRow(const std::filesystem::path& file);
  bool NamesLevel(const std::string& scene) const;
  void ClearRows();
};
