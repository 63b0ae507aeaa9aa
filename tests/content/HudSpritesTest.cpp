// The HUD's pictures are files in assets/ under the names the game asks for:
// the item catalogue's icons, the key prompts' mouse images, the lantern's oil
// gauge, and the sprites the school's HUD and touch controls are built with.
// A missing file draws as a plain white square, so every name must resolve.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SchoolLevel.h"
#include "content/School.h"
#include "content/SchoolHud.h"
#include "content/TouchControls.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Resources.h"
#include "game/VELK_GameManager.h"
#include "interaction/Inventory.h"
#include "interaction/InventoryItemData.h"
#include "interaction/InventoryScriptable.h"
#include "interaction/InventorySlot.h"

namespace {

using engine::GameObject;

std::filesystem::path Assets() { return std::filesystem::path(KURUNE_SOURCE_DIR) / "assets"; }

/// Every sprite name the game's data and code ask the resources for.
std::vector<std::string> NamedSprites() {
  std::vector<std::string> names = {"Mouse0",
                                    "Mouse1",
                                    "Mouse2",
                                    content::kKeyCapSprite,
                                    content::kEmptySlotSprite,
                                    content::kItemSlotSprite,
                                    content::kSaveSprite,
                                    content::kStickSprite,
                                    content::kKnobSprite};
  for (const char* button : {"PauseBtn", "QuickLeftBtn", "QuickRightBtn", "InteractBtn", "AccBtn", "ZoomBtn", "CrouchBtn"}) {
    names.push_back(std::string(content::kTouchSpriteFolder) + button);
  }
  // The lantern's gauge runs down in steps of five from a full 100.
  for (int oil = 0; oil <= 100; oil += 5) names.push_back("Icons/OilPercentagle/Oil_" + std::to_string(oil));
  const auto catalogue = InventoryScriptable::Load(Assets() / InventoryScriptable::kAssetPath);
  EXPECT_NE(catalogue, nullptr) << "the item catalogue did not load";
  if (catalogue) {
    for (const ItemMapper& item : catalogue->ItemDatabase) {
      EXPECT_FALSE(item.spriteName.empty()) << item.Title << " names no icon";
      names.push_back(item.spriteName);
    }
  }
  return names;
}

TEST(HudSprites, EverySpriteTheGameNamesIsAPictureInTheAssetsBigEnoughToRead) {
  engine::Log::SetPrinting(false);
  engine::Engine game;
  auto& resources = game.System<engine::Resources>();
  resources.SetRoot(Assets());
  for (const std::string& name : NamedSprites()) {
    const auto sprite = resources.LoadSprite(name);
    ASSERT_NE(sprite, nullptr) << "no assets/" << name << ".png";
    // Icons stand in 64-pixel slots: a smaller picture would be blown up and blur.
    EXPECT_GE(sprite->width, 64) << name;
    EXPECT_GE(sprite->height, 64) << name;
  }
}

class SchoolPictures : public contenttest::SchoolLevel {
 protected:
  void SetUp() override {
    SchoolLevel::SetUp();
    inventory = dynamic_cast<Inventory*>(m->inventoryScript.get());
    ASSERT_NE(inventory, nullptr);
  }

  Inventory* inventory = nullptr;
};

TEST_F(SchoolPictures, TheTouchControlsTheSaveIconAndTheInventorySlotsDrawTheirPictures) {
  const engine::Canvas* touch = content::FindTouchControls(*m->Player);
  ASSERT_NE(touch, nullptr);
  touch->gameObject()->VisitHierarchy(true, [](const GameObject& go) {
    const auto* image = go.GetComponent<engine::Image>();
    // The look area is a clear catcher of drags, not a picture.
    if (image && go.name() != "LookArea") {
      EXPECT_NE(image->sprite, nullptr) << go.name() << " draws a plain square";
    }
    return true;
  });
  EXPECT_NE(m->saveNotification->GetComponent<engine::Image>()->sprite, nullptr);

  inventory->AddItem(0, 1);
  Tap("Tab");
  ASSERT_TRUE(m->TabButtonPanel->activeSelf());
  game->Frame();
  ASSERT_GE(inventory->slots.size(), 2u);
  const engine::Image* held = inventory->slots[0]->Background();
  const engine::Image* empty = inventory->slots[1]->Background();
  ASSERT_NE(inventory->itemSlotSprite, nullptr);
  ASSERT_NE(inventory->slotsSprite, nullptr);
  EXPECT_EQ(held->sprite, inventory->itemSlotSprite);
  EXPECT_EQ(empty->sprite, inventory->slotsSprite);
  ASSERT_NE(inventory->EntryAt(0), nullptr);
  EXPECT_NE(inventory->EntryAt(0)->GetComponent<engine::Image>()->sprite, nullptr) << "the key shows no icon";
  EXPECT_FALSE(log.Contains("Resources: no sprite"));
}

TEST_F(SchoolPictures, TheHudLiesOverTheTouchControlsByItsSortingOrder) {
  const GameObject* hud = game->Find(content::kHudCanvasName);
  ASSERT_NE(hud, nullptr);
  const engine::Canvas* touch = content::FindTouchControls(*m->Player);
  ASSERT_NE(touch, nullptr);
  EXPECT_GT(hud->GetComponent<engine::Canvas>()->sortingOrder, touch->sortingOrder)
      << "an open panel would show the touch buttons through it";
}

}  // namespace
