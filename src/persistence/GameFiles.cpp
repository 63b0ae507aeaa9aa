/*
 * Compares names case-sensitively: the whole between-scenes name, the save extension at the end,
 * or ".damaged" anywhere.
 */
#include "persistence/GameFiles.h"

#include "persistence/Corvane/JsonManager/JsonManager.h"

bool IsOtherGameFile(std::string_view fileName) {
  using Corvane::JsonManager::JsonManager;
  return fileName == kBetweenScenesFile || fileName.ends_with(JsonManager::kExtension) ||
         fileName.find(".damaged") != std::string_view::npos;
}
