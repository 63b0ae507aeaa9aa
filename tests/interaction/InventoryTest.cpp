// Adding, stacking, removing, dropping and combining items; the slot count.
#include <gtest/gtest.h>

#include "InteractionRig.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TextMesh.h"
#include "interaction/KeyNameTag.h"

namespace interactiontest {
namespace {

// The values are catalogue ids and follow the order of the Add calls in TestCatalogue. A new item
// goes at the end of both, or the tests will ask for the wrong entry.
enum TestItem { Key = 0, Bandage = 1, Bullets = 2, Cloth = 3, Stick = 4, Torch = 5 };

std::shared_ptr<const InventoryScriptable> TestCatalogue() {
  auto catalogue = std::make_shared<InventoryScriptable>();
  catalogue->Add(Entry("钥匙"));
  ItemMapper bandage = Entry("绷带", typeEnum::Heal);
  bandage.itemToggles.isStackable = true;
  // The tests lean on this limit: three bandages make a full stack, and a pickup after that is
  // refused.
  bandage.itemSettings.maxItemCount = 3;
  bandage.itemToggles.isUsable = true;
  catalogue->Add(bandage);
  ItemMapper bullets = Entry("子弹", typeEnum::Bullets);
  bullets.itemToggles.isStackable = true;
  catalogue->Add(bullets);
  // Each part names the other as its partner and Torch as the result, so combining can start from
  // either. The loop adds the cloth first and then the stick, which keeps them at 3 and 4.
  for (auto [title, partner] : {std::pair{"布", Stick}, std::pair{"棍子", Cloth}}) {
    ItemMapper part = Entry(title);
    part.itemToggles.isCombinable = true;
    part.itemToggles.CombineGetItem = true;
    part.combineSettings.push_back({partner, Torch, -1});
    catalogue->Add(part);
  }
  catalogue->Add(Entry("火把"));
  // Runs on the stored entries once all are added, because Entry does not fill in the ID that the
  // templates need. Bandage, for example, gets "Drop1" for one unit and "Pack1" for a stack, both
  // with pickup id 1.
  for (ItemMapper& m : catalogue->ItemDatabase) {
    m.dropObject = DropTemplate("Drop" + std::to_string(m.ID), m.ID);
    m.packDropObject = DropTemplate("Pack" + std::to_string(m.ID), m.ID);
  }
  return catalogue;
}

class InventoryTest : public InteractionLevel {
 protected:
  void Build(int slots) {
    BuildInteraction(TestCatalogue(), slots);
    game->Frame();
  }
  // An empty slot counts as 0 units.
  int Amount(int slot) const {
    InventoryItemData* entry = inventory->EntryAt(slot);
    return entry ? entry->m_amount : 0;
  }
  // An empty slot gives -1, not 0, because 0 is the id of Key.
  int ItemIn(int slot) const {
    InventoryItemData* entry = inventory->EntryAt(slot);
    return entry ? entry->item->ID : -1;
  }
};

TEST_F(InventoryTest, AStackableItemAlreadyHeldGrowsItsEntryEvenWithNoFreeSlot) {
  // Two slots are filled by the bandage and the key. Two more bandages still fit, as 1 + 2 = 3
  // stays within the stack limit, but the torch needs a slot of its own and is not added.
  Build(2);
  inventory->AddItem(Bandage, 1);
  inventory->AddItem(Key, 1);
  ASSERT_FALSE(inventory->CheckInventorySpace());
  inventory->AddItem(Bandage, 2);
  EXPECT_EQ(Amount(0), 3);
  inventory->AddItem(Torch, 1);
  EXPECT_FALSE(inventory->CheckItemIDInventory(Torch));
  EXPECT_EQ(inventory->ItemsCache.size(), 2u);
}

TEST_F(InventoryTest, ANonStackableItemTakesAnotherSlotPerUnit) {
  Build(4);
  inventory->AddItem(Key, 1);
  inventory->AddItem(Key, 1);
  EXPECT_EQ(ItemIn(0), Key);
  EXPECT_EQ(ItemIn(1), Key);
  // Removal takes the first matching slot, and the second key stays in slot 1 instead of moving
  // down.
  inventory->RemoveItem(Key);
  EXPECT_EQ(ItemIn(0), -1);
  EXPECT_EQ(ItemIn(1), Key);
  EXPECT_EQ(inventory->GetSlotId(Key), 1);
}

TEST_F(InventoryTest, RemovingTheLastUnitOfASelectedStackEmptiesTheSlotAndClearsTheSelection) {
  Build(4);
  inventory->AddItem(Bandage, 2);
  // A click on the slot selects it, which fills the label and sets selectedID to the slot's index.
  inventory->Slot(0)->Click();
  ASSERT_EQ(inventory->selectedID, 0);
  EXPECT_EQ(inventory->ItemLabel->text, "绷带");
  inventory->RemoveItem(Bandage);
  // The stack went from 2 to 1, so the slot is still occupied and the selection holds. The next
  // removal empties it and selectedID becomes -1.
  EXPECT_EQ(inventory->selectedID, 0);
  inventory->RemoveItem(Bandage);
  EXPECT_EQ(ItemIn(0), -1);
  EXPECT_EQ(inventory->selectedID, -1);
  EXPECT_TRUE(inventory->ItemLabel->text.empty());
  EXPECT_TRUE(inventory->ItemsCache.empty());
}

TEST_F(InventoryTest, TheButtonsFollowTheSelectedItemWhileThePanelIsShown) {
  Build(4);
  // The buttons are usable just while this panel is active, so it is shown first. A frame follows
  // each change because the buttons are refreshed there.
  m->TabButtonPanel->SetActive(true);
  inventory->AddItem(Bandage, 2);
  inventory->AddItem(Cloth, 1);
  inventory->Slot(0)->Click();
  game->Frame();
  EXPECT_TRUE(inventory->UseButton->interactable);
  EXPECT_TRUE(inventory->DropButton->interactable);
  EXPECT_FALSE(inventory->CombineButton->interactable);
  EXPECT_EQ(inventory->Slot(0)->Background()->color, inventory->slotSelected);

  inventory->Slot(1)->Click();
  game->Frame();
  EXPECT_FALSE(inventory->UseButton->interactable);
  EXPECT_FALSE(inventory->CombineButton->interactable) << "the cloth's partner, the stick, is not held";
  EXPECT_EQ(inventory->Slot(0)->Background()->color, inventory->slotNormal);
  // The cloth stays selected. The stick in the inventory is enough to enable Combine, with no new
  // click.
  inventory->AddItem(Stick, 1);
  game->Frame();
  EXPECT_TRUE(inventory->CombineButton->interactable);

  // The selection still stands, so the hidden panel alone must switch the buttons off.
  m->TabButtonPanel->SetActive(false);
  game->Frame();
  EXPECT_FALSE(inventory->CombineButton->interactable);
  EXPECT_FALSE(inventory->DropButton->interactable);
}

TEST_F(InventoryTest, AmountLabelsHideASingleUnitExceptForWeaponsAndBullets) {
  Build(4);
  struct Case {
    int item, amount;
    const char* label;
  };
  const Case cases[] = {{Bandage, 1, ""}, {Bandage, 2, "2"}, {Bullets, 1, "1"}};
  for (const Case& c : cases) {
    inventory->AddItem(c.item, c.amount);
    InventoryItemData* entry = inventory->EntryAt(inventory->GetSlotId(c.item));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->AmountLabel(), c.label) << entry->item->Title << " x" << c.amount;
    // Empties the stack between cases. Without it the second bandage case would hold 1 + 2 = 3
    // units and show "3".
    inventory->RemoveItemAll(c.item);
  }
}

TEST_F(InventoryTest, DroppingAStackSpawnsOnePackAndDroppingOneUnitTheSingleObject) {
  Build(4);
  inventory->AddItem(Bandage, 3);
  inventory->AddItem(Key, 1);
  // All three units leave in one object, with the count carried in its Amount. The expected name
  // ends in Drop1, the name of the single template, even though this is the pack.
  engine::GameObject* pack = inventory->DropItemGroundAndGet(Bandage);
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->name(), "PackDrop_Drop1");
  EXPECT_EQ(pack->GetComponent<InventoryItem>()->Amount, 3);
  EXPECT_EQ(pack->GetComponent<InventoryItem>()->message, "Sack of 绷带");
  EXPECT_EQ(pack->GetComponent<InventoryItem>()->disableType, InventoryItem::DisableType::Destroy);
  EXPECT_FALSE(inventory->CheckItemIDInventory(Bandage));

  engine::GameObject* single = inventory->DropItemGroundAndGet(Key);
  ASSERT_NE(single, nullptr);
  // One unit uses the other prefix, and with the key gone the inventory is empty.
  EXPECT_EQ(single->name(), "Drop_Drop0");
  EXPECT_EQ(single->GetComponent<InventoryItem>()->Amount, 1);
  EXPECT_TRUE(inventory->ItemsCache.empty());
}

/// The placement as a dropped key asks it: the room a key id opens.
struct KeyRooms : StandInPowerPuzzle {
  std::string KeyRoomName(int keyId) const override { return keyId == Key ? "B2" : ""; }
};

TEST_F(InventoryTest, ADroppedKeyStaysTheKeyOfItsRoom) {
  // TestCatalogue returns a pointer to const, so the test copies the catalogue and swaps the key's
  // drop prefab in the copy.
  auto catalogue = std::make_shared<InventoryScriptable>(*TestCatalogue());
  catalogue->ItemDatabase[Key].dropObject = engine::Prefab("KeyDrop", [](engine::Scene& scene) {
    engine::GameObject* drop = scene.CreateGameObject("KeyDrop");
    engine::GameObject* label = scene.CreateGameObject("Label", drop->transform());
    label->AddComponent<engine::TextMesh>();
    drop->AddComponent<InventoryItem>();
    // The tag's textMesh is not set here, so the tag has to find the label on the child object by
    // itself.
    drop->AddComponent<KeyNameTag>();
    return drop;
  });
  BuildInteraction(catalogue, 4);
  // KeyRooms has to be in the scene before the key is dropped, since the tag's room name comes
  // from it.
  game->CreateGameObject("Placement")->AddComponent<KeyRooms>();
  game->Frame();
  inventory->AddItem(Key, 1);
  engine::GameObject* dropped = inventory->DropItemGroundAndGet(Key);
  ASSERT_NE(dropped, nullptr);
  EXPECT_EQ(dropped->GetComponent<InventoryItem>()->InventoryID, Key);
  const auto* tag = dropped->GetComponent<KeyNameTag>();
  EXPECT_EQ(tag->keyId, Key);
  // Key is the one id KeyRooms has a room for, so "B2" shows that the dropped tag asked with the
  // right id.
  EXPECT_EQ(tag->roomName, "B2");
  EXPECT_EQ(tag->textMesh->text, "B2");
}

TEST_F(InventoryTest, CombiningTwoSinglesPutsTheResultInTheFirstOnesFreedSlot) {
  Build(4);
  inventory->AddItem(Key, 1);
  inventory->AddItem(Cloth, 1);
  inventory->AddItem(Stick, 1);
  inventory->RemoveItem(Key);  // slot 0 free: the result must still take the cloth's slot
  inventory->AddItem(Key, 1);
  // The cloth is in slot 1 and the stick in slot 2. The click selects the cloth, and CombineItem
  // then marks the slots holding a possible partner, so the stick's slot is marked and the key's
  // is not.
  inventory->Slot(1)->Click();
  inventory->CombineItem();
  EXPECT_TRUE(inventory->Slot(2)->isCombinable);
  EXPECT_FALSE(inventory->Slot(0)->isCombinable);
  // In this state a click picks the partner instead of selecting. Both parts are used up, the
  // torch appears in slot 1 and slot 2 is left empty.
  inventory->Slot(2)->Click();
  game->Frame();
  EXPECT_EQ(ItemIn(1), Torch);
  EXPECT_EQ(ItemIn(2), -1);
  EXPECT_FALSE(inventory->CheckItemIDInventory(Cloth));
  EXPECT_FALSE(inventory->CheckItemIDInventory(Stick));
  EXPECT_FALSE(inventory->Slot(1)->isCombining);
}

/// A mouse at a screen point, pressed or not.
class Pointer : public engine::InputSource {
 public:
  engine::Vector2 at{0.0f, 0.0f};
  bool down = false;
  // Sends the button state on every call, also when it is up, so that a release reaches the input
  // as well as a press.
  void Feed(engine::Input& input, int, double) override {
    input.SetPointer(at);
    input.SetKey(engine::KeyCode::Mouse0, down);
  }
};

TEST_F(InventoryTest, DraggingAnEntryOntoAnOccupiedSlotSwapsTheEntriesAndKeepsTheSelection) {
  Build(3);
  // A fixed screen size keeps the pointer's coordinates and the slot positions below in agreement.
  game->System<engine::RenderWorld>().screen.SetResolution(800, 600, false);
  m->TabButtonPanel->transform()->parent()->gameObject()->AddComponent<engine::RectTransform>();
  // Walks up from the slots panel and stretches each object, stopping before the parent that was
  // just given a RectTransform. The slots' positions can then be read as screen positions.
  for (engine::Transform* t = inventory->SlotsPanel->transform();
       t->gameObject() != m->TabButtonPanel->transform()->parent()->gameObject(); t = t->parent()) {
    t->gameObject()->GetComponent<engine::RectTransform>()->Stretch();
  }
  for (int i = 0; i < 3; ++i) {
    // Gives the slots x positions of 100, 250 and 400. They are 100 wide, which leaves a gap of 50
    // between neighbours.
    inventory->Slot(i)->GetComponent<engine::RectTransform>()->Place({0.0f, 0.0f}, {100.0f + 150.0f * i, 300.0f},
                                                                     {100.0f, 100.0f});
  }
  m->TabButtonPanel->SetActive(true);
  game->CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
  inventory->AddItem(Key, 1);
  inventory->AddItem(Bandage, 2);
  inventory->Slot(0)->Click();
  Pointer pointer;
  game->SetInputSource(&pointer);
  auto step = [&](float x, bool down) {
    pointer.at = {x, 300.0f};
    pointer.down = down;
    game->Frame();
  };
  // One frame per stage: press on slot 0, move 60 to the side with the button held so that a drag
  // begins, reach slot 1, and release there. Skipping a stage would hide the movement from the
  // event system.
  step(100.0f, true);
  step(160.0f, true);
  step(250.0f, true);
  step(250.0f, false);
  // The pointer is a local of this test, so the game must be given back its usual source before
  // the pointer goes out of scope.
  game->SetInputSource(&hands);
  EXPECT_EQ(ItemIn(0), Bandage);
  EXPECT_EQ(ItemIn(1), Key);
  // The selection follows the key from slot 0 to slot 1, and each entry's slotID must agree with
  // where it now lies.
  EXPECT_EQ(inventory->selectedID, 1);
  EXPECT_EQ(inventory->EntryAt(1)->slotID, 1);
  EXPECT_EQ(inventory->EntryAt(0)->slotID, 0);
  // The dragged entry has to be a raycast target again after the drop, or the pointer could not
  // pick it up a second time.
  EXPECT_TRUE(inventory->EntryAt(1)->GetComponent<engine::Image>()->raycastTarget);
}

TEST_F(InventoryTest, ExpandingPastSixteenSlotsAddsNoneAndWarns) {
  Build(4);
  // 4 + 13 = 17 is one past the limit, and the request is refused whole instead of being cut down
  // to 12. The next call lands exactly on 16 and is allowed.
  inventory->ExpandSlots(13);
  EXPECT_EQ(inventory->slotAmout, 4);
  EXPECT_EQ(inventory->slots.size(), 4u);
  ASSERT_FALSE(m->Notifications.empty());
  inventory->ExpandSlots(12);
  EXPECT_EQ(inventory->slotAmout, 16);
  EXPECT_EQ(inventory->slots.size(), 16u);
  // New slots carry on the numbering, so the last id is one less than the count.
  EXPECT_EQ(inventory->Slot(15)->id, 15);
}

TEST_F(InventoryTest, APickupAtItsMaximumCountShowsTheHintAndStaysInTheWorld) {
  Build(4);
  inventory->AddItem(Bandage, 3);
  // This comes from a second catalogue, which does no harm: the pickup carries just the item id,
  // and that is the same in both.
  engine::GameObject* box = game->Instantiate(TestCatalogue()->ItemDatabase[Bandage].dropObject);
  game->Frame();
  interact->Interact(box);
  game->Frame();
  EXPECT_EQ(m->HintText->text, std::string(InteractManager::kCannotCarryMoreHint) + "绷带");
  EXPECT_EQ(Amount(0), 3);
  // A refused pickup must stay usable, so it is neither queued for destruction nor stripped of its
  // collider.
  EXPECT_FALSE(box->destroyRequested());
  EXPECT_TRUE(box->GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(InventoryTest, APickupWithRoomIsAddedAnnouncedAndHidden) {
  Build(4);
  engine::GameObject* box = game->Instantiate(TestCatalogue()->ItemDatabase[Bandage].dropObject);
  // DropTemplate leaves the message unset, so the test supplies the text for the pickup's
  // notification.
  box->GetComponent<InventoryItem>()->message = "绷带";
  game->Frame();
  interact->Interact(box);
  EXPECT_EQ(Amount(0), 1);
  // Checked without another frame, so the collider has to be off by the time Interact returns.
  EXPECT_FALSE(box->GetComponent<engine::BoxCollider>()->enabled());
  EXPECT_EQ(m->Notifications.size(), 1u);
}

TEST_F(InventoryTest, AMissingCatalogueIsReportedAndTheInventoryStaysEmpty) {
  BuildInteraction(nullptr);
  game->Frame();
  EXPECT_TRUE(log.Contains("Inventory Database does not set!"));
  EXPECT_TRUE(inventory->ItemsData.empty());
  // With no catalogue there is no item 0 to look up, so the call must return without adding
  // anything.
  inventory->AddItem(0, 1);
  EXPECT_FALSE(inventory->CheckItemIDInventory(0));
}

}  // namespace
}  // namespace interactiontest
