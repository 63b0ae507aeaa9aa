// The shipped item catalogue and the catalogue's own rules.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "interaction/InventoryScriptable.h"

namespace {

// Reads the catalogue from the source tree. The tests stop on a null result before they index into
// it.
std::shared_ptr<const InventoryScriptable> Shipped() {
  return InventoryScriptable::Load(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets" /
                                   InventoryScriptable::kAssetPath);
}

// Items are fetched by position and then compared by ID and title, so moving an entry breaks this
// test even if its ID moves along. Positions 11 and 12 are not in the list.
TEST(CatalogueTest, KeyItemIdsAreTheRoomsKeyIds) {
  auto catalogue = Shipped();
  ASSERT_NE(catalogue, nullptr);
  const std::pair<int, const char*> keys[] = {
      {0, "A1 教室钥匙"},  {1, "A2 教室钥匙"}, {2, "A3 教室钥匙"}, {3, "B1 教室钥匙"}, {4, "B2 教室钥匙"},
      {5, "C1 教室钥匙"},  {6, "C2 教室钥匙"}, {7, "C3 教室钥匙"}, {8, "D1 教室钥匙"}, {9, "D2 教室钥匙"},
      {10, "出口钥匙"},    {13, "医务室钥匙"}, {14, "图书馆钥匙"}, {15, "会议室钥匙"}, {16, "D3 教室钥匙"},
      {17, "B3 教室钥匙"}, {18, "食堂钥匙"},   {19, "烹饪室钥匙"}, {20, "储藏室钥匙"}};
  for (const auto& [id, title] : keys) {
    const ItemMapper& item = catalogue->ItemDatabase.at(static_cast<size_t>(id));
    EXPECT_EQ(item.ID, id);
    EXPECT_EQ(item.Title, title);
    EXPECT_FALSE(item.itemToggles.isStackable) << title;
  }
}

TEST(CatalogueTest, RefillsCombineWithTheLightsTheyRefill) {
  auto catalogue = Shipped();
  ASSERT_NE(catalogue, nullptr);
  for (const ItemMapper& item : catalogue->ItemDatabase) {
    if (item.itemType != typeEnum::ItemPart) continue;
    ASSERT_FALSE(item.combineSettings.empty()) << item.Title;
    // The partner's ID is used as a position, which works only while the two agree. Only the first
    // combine entry of a refill is looked at.
    const ItemMapper& light = catalogue->ItemDatabase.at(static_cast<size_t>(item.combineSettings[0].combineWithID));
    EXPECT_EQ(light.itemType, typeEnum::Light) << item.Title;
    EXPECT_GE(light.itemSettings.useSwitcherID, 0) << light.Title;
  }
}

TEST(CatalogueTest, ABrokenFileIsRefusedWithALineNamingIt) {
  engine::LogCapture log;
  EXPECT_FALSE(InventoryScriptable::FromJson("{\"ItemDatabase\": 3}", "items.json"));
  EXPECT_FALSE(InventoryScriptable::FromJson("{\"ItemDatabase\": [{}, 7]}", "items.json"));
  EXPECT_FALSE(InventoryScriptable::FromJson("{\"ItemDatabase\": [{\"Title\": 5}]}", "items.json"));
  EXPECT_EQ(log.Count("items.json"), 3);
  // An unknown type name is milder than a wrong JSON type: the item loads as Normal and the name
  // is logged.
  auto unknownType = InventoryScriptable::FromJson("{\"ItemDatabase\": [{\"itemType\": \"Cake\"}]}", "items.json");
  ASSERT_TRUE(unknownType);
  EXPECT_EQ(unknownType->ItemDatabase[0].itemType, typeEnum::Normal);
  EXPECT_TRUE(log.Contains("Cake"));
}

TEST(CatalogueTest, EditingKeepsIdsEqualToPositionsUnlessAskedNotTo) {
  InventoryScriptable catalogue;
  for (const char* title : {"a", "b", "c", "d"}) {
    ItemMapper m;
    m.Title = title;
    catalogue.Add(m);
  }
  // A copy, so it can still be read after its entry is gone; Remove marks it with -1.
  ItemMapper b = catalogue.ItemDatabase[1];
  catalogue.Remove(b);
  EXPECT_EQ(b.ID, -1);
  EXPECT_EQ(catalogue.ItemDatabase[1].Title, "c");
  EXPECT_EQ(catalogue.ItemDatabase[1].ID, 1);
  // Step by step: a0 b1 c2 d3 becomes a0 c1 d2 after Remove, which renumbers. RemoveAt leaves c1
  // d2, with the IDs one ahead of the positions. RemoveAtReseed drops c and gives d the ID 0.
  catalogue.RemoveAt(0);
  EXPECT_EQ(catalogue.ItemDatabase[0].ID, 1);  // left for a later reseed
  catalogue.RemoveAtReseed(0);
  EXPECT_EQ(catalogue.ItemDatabase[0].Title, "d");
  EXPECT_EQ(catalogue.ItemDatabase[0].ID, 0);
}

}  // namespace
