// In the school the HUD's health number is the player's health.
#include <gtest/gtest.h>


#include "SchoolLevel.h"
#include "engine/ui/Text.h"
#include "game/VELK_GameManager.h"
#include "player/body/HealthManager.h"

namespace {

using SchoolHealth = contenttest::SchoolLevel;

// Checks that the health component and the manager share one text widget, and that damage reaches
// it by the next frame.
TEST_F(SchoolHealth, TheHudsHealthTextShowsThePlayersHealthAfterAFrame) {
  auto* health = game->FindObjectOfType<HealthManager>();
  ASSERT_NE(health, nullptr);
  ASSERT_TRUE(m->HealthText);
  EXPECT_EQ(health->HealthText.get(), m->HealthText.get());
  EXPECT_EQ(m->HealthText->text, "100");
  EXPECT_EQ(m->HealthText->color, health->HealthColor);

  health->ApplyDamage(27.5f);
  game->Frame();
  // 100 - 27.5 leaves 72.5, shown as 72, so the half is not rounded up.
  EXPECT_EQ(m->HealthText->text, "72");
  EXPECT_FALSE(log.Contains("no HealthText"));
}

}  // namespace
