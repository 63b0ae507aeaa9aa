#pragma once
// Decides what a saved game holds, writes it through the save store and
// restores it when a level starts. A full save goes to the next numbered file
// ("Save" + number + ".sav") in the saves folder of the settings asset: the
// player, hand items, inventory and every marked scene object. The
// between-scenes save "_nextSceneData.dat" carries health, hand items and the
// inventory into the next level and is deleted once read.
//
// The requested save is read on creation, so that the parts of the level that
// would draw a random layout can ask for what the save holds instead
// (PendingEntry). The restore runs before the first frame; the level adds this
// component last, so it follows every other Start (the chair scene moving the
// player, the inventory's slots, the layout).
//
// The text of a save is made on the main thread and written by the store's
// background queue. The save icon shows at once; a write that fails becomes a
// warning notification here on the main thread, and the last save stays what
// it was.
#include <ctime>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/Roles.h"
#include "persistence/SaveLoadScriptable.h"
#include "persistence/saves/SaveJson.h"
#include "persistence/saves/SaveObject.h"

class HealthManager;
class Inventory;
class MouseLook;
class VELK_GameManager;
namespace kit {
class FadePanelControl;
class ItemSwitcher;
}  // namespace kit

class SaveGameHandler : public SaveHandlerRole {
 public:
  // Player preferences that carry a load request into the level.
  static constexpr const char* kLoadGamePref = "LoadGame";
  static constexpr const char* kLoadSaveNamePref = "LoadSaveName";
  static constexpr const char* kNoLoadFound = "No load found: ";
  /// The warning notification of a save that could not be written.
  static constexpr const char* kSaveFailed = "存档失败";
  /// The save icon shows this long (seconds of real time).
  static constexpr float kSaveIconTime = 1.0f;

  /// The store's settings; the asset names the saves folder.
  std::shared_ptr<const SaveLoadScriptable> SaveLoadSettings;
  // dataBetweenScenes (allows the between-scenes save and its load) and
  // lastSave (the file a retry reloads) are the role's.
  engine::Ref<kit::FadePanelControl> fadeControl;
  engine::Ref<kit::ItemSwitcher> switcher;
  bool loadGame = false;
  std::vector<engine::Ref<SaveObject>> saveableObjects;
  /// The local time a save is stamped with.
  std::function<std::tm()> localTime = LocalNow;

  void Awake() override;
  void Start() override;
  /// Reads the save the player preferences ask for, once: on creation, or
  /// earlier when the level's layout asks for its draw.
  void ReadRequestedSave();
  void Update() override;

  /// Builds and writes a save: true a full save, false the between-scenes save.
  /// False when nothing was queued (the reason is logged).
  bool Save(bool allData);
  void SaveNextSceneData() override;
  kit::FadePanelControl* FadeControl() const override { return fadeControl.get(); }
  /// Queues the built save for writing.
  void SaveGame(bool betweenScenes);
  /// Restores from the store's last read text.
  void LoadSavedSceneData(bool allData);
  engine::Routine LoadInventory(saves::JsonObject token);

  /// The member `name` of the save being loaded into this level, for a part of
  /// the level that lays itself out from it instead of drawing again; null
  /// when no full save of this scene is being loaded or it has no such member.
  const saves::JsonObject* PendingEntry(std::string_view name) const;
  /// Adds a member of its own to every full save (the level's random draw, the
  /// items the player dropped); `restore` receives it, after the scene objects,
  /// when a full save that has it is loaded.
  void AddSavedEntry(std::string name, std::function<saves::JsonObject()> gather,
                     std::function<void(const saves::JsonObject&)> restore);
  /// A write is still queued.
  bool isWriting() const { return pendingWrite_.valid(); }

  static std::tm LocalNow();

 private:
  struct SavedEntry {
    std::string name;
    std::function<saves::JsonObject()> gather;
    std::function<void(const saves::JsonObject&)> restore;
  };
  void FindPlayer();
  void ReadRequestedFile();
  void LoadBetweenScenes();
  saves::JsonObject PlayerData(bool allData) const;
  saves::JsonObject ItemSwitcherData() const;
  saves::JsonObject InventoryData() const;
  bool AddSceneObjects();
  void RestoreFrom(const saves::JsonObject& save, bool allData);
  void RestorePlayer(const saves::JsonObject& data, bool allData) const;
  void RestoreSwitcher(const saves::JsonObject& data) const;
  void RestoreSceneObjects(const saves::JsonObject& save) const;
  void DeleteBetweenScenesFile() const;
  void WriteFinished(bool written);
  std::string DateTime() const;

  engine::Ref<VELK_GameManager> gameManager_;
  engine::Ref<Inventory> inventory_;
  engine::Ref<HealthManager> health_;
  engine::Ref<MouseLook> look_;
  engine::Ref<engine::Transform> playerRoot_;
  bool requestRead_ = false;
  std::optional<saves::JsonObject> requested_;  // the full save of this scene being loaded
  std::vector<SavedEntry> savedEntries_;
  /// The unique name of each of `saveableObjects`, kept for the entry of one destroyed since.
  std::vector<std::string> saveableNames_;
  std::shared_future<bool> pendingWrite_;
  bool pendingFull_ = false;
  std::string pendingName_;
};
