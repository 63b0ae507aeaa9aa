// The fingerprint a run ends with: the same school gives the same hash, and a
// door, a key, the player or Kurune changing changes it, while what only the
// screen shows does not.
#include <gtest/gtest.h>

#include "SchoolLevel.h"
#include "content/GameStateHash.h"
#include "engine/render/Light.h"
#include "interaction/DynamicObject.h"
#include "interaction/Inventory.h"
#include "interaction/InventoryItem.h"
#include "interaction/KeyNameTag.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"

namespace {

class StateHash : public contenttest::SchoolLevel {
 protected:
  uint64_t Hash() { return content::GameStateHash(*game); }

  // Returns the first door found, or null if there is none, which callers must check. Other kinds
  // of DynamicObject are passed over.
  DynamicObject* ADoor() {
    for (DynamicObject* object : game->FindObjectsOfType<DynamicObject>()) {
      if (object->dynamicType == Type_Dynamic::Door) return object;
    }
    return nullptr;
  }

  // A key counts only if the tag and the InventoryItem sit on the same object; tags without a
  // pickup are skipped.
  InventoryItem* AKey() {
    for (KeyNameTag* key : game->FindObjectsOfType<KeyNameTag>()) {
      if (auto* pickup = key->GetComponent<InventoryItem>()) return pickup;
    }
    return nullptr;
  }
};

}  // namespace

TEST_F(StateHash, ItChangesWithADoorOrAKeyAndComesBackWhenTheyDo) {
  const uint64_t before = Hash();
  EXPECT_EQ(Hash(), before) << "reading it changes nothing";
  // Sixteen characters hold 64 bits at four bits each, so a text that dropped leading zeros would
  // come out short for some states.
  EXPECT_EQ(content::GameStateHashText(*game).size(), 16u);

  DynamicObject* door = ADoor();
  ASSERT_NE(door, nullptr);
  // Flipped, not set, so the test works whichever way the door starts. No frame runs in this test,
  // so a changed hash can come only from the edit just made.
  door->isLocked = !door->isLocked;
  EXPECT_NE(Hash(), before) << "a door locked or unlocked";
  door->isLocked = !door->isLocked;
  EXPECT_EQ(Hash(), before);
  door->isOpened = !door->isOpened;
  EXPECT_NE(Hash(), before) << "a door opened or shut";
  // Not checked on its own: the comparison with the first hash after the key is put back covers
  // this too.
  door->isOpened = !door->isOpened;

  InventoryItem* key = AKey();
  ASSERT_NE(key, nullptr) << "the school lays out keys";
  const engine::Vector3 at = key->transform()->position();
  key->transform()->setPosition(at + engine::Vector3(0.0f, 0.0f, 0.01f));
  EXPECT_NE(Hash(), before) << "a key moved by a centimetre";
  // Put back from the saved position and not by subtracting the step, since float rounding could
  // leave a slightly different value and so another hash.
  key->transform()->setPosition(at);
  EXPECT_EQ(Hash(), before);
  key->gameObject()->SetActive(false);
  EXPECT_NE(Hash(), before) << "a key taken from the world";
  key->gameObject()->SetActive(true);
  EXPECT_EQ(Hash(), before);

  auto* inventory = game->FindObjectOfType<Inventory>();
  ASSERT_NE(inventory, nullptr);
  // The key still lies active in the world, so only the inventory's contents differ.
  inventory->AddItem(key->InventoryID, 1);
  EXPECT_NE(Hash(), before) << "a key in the inventory";

  InventoryItem* placed = nullptr;
  for (InventoryItem* pickup : game->FindObjectsOfType<InventoryItem>()) {
    if (pickup->disableType == InventoryItem::DisableType::Disable) placed = pickup;
  }
  ASSERT_NE(placed, nullptr) << "the school's placed pickups hide when taken";
  // A fresh baseline, because the added item means that the first hash no longer applies.
  const uint64_t lying = Hash();
  placed->DisableObject(false);
  EXPECT_NE(Hash(), lying) << "a placed pickup taken, hidden where it lay";
}

TEST_F(StateHash, ThePlayerAndKuruneCountButWhatOnlyTheScreenShowsDoesNot) {
  const uint64_t before = Hash();
  for (engine::Light* light : game->FindObjectsOfType<engine::Light>()) light->intensity *= 0.5f;
  m->ShowHint("a hint on the screen");
  EXPECT_EQ(Hash(), before) << "lights and hints are not the game's state";

  auto* her = game->FindObjectOfType<YandereController>(true);
  ASSERT_NE(her, nullptr);
  const AIState state = her->State();
  // Picks a state that is sure to differ from the current one, whichever that is.
  her->aI->currentState = state == AIState::Searching ? AIState::Stalking : AIState::Searching;
  EXPECT_NE(Hash(), before) << "her state";
  her->aI->currentState = state;
  EXPECT_EQ(Hash(), before);

  auto* body = player->GetComponent<PlayerController>();
  // Her state has been restored by now, so the difference from the first hash is the hiding alone.
  body->isInLocker = !body->isInLocker;
  EXPECT_NE(Hash(), before) << "the player hiding";
}
