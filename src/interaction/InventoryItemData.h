#pragma once
// An entry in an inventory slot: the item, its amount and its amount label.
// The player drags entries between slots.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "interaction/Item.h"

class Inventory;

class InventoryItemData : public engine::Component,
                          public engine::IBeginDragHandler,
                          public engine::IDragHandler,
                          public engine::IEndDragHandler {
 public:
  ItemPtr item;
  std::string itemTitle;
  int32_t m_amount = 1;
  /// The slot it belongs to.
  int32_t slotID = -1;
  bool selected = false;
  /// Not draggable while a combine choice is open.
  bool isDisabled = false;
  engine::Ref<engine::Text> textAmount;
  engine::Ref<Inventory> inventory;
  /// Pointer minus entry position when the drag began (pixels).
  engine::Vector2 offset{0.0f, 0.0f};

  /// What the amount label shows: weapons and bullets always, others above 1 only.
  std::string AmountLabel() const;

  void Update() override;
  void OnDisable() override;
  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;

 private:
  bool dragging_ = false;
};
