// Reading the requested save and restoring the level from it.
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "interaction/Inventory.h"
#include "kit/ItemSwitcher.h"
#include "kit/SaveHelper.h"
#include "persistence/Corvane/FileWriteQueue.h"
#include "persistence/Corvane/JsonManager/JsonManager.h"
#include "persistence/GameFiles.h"
#include "persistence/saves/SaveGameHandler.h"
#include "player/body/HealthManager.h"
#include "player/camera/MouseLook.h"

using Corvane::JsonManager::JsonManager;
using saves::JsonObject;
using saves::Member;

namespace {
// Followed by the object name of an item in the switcher's ItemList, so two items of the same name
// would read the same member.
constexpr const char* kSwitcherItemPrefix = "switcheritem_";
constexpr const char* kSlotPrefix = "inv_slot_";

// The error_code overload makes a path that cannot be examined count as no file instead of
// throwing.
bool FileExists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

/// The store's last read text as a save; nothing, with a line, when it is no JSON object.
std::optional<JsonObject> ReadSave(const std::string& what) {
  // Json() is handed no file name, so the caller must have deserialized the right file just
  // before; `what` serves only the log line.
  JsonObject save = JsonManager::Json();
  if (save.is_object()) return save;
  engine::Log::Error("Saved game: " + what + " holds no JSON object; the level starts fresh");
  return std::nullopt;
}

// A missing section becomes an empty object, so the restore steps need no null case: each lookup
// in it finds nothing, logs its line and leaves the value alone.
JsonObject Section(const JsonObject& save, const char* name, const std::string& owner) {
  return Member<JsonObject>(save, name, owner).value_or(JsonObject::object());
}
}  // namespace

// The flag is set before any reading, so a request that failed is not tried again by whichever
// caller comes second.
void SaveGameHandler::ReadRequestedSave() {
  if (requestRead_) return;
  requestRead_ = true;
  // The settings go in first because ReadRequestedFile resolves the save name through
  // CheckFilename, which looks in the folder they name.
  if (SaveLoadSettings) JsonManager::Settings(*SaveLoadSettings, true);
  else engine::Log::Error(name() + ": no save settings asset; saves go to the default saves folder");
  ReadRequestedFile();
}

void SaveGameHandler::ReadRequestedFile() {
  engine::PlayerPrefs& prefs = engine()->prefs();
  if (!prefs.HasKey(kLoadGamePref)) return;
  loadGame = prefs.GetInt(kLoadGamePref) != 0;
  // With a load asked for but no save name stored, loadGame keeps its value and no file is read.
  if (!loadGame || !prefs.HasKey(kLoadSaveNamePref)) return;
  const std::string saveName = prefs.GetString(kLoadSaveNamePref);
  if (saveName.empty()) {
    // A retry in a level where nothing was saved or loaded yet: there is nothing to restore.
    engine::Log::Info(name() + ": no save to load; the level starts fresh");
    loadGame = false;
    return;
  }
  // The name comes from the preferences and becomes a path in the saves folder below, so one that
  // carries a path of its own is turned away before any file is looked up.
  if (!engine::IsPlainFileName(saveName)) {
    engine::Log::Error(name() + ": refused to load \"" + saveName + "\": only a plain file name is allowed");
    loadGame = false;
    return;
  }
  // The saves are looked for where they are written: the asset's folder.
  if (!FileExists(JsonManager::CheckFilename(saveName))) {
    engine::Log::Warning(std::string(kNoLoadFound) + saveName);
    loadGame = false;
    return;
  }
  if (!JsonManager::DeserializeData(saveName)) {
    loadGame = false;
    return;
  }
  std::optional<JsonObject> save = ReadSave(saveName);
  if (!save) {
    loadGame = false;
    return;
  }
  // Set before the scene check: a readable save of another scene still becomes the file a retry
  // names, although nothing of it is restored here.
  lastSave = saveName;
  const std::string scene = gameObject()->scene()->name();
  const std::optional<std::string> savedScene = Member<std::string>(*save, "scene", saveName);
  // A save without a readable scene gives an empty optional, which differs from every string, so
  // it is turned down the same way as one of another scene.
  if (savedScene != scene) {
    engine::Log::Warning(name() + ": " + saveName + " is a save of " + savedScene.value_or("no scene") + ", not of " +
                         scene + "; nothing is restored");
    return;
  }
  requested_ = std::move(save);
  restoresSavedGame = true;
}

// The pointer leads into requested_, so it is good only while that save is held; callers should
// copy what they want to keep.
const JsonObject* SaveGameHandler::PendingEntry(std::string_view entry) const {
  if (!requested_) return nullptr;
  const auto found = requested_->find(entry);
  return found == requested_->end() ? nullptr : &*found;
}

void SaveGameHandler::LoadBetweenScenes() {
  JsonManager::ClearArray();
  const std::string file = JsonManager::GetFilePath(JsonManager::FilePath::GameDataPath) + std::string(kBetweenScenesFile);
  // Waits for a queued write of this file, so that the check and the read below see the finished
  // save and not the state before it.
  Corvane::FileWriteQueue::Drain(file);
  if (!FileExists(file)) return;
  if (JsonManager::DeserializeData(JsonManager::FilePath::GameDataPath, std::string(kBetweenScenesFile))) {
    LoadSavedSceneData(false);
  } else {
    DeleteBetweenScenesFile();  // damaged: it would be refused again by every level after this one
  }
}

// Reads no file itself: the matching DeserializeData must have succeeded before, as in
// LoadBetweenScenes.
void SaveGameHandler::LoadSavedSceneData(bool allData) {
  const std::optional<JsonObject> save = ReadSave(allData ? lastSave : std::string(kBetweenScenesFile));
  if (!save) {
    // RestoreFrom, which otherwise deletes the file, is not reached on this path, so the unusable
    // save has to go here.
    if (!allData) DeleteBetweenScenesFile();
    return;
  }
  RestoreFrom(*save, allData);
}

// The inventory is restored by a coroutine that may wait for its slots, so scene objects and saved
// entries can be restored before the inventory is filled. Nothing here may count on the items
// being there.
void SaveGameHandler::RestoreFrom(const JsonObject& save, bool allData) {
  const std::string owner = allData ? lastSave : std::string(kBetweenScenesFile);
  RestorePlayer(Section(save, "playerData", owner), allData);
  RestoreSwitcher(Section(save, "itemSwitcherData", owner));
  StartCoroutine(LoadInventory(Section(save, "inventoryData", owner)));
  // Deleting now is possible because the values are already in memory and the coroutine holds its
  // own copy of the inventory section.
  if (!allData) return DeleteBetweenScenesFile();
  RestoreSceneObjects(save);
  for (const SavedEntry& entry : savedEntries_) {
    // An entry the save lacks is passed over without a log line, unlike a missing member read
    // through Member.
    if (const auto member = save.find(entry.name); member != save.end() && entry.restore) entry.restore(*member);
  }
}

void SaveGameHandler::RestorePlayer(const JsonObject& data, bool allData) const {
  const std::string owner = "the saved player";
  // Position and view only make sense in the scene they were saved in; after a change of scene the
  // player keeps the new level's start, and health alone is taken over.
  if (allData) {
    auto at = Member<engine::Vector3>(data, "playerPosition", owner);
    if (at && playerRoot_) playerRoot_->setPosition(*at);
    auto view = Member<engine::Vector2>(data, "cameraRotation", owner);
    if (view && look_) look_->SetRotation(*view);
  }
  auto health = Member<float>(data, "playerHealth", owner);
  if (health && health_) health_->Health = *health;
}

void SaveGameHandler::RestoreSwitcher(const JsonObject& data) const {
  // No switcher on this player: whatever was in hand stays unrestored.
  if (!switcher) return;
  const std::string owner = "the saved item switcher";
  auto active = Member<int>(data, "switcherActiveItem", owner);
  // -1 selects nothing, while the light and weapon numbers below are still restored.
  if (active && *active != -1) switcher->SelectItemAfterLoad(*active);
  if (auto light = Member<int>(data, "switcherLightObject", owner)) switcher->currentLightObject = *light;
  if (auto weapon = Member<int>(data, "switcherWeaponItem", owner)) switcher->weaponItem = *weapon;
  for (const auto& item : switcher->ItemList) {
    if (!item) continue;
    auto* helper = item->GetComponent<kit::SaveHelper>();
    if (!helper) continue;
    if (auto values = Member<JsonObject>(data, kSwitcherItemPrefix + item->name(), owner)) {
      // The values pass through text to become the nlohmann::json that LoadValues is given.
      helper->LoadValues(nlohmann::json::parse(values->dump()));
    }
  }
}

// `token` is taken by value because the coroutine can outlive RestoreFrom, whose temporary section
// would be gone after the first wait.
engine::Routine SaveGameHandler::LoadInventory(JsonObject token) {
  if (!inventory_) {
    engine::Log::Error(name() + ": no Inventory on the object; the saved inventory is not restored");
    co_return;
  }
  // The wait also ends when the inventory disappears, otherwise it would never finish; the line
  // after it tells the two cases apart.
  co_await engine::WaitUntil([this] { return !inventory_ || !inventory_->slots.empty(); });
  if (!inventory_) co_return;
  const std::string owner = "the saved inventory";
  const int current = static_cast<int>(inventory_->slots.size());
  // With 8 slots in the level, a saved count of 12 adds 4, and a saved count of 6 adds none.
  if (auto count = Member<int>(token, "inv_slots_count", owner); count && *count > current) {
    inventory_->ExpandSlots(*count - current);  // never fewer slots than the level gives
  }
  const JsonObject slots = Member<JsonObject>(token, "slotsData", owner).value_or(JsonObject::object());
  // The size is read after the expansion, so the added slots are visited too.
  for (int i = 0; i < static_cast<int>(inventory_->slots.size()); ++i) {
    const std::string key = kSlotPrefix + std::to_string(i);
    const auto slot = slots.find(key);
    if (slot == slots.end()) {
      engine::Log::Warning("Saved game: " + owner + " has no " + key + "; the slot stays as it is");
      continue;
    }
    // The text "null", not a JSON null, marks a slot with nothing to add, so it is skipped without
    // a warning.
    if (slot->is_string() && slot->get<std::string>() == "null") continue;
    const std::string slotOwner = owner + "'s " + key;
    auto slotID = Member<int>(*slot, "slotID", slotOwner);
    auto itemID = Member<int>(*slot, "itemID", slotOwner);
    auto amount = Member<int>(*slot, "itemAmount", slotOwner);
    // An item is added only when all three numbers were read; Member has already logged whichever
    // is missing.
    if (!slotID || !itemID || !amount) continue;
    if (*amount < 1) {
      engine::Log::Warning("Saved game: " + slotOwner + " holds " + std::to_string(*amount) + " of item " +
                           std::to_string(*itemID) + "; the slot stays as it is");
      continue;
    }
    inventory_->AddItemSlot(*slotID, *itemID, *amount);
  }
}

// Goes by the objects of the level, not by the save: an object without an entry stays as the level
// made it, and an entry without an object is ignored, both without a log line.
void SaveGameHandler::RestoreSceneObjects(const JsonObject& save) const {
  for (const auto& object : saveableObjects) {
    if (!object) continue;
    const auto entry = save.find(object->uniqueName);
    if (entry != save.end()) object->SetObjectData(*entry);
  }
}

void SaveGameHandler::DeleteBetweenScenesFile() const {
  const std::string file = JsonManager::GetFilePath(JsonManager::FilePath::GameDataPath) + std::string(kBetweenScenesFile);
  Corvane::FileWriteQueue::Drain(file);  // a queued write would bring it back after the delete
  // With the error_code a file that is already gone, or one that cannot be deleted, does not
  // throw.
  std::error_code ec;
  std::filesystem::remove(file, ec);
}
