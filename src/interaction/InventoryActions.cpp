// The inventory screen's actions: selection, Use, Drop and Combine.
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/VELK_GameManager.h"
#include "interaction/InteractionRoles.h"
#include "interaction/Inventory.h"
#include "interaction/InventoryItem.h"
#include "interaction/InventoryItemData.h"
#include "interaction/InventorySlot.h"
#include "interaction/KeyNameTag.h"
#include "kit/ItemSwitcher.h"
#include "player/body/HealthManager.h"

// --- selection ------------------------------------------------------------

void Inventory::DeselectSelected() {
  // The combine flags are cleared before the selectedID test, so a combine choice closes even when
  // nothing is selected.
  for (InventorySlot* slot : slots) {
    if (!slot) continue;
    slot->isCombining = false;
    slot->isCombinable = false;
    slot->isSelected = false;
  }
  if (selectedID == -1) return;
  if (InventorySlot* slot = Slot(selectedID)) {
    if (engine::Image* background = slot->Background()) background->color = slotNormal;
  }
  if (InventoryItemData* entry = EntryAt(selectedID)) entry->selected = false;
  DisableButtons();
  if (ItemLabel) ItemLabel->text.clear();
  if (ItemDescription) ItemDescription->text.clear();
  selectedID = -1;
}

// Narrower than DeselectSelected: it leaves the buttons and combine flags as they stand. An entry
// calls it from OnDisable when it is switched off while selected.
void Inventory::Deselect(int id) {
  if (InventorySlot* slot = Slot(id)) {
    if (engine::Image* background = slot->Background()) background->color = slotNormal;
  }
  if (InventoryItemData* entry = EntryAt(id)) entry->selected = false;
  if (ItemLabel) ItemLabel->text.clear();
  if (ItemDescription) ItemDescription->text.clear();
  selectedID = -1;
}

// A click that reaches the inventory itself ends both an open combine choice and the selection.
void Inventory::OnPointerClick(const engine::PointerEventData&) {
  if (!PanelShown()) return;
  for (InventorySlot* slot : slots) {
    if (!slot) continue;
    slot->isCombining = false;
    slot->isCombinable = false;
  }
  if (selectedID != -1) DeselectSelected();
}

// --- Use ------------------------------------------------------------------

void Inventory::UseItem() {
  // With nothing selected, selectedID is -1; a missing entry or an entry without an item ends the
  // call here.
  InventoryItemData* entry = EntryAt(selectedID);
  if (!entry || !entry->item) return;
  // Later steps read this handle instead of the entry, which RemoveItem may take away.
  const ItemPtr item = entry->item;
  // Using the last one leaves nothing to act on, so the buttons go off. With 3 of a heal item they
  // stay on for the next use; an item with a hand object also gives up the selection.
  if (entry->m_amount < 2 || item->useItemSwitcher) {
    DisableButtons();
    if (item->useItemSwitcher) DeselectSelected();
  }
  kit::ItemSwitcher* hands = Switcher();
  if (item->itemType == typeEnum::Heal) {
    engine::Camera* camera = engine::Camera::main(*engine());
    auto* health = camera ? camera->transform()->root()->gameObject()->GetComponent<HealthManager>() : nullptr;
    if (!health) {
      engine::Log::Error(name() + ": no HealthManager on the main camera's root; " + item->Title + " is not used");
      return;
    }
    // A call that finds no ApplyHeal returns before RemoveItem, so the item is not spent without
    // healing.
    if (!health->Call("ApplyHeal", item->healAmount)) {
      engine::Log::Error(name() + ": the health manager does not heal yet (no ApplyHeal); " + item->Title + " is kept");
      return;
    }
    // Read after ApplyHeal has run: if the flag is set, the item is kept and no sound plays.
    if (!health->isMaximum) {
      PlayItemSound(item->useSound, item->soundVolume);
      RemoveItem(item->ID);
    }
  } else if (item->itemType == typeEnum::Light) {
    // Only records which hand object is the light; bringing it into the hand is left to the
    // useItemSwitcher test below.
    if (hands) hands->currentLightObject = item->useSwitcherID;
  }
  // Stands outside the type chain, so a Heal or Light item with useItemSwitcher also selects its
  // hand object. A heal item that failed above has already returned.
  if ((item->itemType == typeEnum::Weapon || item->useItemSwitcher) && hands) {
    hands->selectItem(item->useSwitcherID);
    hands->weaponItem = item->useSwitcherID;
  }
}

void Inventory::PlayItemSound(const engine::AudioClipPtr& clip, float volume) const {
  engine::Camera* camera = engine::Camera::main(*engine());
  if (clip && camera) engine::AudioSource::PlayClipAtPoint(*engine(), clip, camera->transform()->position(), volume);
}

// --- Drop -----------------------------------------------------------------

void Inventory::DropItemGround(int itemId) { DropItemGroundAndGet(itemId); }

// A negative id means the selected slot, so -1 with selectedID 4 drops slot 4; other values are
// item ids looked up through GetSlotId. Returns null when nothing was dropped.
engine::GameObject* Inventory::DropItemGroundAndGet(int itemId) {
  const int slotID = itemId < 0 ? selectedID : GetSlotId(itemId);
  InventoryItemData* entry = EntryAt(slotID);
  if (!entry || !entry->item) return nullptr;
  const ItemPtr item = entry->item;
  if (!inventoryDropPos) {
    engine::Log::Error(name() + ": inventoryDropPos is not set; " + item->Title + " stays in the inventory");
    return nullptr;
  }
  if (kit::ItemSwitcher* hands = Switcher()) {
    // The -1 test keeps an item that has no hand object from matching a currentItem of -1.
    const bool inHand = hands->currentItem == item->useSwitcherID && item->useSwitcherID != -1;
    if ((item->itemType == typeEnum::Weapon || item->useItemSwitcher) && inHand) hands->DisableItems();
    if (item->itemType == typeEnum::Light && hands->currentLightObject == item->useSwitcherID) {
      hands->currentLightObject = -1;
    }
  }
  // The object is created before anything is removed, so a missing drop template leaves the amount
  // in the inventory.
  engine::GameObject* dropped = SpawnDrop(*entry);
  if (!dropped) return nullptr;
  DisableButtons();
  // Taken before the removal below, which may take the entry with it.
  const int amount = entry->m_amount;
  // A weapon's amount is what its magazine holds, one cartridge or none included: the drop carries it.
  const bool whole = amount > 1 || item->itemType == typeEnum::Weapon;
  // Five bullets leave together as one pickup with Amount 5. A single ordinary item leaves by
  // RemoveItem, and its pickup keeps the Amount of its template.
  if (whole) {
    if (auto* pickup = dropped->GetComponent<InventoryItem>()) pickup->Amount = amount;
    RemoveItemAll(item->ID);
  } else {
    RemoveItem(item->ID);
  }
  return dropped;
}

// Adds to LayDrop what only a drop by the player needs: a start at the drop point, no collision
// with the player and a push along the view.
engine::GameObject* Inventory::SpawnDrop(const InventoryItemData& entry) {
  engine::GameObject* dropped =
      LayDrop(*entry.item, entry.m_amount, inventoryDropPos->position(), inventoryDropPos->rotation());
  if (!dropped) return nullptr;
  engine::Camera* camera = engine::Camera::main(*engine());
  auto* droppedCollider = dropped->GetComponent<engine::Collider>();
  auto* playerCollider = camera ? camera->transform()->root()->gameObject()->GetComponent<engine::Collider>() : nullptr;
  // The object appears close to the player, and without this the two colliders could push each
  // other apart.
  if (droppedCollider && playerCollider) engine::Physics::IgnoreCollision(*droppedCollider, *playerCollider);
  if (auto* body = dropped->GetComponent<engine::Rigidbody>(); body && camera) {
    body->AddForce(camera->transform()->forward() * static_cast<float>(itemDropStrenght));
  }
  return dropped;
}

// The overload for a bare item id: no push, no collision exception and no change to the
// inventory's contents.
engine::GameObject* Inventory::LayDrop(int itemID, int amount, const engine::Vector3& at) {
  const ItemPtr item = GetItem(itemID);
  if (!item) {
    engine::Log::Error(name() + ": no item " + std::to_string(itemID) + " in the catalogue to lay down");
    return nullptr;
  }
  engine::GameObject* dropped = LayDrop(*item, amount, at, engine::Quat::identity);
  // Set for every amount, so a single item or a weapon with 0 rounds also gets its exact number
  // back.
  if (auto* pickup = dropped ? dropped->GetComponent<InventoryItem>() : nullptr) pickup->Amount = amount;
  return dropped;
}

// Both kinds of drop are built here. Three bullets use packDropObject, while one bullet, or a
// weapon whose amount 7 is its magazine, uses dropObject. An invalid template is logged and gives
// null, which callers must check.
engine::GameObject* Inventory::LayDrop(const Item& item, int amount, const engine::Vector3& at,
                                       const engine::Quaternion& rotation) {
  const bool pack = amount >= 2 && item.itemType != typeEnum::Weapon;
  const engine::Prefab& prefab = pack ? item.packDropObject : item.dropObject;
  if (!prefab.valid()) {
    engine::Log::Error(name() + ": " + item.Title + " has no " + (pack ? "packDropObject" : "dropObject") +
                       "; it stays in the inventory");
    return nullptr;
  }
  engine::GameObject* dropped = engine()->Instantiate(prefab, at, rotation);
  if (!dropped) return nullptr;
  // A pack is also named after the single template: a dropObject called Ammo gives PackDrop_Ammo
  // or Drop_Ammo.
  dropped->setName((pack ? "PackDrop_" : "Drop_") + item.dropObject.name());
  auto* pickup = dropped->GetComponent<InventoryItem>();
  if (pickup) {
    // Makes UseObject destroy the object on pickup instead of leaving it hidden in the scene.
    pickup->disableType = InventoryItem::DisableType::Destroy;
    if (pack) {
      // A pack is told which item it holds; a single drop keeps the type and id of its template,
      // except a key, which is set in NameDroppedKey.
      pickup->ItemType = InventoryItem::Type::InventoryItem;
      pickup->InventoryID = item.ID;
      if (pickup->messageType == InventoryItem::MessageType::ItemName && pickup->message.empty()) {
        pickup->message = "Sack of " + item.Title;
      }
    }
  }
  if (auto* tag = dropped->GetComponent<KeyNameTag>()) NameDroppedKey(*dropped, *tag, item.ID);
  return dropped;
}

// A dropped key stays the key of its room: it becomes the same item again and
// its tag and label name the room the placement gave that key id.
void Inventory::NameDroppedKey(engine::GameObject& dropped, KeyNameTag& tag, int itemID) const {
  if (auto* pickup = dropped.GetComponent<InventoryItem>()) pickup->InventoryID = itemID;
  const auto* doors = engine()->FindObjectOfType<DoorKeyManagerRole>();
  // The name is empty both without a door manager and for an unknown room. The key still gets its
  // id then, and only the room name is lacking.
  const std::string roomName = doors ? doors->KeyRoomName(itemID) : std::string();
  if (roomName.empty()) engine::Log::Warning(name() + ": no room is known for dropped key " + std::to_string(itemID));
  tag.SetKey(itemID, roomName);
}

// --- Combine --------------------------------------------------------------

bool Inventory::IsCombineSlot(int slotID) const {
  // The test runs one way: only the selected item's list counts. If it names item 27, a slot
  // holding 27 qualifies, whatever the list of 27 says.
  InventoryItemData* selected = EntryAt(selectedID);
  InventoryItemData* other = EntryAt(slotID);
  if (!selected || !other || !selected->item || !other->item) return false;
  for (const CombineSettings& c : selected->item->combineSettings) {
    if (c.combineWithID == other->item->ID) return true;
  }
  return false;
}

// Opens the combine choice. selectedID must survive this, since IsCombineSlot and later
// CombineWith take the first item from it. Empty slots count as not combinable and are dimmed too.
void Inventory::CombineItem() {
  for (InventorySlot* slot : slots) {
    if (!slot) continue;
    slot->isCombining = true;
    slot->isCombinable = IsCombineSlot(slot->id);
    if (!slot->isCombinable) {
      if (engine::Image* background = slot->Background()) background->color = slotDisabled;
    }
  }
  DisableButtons();
}

// Undoes the marks and colours of CombineItem but, unlike DeselectSelected, keeps selectedID.
void Inventory::CloseCombineChoice() {
  for (InventorySlot* slot : slots) {
    if (!slot) continue;
    slot->isCombining = false;
    slot->isCombinable = false;
    if (engine::Image* background = slot->Background()) background->color = slotNormal;
  }
}

// The selected item is the first partner, and its settings decide the outcome. The order is: close
// the choice, play one sound, then either reload or give hand object and result, and last remove
// the partners.
void Inventory::CombineWith(const ItemPtr& SecondItem, int slotID) {
  InventoryItemData* firstEntry = EntryAt(selectedID);
  InventoryItemData* secondEntry = EntryAt(slotID);
  if (slotID == selectedID || !firstEntry || !secondEntry || !SecondItem) return;
  const ItemPtr first = firstEntry->item;
  int result = -1, handObject = -1;
  // There is no break, so if two settings name the same partner, the later one decides.
  for (const CombineSettings& c : first->combineSettings) {
    if (c.combineWithID != SecondItem->ID) continue;
    result = c.resultCombineID;
    handObject = c.combineSwitcherID;
  }
  CloseCombineChoice();
  if (first->combineSound) {
    PlayItemSound(first->combineSound, first->soundVolume);
  } else {
    PlayItemSound(SecondItem->combineSound, SecondItem->soundVolume);
  }
  if (!first->isCombinable) return;
  // A part goes into the hand object: no result is given, and SecondItem is not removed.
  if (first->itemType == typeEnum::ItemPart) {
    ReloadHandObject(*first);
    return;
  }
  if (handObject != -1 && first->combineGetSwItem) {
    if (kit::ItemSwitcher* hands = Switcher()) hands->selectItem(handObject);
  }
  // With amounts 1 and 3 the first item's slot is about to empty, so the result waits for it; with
  // 3 and 1 it waits for the second. With 3 and 3 neither empties, and the result is added at
  // once.
  if (result != -1 && first->combineGetItem) {
    const int a = firstEntry->m_amount, b = secondEntry->m_amount;
    if (a <= 1) {
      GiveCombineResult(first, result);
    } else if (b <= 1) {
      GiveCombineResult(SecondItem, result);
    } else {
      AddItem(result, 1);
    }
  }
  // These removals are what end the wait started by GiveCombineResult.
  if (!first->combineNoRemove) RemoveItem(first->ID);
  if (!SecondItem->combineNoRemove) RemoveItem(SecondItem->ID);
}

// An item with combineNoRemove never leaves through this combine, so waiting for it could last
// forever; its result is added directly.
void Inventory::GiveCombineResult(const ItemPtr& decider, int result) {
  if (decider->combineNoRemove) {
    AddItem(result, 1);
  } else {
    // The result takes the slot the leaving item frees.
    StartCoroutine(addWhenGone(decider->ID, result));
  }
}

// Only the id goes into the wait: GCC 12 destroys the captures of a lambda in a
// co_await operand twice, so a captured item record was released once too often.
engine::Routine Inventory::addWhenGone(int leavingID, int result) {
  co_await engine::WaitWhile([this, leavingID] { return CheckItemIDInventory(leavingID); });
  AddItem(result, 1);
}

// The hand object is found through the part's first combine setting: its combineWithID gives the
// partner item, whose useSwitcherID gives the object. If any link is missing, nothing happens and
// the part is kept.
void Inventory::ReloadHandObject(const Item& part) {
  ItemPtr partner = part.combineSettings.empty() ? nullptr : GetItem(part.combineSettings.front().combineWithID);
  kit::ItemSwitcher* hands = Switcher();
  engine::GameObject* handObject = partner && hands ? hands->ItemAt(partner->useSwitcherID) : nullptr;
  // The argument true includes inactive children, so a hand object that is put away is found as
  // well.
  auto* reloadable = handObject ? handObject->GetComponentInChildren<ReloadableRole>(true) : nullptr;
  if (!reloadable) return;
  if (reloadable->CanReload()) {
    engine()->SendMessage(reloadable->gameObject(), ReloadableRole::kReloadMessage, {},
                          engine::SendMessageOptions::DontRequireReceiver);
    // One part is spent per reload, and only when CanReload allowed it; otherwise the player gets
    // a message and keeps the part.
    RemoveItem(part.ID);
  } else {
    if (gameManager) gameManager->AddMessage(kCannotReload);
    DeselectSelected();
  }
}

// These strings must match the message names the buttons send. DropItemGround takes an id, so its
// message goes to the wrapper without arguments, which passes -1.
engine::MessageTable Inventory::Messages() const {
  static const engine::MessageEntry table[] = {
      engine::Message<&Inventory::UseItem>("UseItem"),
      engine::Message<&Inventory::DropCallWithSelected>("DropItemGround"),
      engine::Message<&Inventory::CombineItem>("CombineItem"),
  };
  return table;
}
