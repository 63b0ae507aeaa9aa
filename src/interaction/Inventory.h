#pragma once
// What the player carries: item records built from the catalogue, and a grid
// of slots on the inventory screen, each empty or holding one entry with an
// amount. Items come in by pickups, combining and the saved game, and leave
// when used, dropped, combined or spent by other subsystems (a key opening its
// door). The screen's Use, Drop and Combine buttons call UseItem,
// DropItemGround(-1) and CombineItem. It sits on the game manager's object.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "game/Roles.h"
#include "interaction/InventoryScriptable.h"
#include "interaction/Item.h"

class VELK_GameManager;
class InventorySlot;
class InventoryItemData;
class KeyNameTag;
namespace kit {
class ItemSwitcher;
}

class Inventory : public InventoryRole, public engine::IPointerClickHandler {
 public:
  static constexpr const char* kTooManyBackpacks = "Cannot carry more backpacks";
  static constexpr const char* kCannotReload = "Cannot reload yet!";
  static constexpr const char* kDimmedLabel = "Black";

  std::vector<ItemPtr> ItemsData;
  /// One element per occupied slot.
  std::vector<ItemPtr> ItemsCache;
  /// In index order; a slot's index is its id.
  std::vector<engine::Ref<InventorySlot>> slots;
  engine::Ref<VELK_GameManager> gameManager;
  engine::Ref<kit::ItemSwitcher> switcher;
  std::shared_ptr<const InventoryScriptable> inventoryDatabase;
  engine::Ref<engine::GameObject> SlotsPanel;
  engine::Ref<engine::Button> UseButton, DropButton, CombineButton;
  engine::Ref<engine::Text> ItemLabel, ItemDescription;
  /// Templates of a slot and of an entry.
  engine::Prefab inventorySlot, inventoryItem;
  std::shared_ptr<const engine::Sprite> slotsSprite, itemSlotSprite, itemSlotMask;
  int32_t slotAmout = 0;
  int32_t maxSlots = 16;
  int32_t selectedID = -1;
  int32_t selectedSwitcherID = -1;
  /// Force given to dropped objects along the view (newtons).
  int32_t itemDropStrenght = 10;
  engine::Color slotNormal = engine::Color::white(), slotSelected = engine::Color::white(),
                slotDisabled = engine::Color::white();
  /// The entry the pointer is dragging, or none.
  engine::Ref<InventoryItemData> draggedEntry;
  /// Where dropped items appear (the player's drop point).
  engine::Ref<engine::Transform> inventoryDropPos;

  void Awake() override;
  void Start() override;
  void Update() override;

  ItemPtr GetItem(int itemID) const;
  void AddItem(int itemID, int amount);
  void AddItemSlot(int slotID, int itemID, int amount);
  void RemoveItem(int id);
  void RemoveItemAll(int id);
  void RemoveItemAmount(int id, int amount);
  void SetItemAmount(int itemID, int amount);
  void ExpandSlots(int slotsAmount);
  bool CheckInventorySpace() const;
  bool CheckItemInventory(const Item& item) const { return CheckItemIDInventory(item.ID); }
  bool CheckItemIDInventory(int ItemID) const;
  bool CheckSWIDInventory(int switcherID) const;
  int GetSlotByItem(const ItemPtr& item) const;
  int GetSlotId(int itemID) const;
  int GetItemAmount(int itemID) const;
  void UseItem();
  void DropItemGround(int itemId);
  engine::GameObject* DropItemGroundAndGet(int itemId) override;
  /// `amount` of item `itemID` lying at `at` as a drop of this inventory lies (a saved game lays its
  /// drops again); none, with a line, for an item the catalogue lacks or one without a drop template.
  engine::GameObject* LayDrop(int itemID, int amount, const engine::Vector3& at);
  void CombineItem();
  bool IsCombineSlot(int slotID) const;
  void CombineWith(const ItemPtr& SecondItem, int slotID);
  void Deselect(int id);
  void DeselectSelected();
  void OnPointerClick(const engine::PointerEventData& data) override;
  /// The Use, Drop and Combine buttons off, their labels dimmed.
  void DisableButtons();
  /// The slot at `id`, or null.
  InventorySlot* Slot(int id) const;
  /// The entry of slot `id`, or null.
  InventoryItemData* EntryAt(int id) const;
  bool PanelShown() const;
  kit::ItemSwitcher* Switcher();

  engine::MessageTable Messages() const override;

 private:
  void CreateSlots(int from, int to);
  int FirstEmptySlot() const;
  int SlotHoldingRecord(const ItemPtr& item) const;
  void PutEntry(int slotID, const ItemPtr& item, int amount);
  void RemoveEntry(int slotID);
  void ForgetCached(const ItemPtr& item);
  void CloseCombineChoice();
  void SetButtonLabel(engine::Button* button, const char* color) const;
  void PlayItemSound(const engine::AudioClipPtr& clip, float volume) const;
  engine::GameObject* SpawnDrop(const InventoryItemData& entry);
  engine::GameObject* LayDrop(const Item& item, int amount, const engine::Vector3& at, const engine::Quaternion& rotation);
  void NameDroppedKey(engine::GameObject& dropped, KeyNameTag& tag, int itemID) const;
  void ReloadHandObject(const Item& part);
  void GiveCombineResult(const ItemPtr& decider, int result);
  void DropCallWithSelected() { DropItemGround(-1); }
  engine::Routine addWhenGone(int leavingID, int result);
};
