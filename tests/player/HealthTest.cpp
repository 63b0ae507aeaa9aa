/*
 * Drives a spawned player's health down and up, by damage or by writing the field, and checks what
 * follows for control, speed and the ceiling. Damage acts on the health at once, while a value
 * written directly is only judged by the next frame, so those tests run one before checking.
 */
#include "BodyFixture.h"

using namespace playertest;
using namespace engine;

TEST_F(Body, HealthAtOrBelowTheThresholdIsDeath) {
  struct Case {
    float health;
    bool dead;
  };
  Floor();
  for (const Case& c : {Case{1.0f, false}, Case{0.91f, false}, Case{0.9f, true}, Case{0.5f, true}, Case{-3.0f, true}}) {
    SCOPED_TRACE(c.health);
    PlayerController& p = Spawn();
    health().Health = c.health;
    game->Frame();
    EXPECT_EQ(p.IsDead(), c.dead);
    EXPECT_EQ(p.controllable, !c.dead);
    EXPECT_EQ(p.controller->enabled(), !c.dead);
    if (c.dead) {
      EXPECT_EQ(p.GetHealth(), 0.0f);
    }
    game->Destroy(p.gameObject());
    game->Frame();
  }
}

TEST_F(Body, DamageIsTakenUntilHealthIsGoneAndIgnoredAfter) {
  Floor();
  Spawn();
  player->ApplyDamage(30.0f);
  EXPECT_FLOAT_EQ(health().Health, 70.0f);
  // Leaves 70 - 69.5 = 0.5, which is above zero but under the 0.9 threshold, so the next frame
  // counts it as death and sets health to 0.
  player->ApplyDamage(69.5f);
  game->Frame();
  EXPECT_TRUE(player->IsDead());
  player->ApplyDamage(10.0f);
  health().ApplyBleedDamage(10.0f);
  EXPECT_EQ(health().Health, 0.0f);
}

TEST_F(Body, LowHealthSlowsThePlayerUntilHealthRisesAgain) {
  Floor();
  Spawn();
  health().ApplyDamage(90.0f);
  EXPECT_TRUE(health().lowHealthMode);
  EXPECT_FLOAT_EQ(player->walkSpeed, 3.0f);
  EXPECT_FLOAT_EQ(player->runSpeed, 5.0f);
  health().Health = 50.0f;
  game->Frame();
  EXPECT_FALSE(health().lowHealthMode);
  EXPECT_FLOAT_EQ(player->walkSpeed, 4.0f);
  EXPECT_FLOAT_EQ(player->runSpeed, 7.0f);
}

TEST_F(Body, HealthIsHeldToItsCeiling) {
  Floor();
  Spawn();
  health().Health = 250.0f;
  game->Frame();
  EXPECT_FLOAT_EQ(health().Health, 200.0f);
  EXPECT_TRUE(health().isMaximum);
  health().ApplyDamage(1.0f);
  game->Frame();
  EXPECT_FALSE(health().isMaximum);
}
