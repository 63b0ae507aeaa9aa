#pragma once
// The item catalogue: every item that can exist, in id order (an item's id is
// its position). It lives in a JSON data file (assets/items/ItemDatabase.json):
//
//   { "ItemDatabase": [ { "Title": "A1 钥匙", "Description": "...", "itemType": "Normal",
//                         "itemSprite": "Icons/Key", "dropObject": "Key_A1",
//                         "itemToggles": { "isStackable": false, ... },
//                         "itemSounds": { "soundVolume": 1 },
//                         "itemSettings": { "maxItemCount": 0, "useSwitcherID": -1, "healAmount": 0 },
//                         "combineSettings": [ { "combineWithID": 27, "resultCombineID": -1,
//                                                "combineSwitcherID": 0 } ] }, ... ] }
//
// Sprites are named below the asset folder and drop templates are prefab names;
// the inventory looks them up when it builds its item records.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Resources.h"

enum class typeEnum : int32_t { Normal = 0, Heal = 1, ItemPart = 2, Weapon = 3, Bullets = 4, Light = 5 };

struct Booleans {
  bool isStackable = false;
  bool isUsable = false;
  bool isCombinable = false;
  bool isDroppable = false;
  bool CombineGetItem = false;
  bool CombineNoRemove = false;
  bool CombineGetSwItem = false;
  bool UseItemSwitcher = false;
};

struct Sounds {
  engine::AudioClipPtr useSound, combineSound;
  float soundVolume = 1.0f;
};

struct Settings {
  /// 0: no limit.
  int32_t maxItemCount = 0;
  /// The matching hand object in the item switcher, or -1.
  int32_t useSwitcherID = -1;
  float healAmount = 0.0f;
};

struct CombineSettings {
  int32_t combineWithID = -1;
  int32_t resultCombineID = -1;
  int32_t combineSwitcherID = -1;
};

struct ItemMapper {
  std::string Title;
  int32_t ID = -1;
  std::string Description;
  typeEnum itemType = typeEnum::Normal;
  std::shared_ptr<const engine::Sprite> itemSprite;
  engine::Prefab dropObject, packDropObject;
  Booleans itemToggles;
  Sounds itemSounds;
  Settings itemSettings;
  std::vector<CombineSettings> combineSettings;
  // Names the data file gives, looked up when the inventory builds its records.
  std::string spriteName, dropObjectName, packDropObjectName;
};

class InventoryScriptable {
 public:
  static constexpr const char* kAssetPath = "items/ItemDatabase.json";

  std::vector<ItemMapper> ItemDatabase;

  /// Appends `m` and sets its ID to its position.
  void Add(ItemMapper m);
  /// Removes the first entry titled as `m` (setting `m.ID` to -1) and reseeds.
  void Remove(ItemMapper& m);
  void RemoveAt(int index);
  void RemoveAtReseed(int index);
  /// Every entry's ID becomes its position.
  void Reseed();

  /// The catalogue in `text`; nothing (and a log line naming `source`) when it is not one.
  static std::optional<InventoryScriptable> FromJson(std::string_view text, const std::string& source);
  static std::shared_ptr<const InventoryScriptable> Load(const std::filesystem::path& file);
};
