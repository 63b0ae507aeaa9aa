// The inventory's records and slots: building them, adding, removing and finding items.
#include "interaction/Inventory.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/ScriptManager.h"
#include "game/VELK_GameManager.h"
#include "interaction/InventoryItemData.h"
#include "interaction/InventorySlot.h"
#include "kit/ItemSwitcher.h"
#include "kit/MenuEvents.h"

namespace {

// Builds the runtime record for one database entry. Assets set on the entry itself win; a missing
// sprite or drop prefab is looked up by its name instead.
ItemPtr MakeItem(const ItemMapper& m, int id, engine::Engine& game) {
  auto item = std::make_shared<Item>();
  item->ID = id;
  item->Title = m.Title;
  item->Description = m.Description;
  item->itemType = m.itemType;
  item->itemSprite = m.itemSprite;
  if (!item->itemSprite && !m.spriteName.empty())
    item->itemSprite = game.System<engine::Resources>().LoadSprite(m.spriteName);
  item->dropObject = m.dropObject.valid() ? m.dropObject : game.prefabs().Find(m.dropObjectName);
  item->packDropObject = m.packDropObject.valid() ? m.packDropObject : game.prefabs().Find(m.packDropObjectName);
  const Booleans& b = m.itemToggles;
  item->isStackable = b.isStackable;
  item->isUsable = b.isUsable;
  item->isCombinable = b.isCombinable;
  item->isDroppable = b.isDroppable;
  item->combineGetItem = b.CombineGetItem;
  item->combineNoRemove = b.CombineNoRemove;
  item->combineGetSwItem = b.CombineGetSwItem;
  item->useItemSwitcher = b.UseItemSwitcher;
  item->useSound = m.itemSounds.useSound;
  item->combineSound = m.itemSounds.combineSound;
  item->soundVolume = m.itemSounds.soundVolume;
  item->maxItemCount = m.itemSettings.maxItemCount;
  item->useSwitcherID = m.itemSettings.useSwitcherID;
  item->healAmount = m.itemSettings.healAmount;
  item->combineSettings = m.combineSettings;
  return item;
}

}  // namespace

// --- creation -------------------------------------------------------------

void Inventory::Awake() {
  // Without a database ItemsData stays empty, so GetItem finds nothing and AddItem rejects every
  // id.
  if (!inventoryDatabase) {
    engine::Log::Error("Inventory Database does not set!");
    return;
  }
  const auto& entries = inventoryDatabase->ItemDatabase;
  // An item's id is its position in the database, so the third entry gets id 2. GetItem indexes
  // ItemsData on that basis; skipping an entry here would shift the ids after it.
  for (size_t i = 0; i < entries.size(); ++i) ItemsData.push_back(MakeItem(entries[i], static_cast<int>(i), *engine()));
}

void Inventory::Start() {
  gameManager = GetComponent<VELK_GameManager>();
  if (!gameManager)
    engine::Log::Error(name() + ": no VELK_GameManager on the inventory's object; the panel and messages are skipped");
  CreateSlots(0, slotAmout);
  if (ItemLabel) ItemLabel->text.clear();
  if (ItemDescription) ItemDescription->text.clear();
  // -1 stands for no selection, since slot ids start at 0.
  selectedID = -1;
}

// Makes slots for the ids from `from` up to but not including `to`: 12 to 16 gives 12, 13, 14 and
// 15. Slot finds a slot by its position in the list, so `from` must equal the number of slots
// already there. A bad template stops the loop at the first failure.
void Inventory::CreateSlots(int from, int to) {
  if (!inventorySlot.valid()) {
    if (to > from) engine::Log::Error(name() + ": the slot template (inventorySlot) is not set; no slots are made");
    return;
  }
  for (int id = from; id < to; ++id) {
    engine::GameObject* object = engine()->Instantiate(inventorySlot, engine::Vec3::zero, engine::Quat::identity,
                                                       SlotsPanel ? SlotsPanel->transform() : nullptr);
    auto* slot = object ? object->GetComponent<InventorySlot>() : nullptr;
    if (!slot) {
      engine::Log::Error(name() + ": the slot template '" + inventorySlot.name() + "' has no InventorySlot");
      return;
    }
    slot->id = id;
    slot->inventory = this;
    slots.emplace_back(slot);
  }
}

// --- every frame ----------------------------------------------------------

void Inventory::Update() {
  if (kit::ItemSwitcher* s = Switcher()) selectedSwitcherID = s->currentItem;
  // While the panel is open, the buttons and combine flags are left as they are. Once it is hidden
  // they are reset every frame, so a combination left half done does not survive to the next
  // opening.
  if (PanelShown()) return;
  DisableButtons();
  for (InventorySlot* slot : slots) {
    if (!slot) continue;
    slot->isCombining = false;
    slot->isCombinable = false;
  }
}

bool Inventory::PanelShown() const {
  return gameManager && gameManager->TabButtonPanel && gameManager->TabButtonPanel->activeSelf();
}

kit::ItemSwitcher* Inventory::Switcher() {
  // Looked up on first need and then kept. As long as none is found, each call tries again and
  // returns null, so callers must test the result.
  if (!switcher && gameManager && gameManager->scriptManager) {
    switcher = gameManager->scriptManager->GetScript<kit::ItemSwitcher>();
  }
  return switcher;
}

void Inventory::DisableButtons() {
  for (engine::Button* button : {UseButton.get(), DropButton.get(), CombineButton.get()}) {
    if (!button) continue;
    button->interactable = false;
    SetButtonLabel(button, kDimmedLabel);
  }
}

void Inventory::SetButtonLabel(engine::Button* button, const char* color) const {
  if (!button) return;
  if (auto* label = button->gameObject()->GetComponentInChildren<kit::MenuEvents>()) label->ChangeTextColor(color);
}

// --- lookups --------------------------------------------------------------

ItemPtr Inventory::GetItem(int itemID) const {
  // Any id outside the list, negative ones included, gives null rather than an error.
  return itemID >= 0 && itemID < static_cast<int>(ItemsData.size()) ? ItemsData[static_cast<size_t>(itemID)] : nullptr;
}

InventorySlot* Inventory::Slot(int id) const {
  // The range check lets callers pass on the -1 of a failed search: EntryAt(GetSlotId(id)) gives
  // null for an item not held.
  return id >= 0 && id < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(id)].get() : nullptr;
}

InventoryItemData* Inventory::EntryAt(int id) const {
  InventorySlot* slot = Slot(id);
  return slot ? slot->Entry() : nullptr;
}

bool Inventory::CheckInventorySpace() const { return FirstEmptySlot() >= 0; }

// Gives the lowest free slot. A slot is free when it has no entry, and a slot whose object is gone
// is passed over.
int Inventory::FirstEmptySlot() const {
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i] && !slots[i]->Entry()) return static_cast<int>(i);
  }
  return -1;
}

bool Inventory::CheckItemIDInventory(int ItemID) const { return GetSlotId(ItemID) >= 0; }

bool Inventory::CheckSWIDInventory(int switcherID) const {
  // Reads the cache instead of the slots, so ItemsCache must hold one record for each filled slot.
  // PutEntry and RemoveEntry keep the two in step.
  for (const ItemPtr& item : ItemsCache) {
    if (item->useSwitcherID == switcherID) return true;
  }
  return false;
}

int Inventory::SlotHoldingRecord(const ItemPtr& item) const {
  for (size_t i = 0; i < slots.size(); ++i) {
    InventoryItemData* entry = EntryAt(static_cast<int>(i));
    // Compares the record itself, not its id. This works because each record is made once in Awake
    // and shared from then on.
    if (entry && entry->item == item) return static_cast<int>(i);
  }
  return -1;
}

// The null test is needed because an entry without a record would otherwise match a null item.
int Inventory::GetSlotByItem(const ItemPtr& item) const { return item ? SlotHoldingRecord(item) : -1; }

int Inventory::GetSlotId(int itemID) const {
  for (size_t i = 0; i < slots.size(); ++i) {
    InventoryItemData* entry = EntryAt(static_cast<int>(i));
    if (entry && entry->item && entry->item->ID == itemID) return static_cast<int>(i);
  }
  return -1;
}

int Inventory::GetItemAmount(int itemID) const {
  // Reads only the first slot that holds the id. The result is -1, not 0, when the item is not
  // held.
  InventoryItemData* entry = EntryAt(GetSlotId(itemID));
  return entry ? entry->m_amount : -1;
}

// --- adding ---------------------------------------------------------------

void Inventory::AddItem(int itemID, int amount) {
  ItemPtr item = GetItem(itemID);
  if (!item) {
    engine::Log::Error(name() + ": AddItem of unknown item id " + std::to_string(itemID));
    return;
  }
  const bool held = CheckItemIDInventory(itemID);
  // With every slot taken, an item not yet held is dropped without a message; CollectItem shows
  // its hint before it gets this far.
  if (!CheckInventorySpace() && !held) return;
  // A stackable item that is held grows in place: 2 plus 3 gives 5 in the same slot. A held item
  // that does not stack goes on to take another empty slot.
  if (item->isStackable && held) {
    // No upper limit here; the pickup keeps to maxItemCount.
    if (InventoryItemData* entry = EntryAt(SlotHoldingRecord(item))) {
      entry->m_amount += amount;
      return;
    }
  }
  const int slot = FirstEmptySlot();
  if (slot >= 0) PutEntry(slot, item, amount);
}

void Inventory::AddItemSlot(int slotID, int itemID, int amount) {
  ItemPtr item = GetItem(itemID);
  InventorySlot* slot = Slot(slotID);
  if (!item || !slot) {
    engine::Log::Error(name() + ": AddItemSlot of item " + std::to_string(itemID) + " into slot " +
                       std::to_string(slotID) + ", which does not exist");
    return;
  }
  if (!CheckInventorySpace() && !CheckItemIDInventory(itemID)) return;
  // A taken slot is refused even if it holds the same item, since this method never stacks.
  if (slot->Entry()) {
    engine::Log::Error(name() + ": AddItemSlot into slot " + std::to_string(slotID) +
                       ", which is taken; nothing is added");
    return;
  }
  PutEntry(slotID, item, amount);
}

// The slot must exist and be empty, and the item must not be null. Neither is tested here; AddItem
// and AddItemSlot make sure of both before calling.
void Inventory::PutEntry(int slotID, const ItemPtr& item, int amount) {
  InventorySlot* slot = Slot(slotID);
  if (!inventoryItem.valid()) {
    engine::Log::Error(name() + ": the entry template (inventoryItem) is not set; " + item->Title + " is not added");
    return;
  }
  engine::GameObject* object =
      engine()->Instantiate(inventoryItem, engine::Vec3::zero, engine::Quat::identity, slot->transform());
  auto* entry = object ? object->GetComponent<InventoryItemData>() : nullptr;
  if (!entry) {
    engine::Log::Error(name() + ": the entry template '" + inventoryItem.name() + "' has no InventoryItemData");
    // Removes the useless instance, which would otherwise stay as a child of the slot.
    if (object) engine()->Destroy(object);
    return;
  }
  // Cached only once the entry is known to be usable, so a failed template leaves no record behind
  // for CheckSWIDInventory to find.
  ItemsCache.push_back(item);
  entry->item = item;
  entry->m_amount = amount;
  entry->slotID = slotID;
  entry->inventory = this;
  entry->itemTitle = item->Title;
  object->setName(item->Title);
  if (auto* icon = object->GetComponent<engine::Image>()) icon->sprite = item->itemSprite;
  slot->itemData = entry;
}

// --- removing -------------------------------------------------------------

void Inventory::RemoveEntry(int slotID) {
  InventorySlot* slot = Slot(slotID);
  InventoryItemData* entry = slot ? slot->Entry() : nullptr;
  if (!entry) return;
  // Has to come first, while the entry still gives access to its record.
  ForgetCached(entry->item);
  // Out of the slot now, so the slot reads as empty before the object is gone.
  entry->transform()->SetParent(nullptr, false);
  engine()->Destroy(entry->gameObject());
  slot->itemData.reset();
}

void Inventory::ForgetCached(const ItemPtr& item) {
  // Erases one occurrence only, because an item that does not stack can fill two slots and is then
  // cached twice.
  auto it = std::find(ItemsCache.begin(), ItemsCache.end(), item);
  if (it != ItemsCache.end()) ItemsCache.erase(it);
}

void Inventory::RemoveItem(int id) {
  ItemPtr item = GetItem(id);
  const int slot = GetSlotId(id);
  if (!item || slot < 0) return;
  // An item that does not stack gives up its whole slot, whatever amount the entry holds.
  if (!item->isStackable) {
    RemoveEntry(slot);
    return;
  }
  InventoryItemData* entry = EntryAt(slot);
  // Taking one from 3 leaves 2 and ends here; taking one from 1 leaves 0, and the entry goes too.
  if (--entry->m_amount > 0) return;
  RemoveEntry(slot);
  DeselectSelected();
}

void Inventory::RemoveItemAll(int id) {
  const int slot = GetSlotId(id);
  if (slot < 0) return;
  // Clears the first slot that holds the id, with its full amount.
  RemoveEntry(slot);
  DeselectSelected();
}

void Inventory::RemoveItemAmount(int id, int amount) {
  InventoryItemData* entry = EntryAt(GetSlotId(id));
  if (!entry) return;
  // Asking for as much as there is, or more, removes the entry: 5 from 3 empties the slot, while 2
  // from 3 leaves 1.
  if (amount >= entry->m_amount) {
    RemoveItemAll(id);
  } else {
    entry->m_amount -= amount;
  }
}

void Inventory::SetItemAmount(int itemID, int amount) {
  for (size_t i = 0; i < slots.size(); ++i) {
    InventoryItemData* entry = EntryAt(static_cast<int>(i));
    // Sets the amount on every entry with this id, not just the first. An amount of 0 is stored as
    // it is and does not remove the entry.
    if (entry && entry->item && entry->item->ID == itemID) entry->m_amount = amount;
  }
}

void Inventory::ExpandSlots(int slotsAmount) {
  // Reaching maxSlots exactly is allowed. A larger request is refused whole, not cut down: with 16
  // slots and a maximum of 20, adding 4 works and adding 5 adds none.
  if (slotAmout + slotsAmount > maxSlots) {
    if (gameManager) gameManager->WarningMessage(kTooManyBackpacks);
    return;
  }
  // The old count is the first new id, so it may only be raised after the slots are made.
  CreateSlots(slotAmout, slotAmout + slotsAmount);
  slotAmout += slotsAmount;
}
