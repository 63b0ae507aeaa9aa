#pragma once
// A level to save and load: the interaction level (game manager, inventory of
// a small catalogue, player rig) with the player's health and mouse look on
// the main camera's root, scene objects the test adds, and the save handler
// added last. A second run starts a new engine over the same folders, as the
// player reopening the game does.
#include <ctime>
#include <functional>
#include <memory>
#include <string>

#include "../../interaction/InteractionRig.h"
#include "engine/core/FileIO.h"
#include "persistence/Corvane/JsonManager/JsonManager.h"
#include "persistence/saves/SaveGameHandler.h"
#include "persistence/saves/SaveObject.h"
#include "player/body/HealthManager.h"
#include "player/camera/MouseLook.h"

namespace savetest {

using Corvane::JsonManager::JsonManager;
using Corvane::JsonManager::JsonObject;

enum TestItem { Key = 0, Bandage = 1 };

inline std::shared_ptr<const InventoryScriptable> Catalogue() {
  auto catalogue = std::make_shared<InventoryScriptable>();
  catalogue->Add(interactiontest::Entry("钥匙"));
  ItemMapper bandage = interactiontest::Entry("绷带", typeEnum::Heal);
  bandage.itemToggles.isStackable = true;
  bandage.itemSettings.maxItemCount = 5;
  catalogue->Add(bandage);
  return catalogue;
}

inline void ResetSaveStore() {
  JsonManager::folderPath.clear();
  JsonManager::fullPath.clear();
  JsonManager::enableDebug = false;
  JsonManager::enableEncryption = false;
  JsonManager::pathSet = false;
  JsonManager::DimensionalArray = JsonObject::object();
  JsonManager::jsonString.clear();
  JsonManager::cipherKey.clear();
}

/// 2026-12-25 18:30:05, the moment every test save is made.
inline std::tm FixedTime() {
  std::tm at{};
  at.tm_year = 126;
  at.tm_mon = 11;
  at.tm_mday = 25;
  at.tm_hour = 18;
  at.tm_min = 30;
  at.tm_sec = 5;
  return at;
}

class SaveLevel : public interactiontest::InteractionLevel {
 protected:
  using Objects = std::function<void()>;

  /// Builds the level: `objects` adds the scene objects, then the handler comes last.
  void BuildSaveLevel(const Objects& objects = {}, int slots = 4) {
    ResetSaveStore();
    BuildInteraction(Catalogue(), slots);
    {
      engine::Engine::BuildScope scope(*game);
      engine::GameObject* player = rig.health->gameObject();
      health = player->AddComponent<HealthManager>();
      look = player->AddComponent<MouseLook>();
      if (objects) objects();
      handler = m->gameObject()->AddComponent<SaveGameHandler>();
      handler->SaveLoadSettings = settings;
      handler->dataBetweenScenes = true;
      handler->localTime = FixedTime;
    }
    game->Frame();  // every Start, the restore last
    game->Frame();  // the inventory's restore waits a frame for its slots
  }

  /// The player reopens the game: a new engine over the same folders.
  void NewRun() {
    Corvane::FileWriteQueue::DrainAll();
    StopEngine();
    StartEngine();
  }
  void AskToLoad(const std::string& saveName) {
    game->prefs().SetInt(SaveGameHandler::kLoadGamePref, 1);
    game->prefs().SetString(SaveGameHandler::kLoadSaveNamePref, saveName);
  }
  /// Saves and lets the write land, as the frames after a save do.
  void SaveNow(bool allData = true) {
    ASSERT_TRUE(handler->Save(allData));
    Corvane::FileWriteQueue::DrainAll();
    game->Frame();
  }

  engine::GameObject* Object(const std::string& objectName) {
    engine::GameObject* object = game->CreateGameObject(objectName);
    return object;
  }
  SaveObject* Mark(engine::GameObject* object, SaveType type, const std::string& uniqueName) {
    auto* saved = object->AddComponent<SaveObject>();
    saved->saveType = type;
    saved->uniqueName = uniqueName;
    return saved;
  }

  std::string SavesFolder() const { return (root / "data").string() + "/Data/SavedGame/"; }
  std::string DataFolder() const { return (root / "data").string() + "/Data/"; }
  std::string SaveText(const std::string& file) const {
    return engine::ReadFile(SavesFolder() + file).value_or("<missing>");
  }
  JsonObject SaveTree(const std::string& file) const { return JsonObject::parse(SaveText(file), nullptr, false); }
  void WriteSave(const std::string& file, const std::string& text) const {
    std::filesystem::create_directories(SavesFolder());
    ASSERT_TRUE(engine::WriteFileAtomic(SavesFolder() + file, text));
  }
  engine::Transform* PlayerRoot() const { return rig.health->transform(); }
  int ItemIn(int slot) const {
    InventoryItemData* entry = inventory->EntryAt(slot);
    return entry ? entry->item->ID : -1;
  }
  int AmountIn(int slot) const {
    InventoryItemData* entry = inventory->EntryAt(slot);
    return entry ? entry->m_amount : 0;
  }

  std::shared_ptr<SaveLoadScriptable> settings = std::make_shared<SaveLoadScriptable>();
  SaveGameHandler* handler = nullptr;
  HealthManager* health = nullptr;
  MouseLook* look = nullptr;
};

}  // namespace savetest
