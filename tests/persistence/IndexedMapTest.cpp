/*
 * Checks that a map kept in insertion order and its lookup index stay in step while the map grows,
 * loses keys, is copied, moved or cleared. ExpectIndexMatchesOrder is the common check after such
 * a change: it walks the map and looks up each key it meets.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "persistence/Corvane/Helper/IndexedMap.h"

using Corvane::Helper::IndexedMap;

namespace {
using Map = IndexedMap<std::string, int>;

// Enough keys to cross many segment and index growths.
constexpr int kKeys = 5000;

std::string KeyOf(int i) { return "key" + std::to_string(i); }

Map Numbered(int count) {
  Map map;
  for (int i = 0; i < count; ++i) map.emplace(KeyOf(i), i);
  return map;
}

// Every key of `map` is found where iteration meets it.
void ExpectIndexMatchesOrder(const Map& map) {
  int position = 0;
  for (auto it = map.begin(); it != map.end(); ++it, ++position) {
    // The lookup must return the very element being walked, and the next line checks that its
    // distance from begin() is its position.
    ASSERT_EQ(map.find(it->first), it) << it->first;
    ASSERT_EQ(map.find(it->first) - map.begin(), position);
  }
  EXPECT_EQ(position, static_cast<int>(map.size()));
}
}  // namespace

TEST(IndexedMap, FindsEveryKeyInInsertionOrderAndKeepsTheFirstValueOfARepeatedKey) {
  Map map = Numbered(kKeys);
  ASSERT_EQ(map.size(), static_cast<std::size_t>(kKeys));
  ExpectIndexMatchesOrder(map);
  EXPECT_FALSE(map.emplace(KeyOf(17), -1).second);
  EXPECT_EQ(map.at(KeyOf(17)), 17);
  EXPECT_EQ(map.count(KeyOf(kKeys)), 0U);
  EXPECT_EQ(map.find(std::string_view("missing")), map.end());
  EXPECT_THROW((void)map.at("missing"), std::out_of_range);
  map["late"] = 7;
  EXPECT_EQ(std::prev(map.end())->first, "late");
}

TEST(IndexedMap, ReferencesStayGoodAsItGrows) {
  Map map;
  std::vector<std::pair<const std::string, int>*> kept;
  // Keeps the address of each stored pair, so the loop below notices any element that moved during
  // a later growth.
  for (int i = 0; i < kKeys; ++i) kept.push_back(&*map.emplace(KeyOf(i), i).first);
  for (int i = 0; i < kKeys; ++i) ASSERT_EQ(kept[static_cast<std::size_t>(i)], &*map.find(KeyOf(i)));
}

TEST(IndexedMap, ErasingKeepsTheOrderOfTheRestAndTheirIndex) {
  Map map = Numbered(kKeys);
  EXPECT_EQ(map.erase(KeyOf(10)), 1U);
  EXPECT_EQ(map.erase(KeyOf(10)), 0U);
  map.erase(map.begin() + 100, map.begin() + 200);  // keys 101 to 200 after the first erase
  EXPECT_EQ(map.size(), static_cast<std::size_t>(kKeys - 101));
  EXPECT_EQ(map.count(KeyOf(10)), 0U);
  EXPECT_EQ(map.count(KeyOf(150)), 0U);
  // Without key10, position 100 held key101; the hundred keys up to key200 are gone, so key201 has
  // moved there.
  EXPECT_EQ((map.begin() + 100)->first, KeyOf(201));
  ExpectIndexMatchesOrder(map);
  map.emplace(KeyOf(10), 10);
  // A key added again goes to the end, not to its old place.
  EXPECT_EQ(std::prev(map.end())->first, KeyOf(10));
  ExpectIndexMatchesOrder(map);
}

TEST(IndexedMap, CopiesStandAloneAndAMoveKeepsTheIndex) {
  Map original = Numbered(100);
  Map copy = original;
  EXPECT_EQ(copy, original);
  copy["key5"] = -5;
  EXPECT_EQ(original.at("key5"), 5);
  ExpectIndexMatchesOrder(copy);

  Map moved = std::move(original);
  EXPECT_EQ(moved.size(), 100U);
  ExpectIndexMatchesOrder(moved);

  moved.clear();
  // An index left over from before clear() could still lead to key3.
  EXPECT_EQ(moved.find(KeyOf(3)), moved.end());
  moved.emplace(KeyOf(3), 3);
  ExpectIndexMatchesOrder(moved);
}
