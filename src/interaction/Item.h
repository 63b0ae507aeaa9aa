#pragma once
// One catalogue item as the inventory keeps it at run time; its ID is its
// position in the catalogue.
#include <memory>
#include <string>
#include <vector>

#include "interaction/InventoryScriptable.h"

struct Item {
  int32_t ID = -1;
  std::string Title;
  std::string Description;
  typeEnum itemType = typeEnum::Normal;
  std::shared_ptr<const engine::Sprite> itemSprite;
  engine::Prefab dropObject, packDropObject;
  bool isStackable = false, isUsable = false, isCombinable = false, isDroppable = false;
  bool combineGetItem = false, combineNoRemove = false, combineGetSwItem = false, useItemSwitcher = false;
  engine::AudioClipPtr useSound, combineSound;
  float soundVolume = 1.0f;
  int32_t maxItemCount = 0;
  int32_t useSwitcherID = -1;
  float healAmount = 0.0f;
  std::vector<CombineSettings> combineSettings;
};

using ItemPtr = std::shared_ptr<const Item>;
