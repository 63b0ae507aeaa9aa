/*
 * Puts a row into one of two states, told apart by whether scene is empty, which is what
 * loadable() tests.
 */
#include "menus/SavedGame.h"

#include "engine/core/Engine.h"

void SavedGame::SetSavedGame(const std::string& SaveName, const std::string& SceneName, const std::string& DateTime) {
  if (sceneName) sceneName->text = SceneName;
  if (dateTime) dateTime->text = DateTime;
  save = SaveName;
  scene = SceneName;
  // With several rows filled, the last one wins.
  engine()->prefs().SetString("LoadSaveName", SaveName);
}

void SavedGame::SetDamaged(const std::string& SaveName) {
  if (sceneName) sceneName->text = kDamagedText;
  if (dateTime) dateTime->text = SaveName;
  save = SaveName;
  scene.clear();
}
