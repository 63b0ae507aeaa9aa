/*
 * Gathers the level's state into JsonManager's shared array, has it written in the background, and
 * restores a save when the level starts. Awake reads the requested save; Start finds the player,
 * lists the saveable objects and then restores, so components with entries of their own must
 * register them before that. Save fills the array and SaveGame starts the write. Update polls for
 * the answer and passes it to WriteFinished, which relies on the name and kind that SaveGame noted
 * for that write.
 */
#include "persistence/saves/SaveGameHandler.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ScriptManager.h"
#include "game/VELK_GameManager.h"
#include "interaction/Inventory.h"
#include "interaction/InventoryItemData.h"
#include "interaction/InventorySlot.h"
#include "kit/FadePanelControl.h"
#include "kit/ItemSwitcher.h"
#include "kit/SaveHelper.h"
#include "persistence/Corvane/JsonManager/JsonManager.h"
#include "persistence/GameFiles.h"
#include "persistence/saves/SaveFiles.h"
#include "player/body/HealthManager.h"
#include "player/camera/MouseLook.h"

using Corvane::JsonManager::JsonFloat;
using Corvane::JsonManager::JsonManager;
using saves::JsonObject;

namespace {
constexpr const char* kSwitcherItemPrefix = "switcheritem_";
constexpr const char* kSlotPrefix = "inv_slot_";
}  // namespace

std::tm SaveGameHandler::LocalNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

std::string SaveGameHandler::DateTime() const {
  const std::tm at = localTime();
  char text[64];
  // tm counts years from 1900 and months from 0, hence the two offsets. The zero-padded fields,
  // largest unit first, make the texts sort by time.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", at.tm_year + 1900, at.tm_mon + 1, at.tm_mday,
                at.tm_hour, at.tm_min, at.tm_sec);
  return text;
}

void SaveGameHandler::Awake() {
  gameManager_ = GetComponent<VELK_GameManager>();
  inventory_ = GetComponent<Inventory>();
  ReadRequestedSave();
}

void SaveGameHandler::Start() {
  FindPlayer();
  saveableObjects.clear();
  saveableNames_.clear();
  // Both lists grow together, so an index means the same object in each. The name stays usable
  // after the object is gone, which AddSceneObjects needs.
  for (SaveObject* object : engine()->FindObjectsOfType<SaveObject>()) {
    saveableObjects.emplace_back(object);
    saveableNames_.push_back(object->uniqueName);
  }
  // A requested save comes first; the between-scenes data is considered only when there is none.
  if (requested_) {
    const JsonObject save = std::move(*requested_);
    // Moving the value out does not empty requested_; this reset ends the request before the
    // restore begins.
    requested_.reset();
    RestoreFrom(save, true);
  } else if (!loadGame && engine()->prefs().HasKey(kLoadGamePref) && dataBetweenScenes) {
    LoadBetweenScenes();
  }
  if (fadeControl) fadeControl->FadeOut();
}

// The player is reached through the main camera: its root carries the health, and the look and
// scripts are searched for below that root. PlayerData and ItemSwitcherData write fallback values
// for whatever was not found.
void SaveGameHandler::FindPlayer() {
  engine::GameObject* camera = engine()->FindWithTag("MainCamera");
  if (!camera) {
    engine::Log::Error(name() + ": no main camera; the player is neither saved nor restored");
    return;
  }
  engine::Transform* root = camera->transform()->root();
  playerRoot_ = root;
  health_ = root->gameObject()->GetComponent<HealthManager>();
  if (!health_) engine::Log::Error(name() + ": no HealthManager on the main camera's root; health is not saved");
  const auto looks = root->gameObject()->GetComponentsInChildren<MouseLook>();
  if (!looks.empty()) look_ = looks.front();
  const auto scripts = root->gameObject()->GetComponentsInChildren<ScriptManager>();
  // A switcher that is already set is kept.
  if (!switcher && !scripts.empty()) switcher = scripts.front()->bl_ItemSwitcher;
}

// With allData false the save carries just health, the items in hand and the inventory, which
// still make sense in another scene; position, view and scene objects do not. A true result means
// that a write was started, not that it succeeded, which Update learns later.
bool SaveGameHandler::Save(bool allData) {
  // The array is shared and outlasts a save, so entries of an earlier one would otherwise mix with
  // the new.
  JsonManager::ClearArray();
  if (allData) {
    (void)JsonManager::UpdateArray("scene", engine()->scenes().GetActiveScene()->name());
    (void)JsonManager::UpdateArray("dateTime", DateTime());
  }
  (void)JsonManager::UpdateArray("playerData", PlayerData(allData));
  (void)JsonManager::UpdateArray("itemSwitcherData", ItemSwitcherData());
  (void)JsonManager::UpdateArray("inventoryData", InventoryData());
  // Leaves before SaveGame, so a refused entry starts no write and shows no save icon.
  if (allData && !AddSceneObjects()) return false;
  if (pendingWrite_.valid()) {
    // The store's queue keeps the files whole and in order; only the answer of the older write is lost.
    engine::Log::Warning(name() + ": a save was started before the last one was written");
  }
  SaveGame(!allData);
  return pendingWrite_.valid();
}

void SaveGameHandler::SaveNextSceneData() {
  JsonManager::ClearArray();
  Save(false);
}

JsonObject SaveGameHandler::PlayerData(bool allData) const {
  JsonObject data = JsonObject::object();
  if (allData) {
    data["playerPosition"] = playerRoot_ ? playerRoot_->position() : engine::Vector3{};
    data["cameraRotation"] = look_ ? look_->GetRotation() : engine::Vector2{};
  }
  data["playerHealth"] = JsonFloat(health_ ? health_->Health : 0.0f);
  return data;
}

JsonObject SaveGameHandler::ItemSwitcherData() const {
  // Without a switcher (the school's player has none yet) nothing is in hand.
  JsonObject data{{"switcherActiveItem", switcher ? switcher->currentItem : -1},
                  {"switcherLightObject", switcher ? switcher->currentLightObject : -1},
                  {"switcherWeaponItem", switcher ? switcher->weaponItem : -1}};
  if (!switcher) return data;
  for (const auto& item : switcher->ItemList) {
    if (!item) continue;
    if (auto* helper = item->GetComponent<kit::SaveHelper>()) {
      // The helper's values are carried over as text, dumped and then parsed into a JsonObject.
      data[kSwitcherItemPrefix + item->name()] = JsonObject::parse(helper->GatherValues().dump());
    }
  }
  return data;
}

JsonObject SaveGameHandler::InventoryData() const {
  JsonObject slots = JsonObject::object();
  const int count = inventory_ ? static_cast<int>(inventory_->slots.size()) : 0;
  // Empty slots are written too, so the count matches the members: with two slots and only the
  // second filled, inv_slot_0 is "null" and inv_slot_1 is an object.
  for (int i = 0; i < count; ++i) {
    const InventoryItemData* entry = inventory_->EntryAt(i);
    if (entry && entry->item) {
      slots[kSlotPrefix + std::to_string(i)] =
          JsonObject{{"slotID", entry->slotID}, {"itemID", entry->item->ID}, {"itemAmount", entry->m_amount}};
    } else {
      slots[kSlotPrefix + std::to_string(i)] = "null";  // the text, not JSON null: the load list reads it so
    }
  }
  return JsonObject{{"inv_slots_count", count}, {"slotsData", std::move(slots)}};
}

// Registered entries go in first, so a scene object that repeats one of their names loses its own
// entry, not theirs. A registered entry that is refused fails the whole save, while a repeated
// object key costs only that key.
bool SaveGameHandler::AddSceneObjects() {
  for (const auto& entry : savedEntries_) {
    if (!JsonManager::UpdateArray(entry.name, entry.gather())) return false;
  }
  for (size_t i = 0; i < saveableObjects.size(); ++i) {
    SaveObject* object = saveableObjects[i].get();
    if (!object) {
      // Gone since the level started; without an entry a load would bring it back.
      const std::string gone = i < saveableNames_.size() ? saveableNames_[i] : std::string();
      if (!gone.empty() && !JsonManager::DimensionalArray.contains(gone)) {
        JsonManager::DimensionalArray[gone] = JsonObject{{SaveObject::kDestroyed, true}};
      }
      continue;
    }
    JsonObject data = object->GetObjectData();
    for (auto& [key, value] : data.items()) {
      if (JsonManager::DimensionalArray.contains(key)) {
        // One object's slip must not cost the player the whole save.
        engine::Log::Error(name() + ": the saved object " + object->name() + " repeats the unique name \"" + key +
                           "\"; that entry is left out");
        continue;
      }
      JsonManager::DimensionalArray[key] = std::move(value);
    }
  }
  return true;
}

// The gather callbacks run in each full save, in the order they were registered; a between-scenes
// save skips them.
void SaveGameHandler::AddSavedEntry(std::string entryName, std::function<JsonObject()> gather,
                                    std::function<void(const JsonObject&)> restore) {
  savedEntries_.push_back({std::move(entryName), std::move(gather), std::move(restore)});
}

void SaveGameHandler::SaveGame(bool betweenScenes) {
  // The icon marks the start of the write; a failure is reported later by WriteFinished.
  if (gameManager_) gameManager_->ShowSaveNotification(kSaveIconTime);
  pendingFull_ = !betweenScenes;
  if (betweenScenes) {
    pendingName_ = std::string(kBetweenScenesFile);
    pendingWrite_ = JsonManager::SerializeJsonDataAsync(JsonManager::FilePath::GameDataPath, pendingName_, true);
    return;
  }
  // Counted, written and later looked for in one folder: the asset's.
  pendingName_ = saves::NextSaveName(JsonManager::GetCurrentPath());
  pendingWrite_ = JsonManager::SerializeJsonDataAsync(pendingName_, false);
}

void SaveGameHandler::Update() {
  if (!pendingWrite_.valid()) return;
  // A zero wait only asks whether the answer is there, so the frame does not block on the disk.
  if (pendingWrite_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  const bool written = pendingWrite_.get();
  // An invalid future means that no write is pending, which is what the first test of Update looks
  // for.
  pendingWrite_ = {};
  WriteFinished(written);
}

void SaveGameHandler::WriteFinished(bool written) {
  if (!written) {
    engine::Log::Error(name() + ": " + pendingName_ + " could not be written");
    if (gameManager_) gameManager_->WarningMessage(kSaveFailed);
    return;
  }
  // A failure is reported for both kinds of save, but only a full one becomes lastSave, so the
  // between-scenes file never takes that place.
  if (!pendingFull_) return;
  lastSave = pendingName_;
  engine::Log::Info("saved " + lastSave);
}
