/*
 * Keeps an entry's label current and moves the entry with the pointer during a drag. OnBeginDrag
 * lifts it out of its slot and announces it as the inventory's draggedEntry, OnDrag follows the
 * pointer, and OnEndDrag parents it to the slot that slotID names by then. A move is therefore a
 * change of slotID made before the drag ends.
 */
#include "interaction/InventoryItemData.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "interaction/Inventory.h"
#include "interaction/InventorySlot.h"

// One heal item gives an empty label, one bullet gives 1, and an empty weapon gives 0.
std::string InventoryItemData::AmountLabel() const {
  const bool alwaysCounted = item && (item->itemType == typeEnum::Weapon || item->itemType == typeEnum::Bullets);
  return alwaysCounted || m_amount > 1 ? std::to_string(m_amount) : std::string();
}

void InventoryItemData::Update() {
  if (textAmount) textAmount->text = AmountLabel();
  if (item) itemTitle = item->Title;
}

void InventoryItemData::OnDisable() {
  if (selected && inventory) inventory->Deselect(slotID);
}

namespace {
void CatchPointer(engine::GameObject& object, bool catches) {
  for (engine::Graphic* graphic : object.GetComponentsInChildren<engine::Graphic>(true))
    graphic->raycastTarget = catches;
}
}  // namespace

void InventoryItemData::OnBeginDrag(const engine::PointerEventData& data) {
  if (!item || isDisabled || !inventory) return;
  auto* rect = GetComponent<engine::RectTransform>();
  // Grabbed at x 120 with the entry at 100, the offset is 20; a pointer at 150 then puts the entry
  // at 130.
  if (rect) offset = data.position - rect->anchoredPosition;
  // Above the slots while it is carried, and out of the pointer's way so the slot below hears the drop.
  engine::Transform* panel = inventory->SlotsPanel ? inventory->SlotsPanel->transform() : nullptr;
  if (panel && panel->parent()) transform()->SetParent(panel->parent());
  CatchPointer(*gameObject(), false);
  inventory->draggedEntry = this;
  dragging_ = true;
}

void InventoryItemData::OnDrag(const engine::PointerEventData& data) {
  if (!dragging_) return;
  if (auto* rect = GetComponent<engine::RectTransform>()) rect->anchoredPosition = data.position - offset;
}

void InventoryItemData::OnEndDrag(const engine::PointerEventData&) {
  if (!dragging_ || !inventory) return;
  dragging_ = false;
  inventory->draggedEntry.reset();
  if (InventorySlot* slot = inventory->Slot(slotID)) transform()->SetParent(slot->transform(), false);
  if (auto* rect = GetComponent<engine::RectTransform>()) rect->anchoredPosition = {0.0f, 0.0f};
  transform()->localPosition = engine::Vec3::zero;
  // Undoes the switch made in OnBeginDrag, without which the entry could not be grabbed again.
  CatchPointer(*gameObject(), true);
}
