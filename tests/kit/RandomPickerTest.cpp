/*
 * Checks kit::RandomPicker: with two or more choices a picker does not repeat its last index, and
 * two pickers do not share that memory.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "kit/RandomPicker.h"

namespace {

TEST(RandomPicker, NeverGivesTheSameIndexTwiceInARowAndReachesEveryIndex) {
  engine::Random::InitState(7);
  for (int count : {2, 3, 5}) {
    kit::RandomPicker picker;
    std::vector<int> seen(static_cast<size_t>(count), 0);
    int previous = -1;
    for (int i = 0; i < 3000; ++i) {
      const int index = picker.Next(count);
      ASSERT_GE(index, 0);
      ASSERT_LT(index, count);
      ASSERT_NE(index, previous) << "with " << count << " to choose from";
      ++seen[static_cast<size_t>(index)];
      previous = index;
    }
    // An even spread gives 3000 / count hits, and half of that is the floor: more than 750 for two
    // choices, 500 for three, 300 for five.
    for (int hits : seen) EXPECT_GT(hits, 3000 / count / 2) << "with " << count << " to choose from";
  }
}

TEST(RandomPicker, HandlesListsOfOneOrNoneAndAListThatShrank) {
  kit::RandomPicker picker;
  EXPECT_EQ(picker.Next(0), -1);
  EXPECT_EQ(picker.Next(1), 0);
  EXPECT_EQ(picker.Next(1), 0);  // only one clip: it repeats
  // The remembered index can now be as high as 9, outside the list of two that follows.
  for (int i = 0; i < 50; ++i) picker.Next(10);
  for (int i = 0; i < 50; ++i) {
    const int index = picker.Next(2);
    EXPECT_TRUE(index == 0 || index == 1);
  }
}

TEST(RandomPicker, PickersKeepTheirOwnHistory) {
  engine::Random::InitState(3);
  kit::RandomPicker steps, ladder;
  const int first = steps.Next(4);
  ladder.Next(4);
  EXPECT_EQ(steps.last(), first);
  EXPECT_NE(steps.Next(4), first);
}

}  // namespace
