#pragma once
// One cell of the inventory grid: empty, or holding one entry (a child object
// with an InventoryItemData). A click selects its entry or, while a combine
// choice is open, picks it as the partner; entries dragged onto it move here.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"

class Inventory;
class InventoryItemData;

class InventorySlot : public engine::Component, public engine::IPointerClickHandler, public engine::IDropHandler {
 public:
  static constexpr const char* kButtonStateSequence = "buttonState";

  int32_t id = -1;
  engine::Ref<Inventory> inventory;
  /// The entry it holds, refreshed every frame.
  engine::Ref<InventoryItemData> itemData;
  /// A combine choice is open.
  bool isCombining = false;
  /// This slot is a valid partner for the open combine choice.
  bool isCombinable = false;
  bool isSelected = false;
  /// The slot's own image, shown while occupied (with the mask sprite when one is set).
  engine::Ref<engine::Image> slotImage;

  /// The entry among this slot's children now, or null.
  InventoryItemData* Entry() const;
  engine::Image* Background() const { return GetComponent<engine::Image>(); }

  void Update() override;
  void OnPointerClick(const engine::PointerEventData& data) override;
  void OnDrop(const engine::PointerEventData& data) override;
  /// The click's work, for code and tests.
  void Click();

 private:
  engine::Routine buttonState();
};
