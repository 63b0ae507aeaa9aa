/*
 * Keeps one grid cell in step with the entry parented under it, and turns clicks and drops into
 * inventory changes. The child list is the source of truth: Entry() searches it anew on each call
 * and Update repaints the cell from the result. Click moves the selection here and starts
 * buttonState, which sets the action buttons frame by frame until isSelected falls. While a
 * combine choice is open, the two combine flags decide whether a click is taken.
 */
#include "interaction/InventorySlot.h"

#include "engine/core/Engine.h"
#include "interaction/Inventory.h"
#include "interaction/InventoryItemData.h"
#include "kit/ItemSwitcher.h"

InventoryItemData* InventorySlot::Entry() const {
  for (engine::Transform* child : transform()->children()) {
    // An entry marked for destruction may still hang here, so it is passed over and the cell
    // counts as empty at once.
    if (child->gameObject()->destroyRequested()) continue;
    if (auto* entry = child->gameObject()->GetComponent<InventoryItemData>()) return entry;
  }
  return nullptr;
}

void InventorySlot::Update() {
  if (!inventory) return;
  engine::Image* background = Background();
  InventoryItemData* entry = Entry();
  itemData = entry;
  if (entry) {
    if (background) background->sprite = inventory->itemSlotSprite;
    if (slotImage) {
      slotImage->gameObject()->SetActive(true);
      if (inventory->itemSlotMask) slotImage->sprite = inventory->itemSlotMask;
    }
    // During a combine choice an unselected entry's background keeps the colour it already has.
    if (background) {
      if (entry->selected) {
        background->color = inventory->slotSelected;
      } else if (!isCombining) {
        background->color = inventory->slotNormal;
      }
    }
    // OnDrop refuses a disabled entry, so it cannot be moved while the choice is open.
    entry->isDisabled = isCombining;
  } else {
    if (slotImage) slotImage->gameObject()->SetActive(false);
    if (background) {
      background->sprite = inventory->slotsSprite;
      background->color = engine::Color::white();
    }
  }
  if (isCombining && inventory->CombineButton) inventory->CombineButton->interactable = false;
}

void InventorySlot::OnPointerClick(const engine::PointerEventData&) { Click(); }

void InventorySlot::Click() {
  InventoryItemData* entry = Entry();
  if (!inventory || !entry) return;
  // Tested before isCombining, because a valid partner may carry both flags and its click would
  // then be swallowed.
  if (isCombinable) {
    StopAllCoroutines();
    inventory->CombineWith(entry->item, id);
    isSelected = false;
    return;
  }
  if (isCombining) return;
  // Clearing every slot leaves one selection at most, and the cleared isSelected ends the
  // buttonState loop of the slot chosen before.
  for (InventorySlot* slot : inventory->slots) {
    if (!slot) continue;
    if (engine::Image* background = slot->Background()) background->color = inventory->slotNormal;
    if (InventoryItemData* other = slot->Entry()) other->selected = false;
    slot->isSelected = false;
  }
  if (engine::Image* background = Background()) background->color = inventory->slotSelected;
  if (inventory->ItemLabel) inventory->ItemLabel->text = entry->item->Title;
  if (inventory->ItemDescription) inventory->ItemDescription->text = entry->item->Description;
  inventory->selectedID = entry->slotID;
  entry->selected = true;
  inventory->DisableButtons();
  isSelected = true;
  // isSelected must be true by now, or the routine would end at its first test. Stopping the old
  // run keeps a second click on this slot from leaving two loops.
  StopCoroutine(kButtonStateSequence);
  StartCoroutine(kButtonStateSequence, buttonState());
}

engine::Routine InventorySlot::buttonState() {
  while (isSelected) {
    InventoryItemData* entry = Entry();
    if (!entry || isCombining) {
      isSelected = false;
      co_return;
    }
    const Item& item = *entry->item;
    kit::ItemSwitcher* hands = inventory->Switcher();
    const int inHand = hands ? hands->currentItem : -1;
    // Combine is offered only when a partner of the item is held.
    bool combine = false;
    for (const CombineSettings& c : item.combineSettings) {
      if (!inventory->CheckItemIDInventory(c.combineWithID)) continue;
      combine = item.isCombinable;
      if (item.itemType == typeEnum::ItemPart && !item.combineSettings.empty()) {
        // A part only reloads the object in hand.
        ItemPtr partner = inventory->GetItem(item.combineSettings.front().combineWithID);
        combine = combine && partner && partner->useSwitcherID == inHand;
      }
    }
    if (inventory->CombineButton) inventory->CombineButton->interactable = combine;
    if (inventory->UseButton) {
      // A switcher item already in hand cannot be used again: with useSwitcherID 3, Use is off
      // while currentItem is 3 and on while it is 2.
      inventory->UseButton->interactable = item.isUsable && !(item.useItemSwitcher && item.useSwitcherID == inHand);
    }
    if (inventory->DropButton) inventory->DropButton->interactable = item.isDroppable;
    co_await engine::NextFrame{};
  }
}

void InventorySlot::OnDrop(const engine::PointerEventData&) {
  if (isCombining || !inventory) return;
  InventoryItemData* dragged = inventory->draggedEntry;
  if (!dragged || dragged->isDisabled) return;
  InventoryItemData* here = Entry();
  if (here == dragged) return;
  // Dropping from slot 2 onto an occupied slot 5 sends the entry here to 2 and numbers the dragged
  // one 5; selectedID follows whichever is selected.
  const int from = dragged->slotID;
  if (here) {
    // Swap: the entry here moves to the dragged entry's old slot.
    if (InventorySlot* old = inventory->Slot(from)) {
      if (here->selected) inventory->selectedID = from;
      here->slotID = from;
      here->transform()->SetParent(old->transform(), false);
      here->transform()->localPosition = engine::Vec3::zero;
    }
  }
  if (dragged->selected) inventory->selectedID = id;
  dragged->slotID = id;
}
