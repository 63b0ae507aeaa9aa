// The taint of a bottle made later in the game, drawn from the seeded random source.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Random.h"
#include "interaction/BottleEffect.h"

namespace {

constexpr int kDraws = 20000;

/// Shares of None, Drugged, Antidote, Poison over many draws.
std::array<double, 4> Shares(int usedBottles, bool easy) {
  engine::Random::InitState(7);
  std::array<double, 4> counts{};
  for (int i = 0; i < kDraws; ++i) counts[static_cast<size_t>(DrawBottleEffect(usedBottles, easy))] += 1.0;
  for (double& c : counts) c /= kDraws;
  return counts;
}

TEST(BottleEffects, FollowTheTableOfBottlesUsedSoFar) {
  struct Case {
    int used;
    bool easy;
    std::array<double, 4> expected;  // None, Drugged, Antidote, Poison
  };
  const Case cases[] = {
      {0, false, {1.0, 0.0, 0.0, 0.0}},       {1, false, {0.75, 0.25, 0.0, 0.0}},
      {2, false, {0.375, 0.375, 0.0, 0.25}},  {3, false, {0.0, 0.5, 0.0, 0.5}},
      {7, false, {0.0, 0.5, 0.0, 0.5}},       {2, true, {0.375, 0.625, 0.0, 0.0}},
      {3, true, {0.0, 1.0, 0.0, 0.0}},
  };
  for (const Case& c : cases) {
    const auto shares = Shares(c.used, c.easy);
    for (size_t effect = 0; effect < 4; ++effect) {
      EXPECT_NEAR(shares[effect], c.expected[effect], 0.015)
          << "used " << c.used << (c.easy ? " on Easy" : "") << ", effect " << effect;
    }
  }
}

TEST(BottleEffects, TheSameSeedGivesTheSameBottles) {
  engine::Random::InitState(42);
  std::array<BottleEffect, 16> first{};
  for (BottleEffect& e : first) e = DrawBottleEffect(2, false);
  engine::Random::InitState(42);
  for (BottleEffect e : first) EXPECT_EQ(DrawBottleEffect(2, false), e);
}

}  // namespace
