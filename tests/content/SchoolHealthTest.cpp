// In the school the HUD's health number is the player's health.
#include <gtest/gtest.h>

#include <filesystem>

#include "../player/TestWorld.h"
#include "content/School.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "game/UIFader.h"
#include "game/VELK_GameManager.h"
#include "player/HealthManager.h"

namespace {

class SchoolHealth : public playertest::World {
 protected:
  void SetUp() override {
    World::SetUp();
    UIFader::Reset();
    game->System<engine::Resources>().SetRoot(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets");
    game->scenes().AddToBuild(content::kSchoolScene, content::BuildSchool);
    game->scenes().LoadScene(content::kSchoolScene);
    game->RunFrames(2);  // the level loads, then everything starts
  }
};

TEST_F(SchoolHealth, TheHudsHealthTextShowsThePlayersHealthAfterAFrame) {
  auto* m = game->FindObjectOfType<VELK_GameManager>();
  auto* health = game->FindObjectOfType<HealthManager>();
  ASSERT_NE(m, nullptr);
  ASSERT_NE(health, nullptr);
  ASSERT_TRUE(m->HealthText);
  EXPECT_EQ(health->HealthText.get(), m->HealthText.get());
  EXPECT_EQ(m->HealthText->text, "100");
  EXPECT_EQ(m->HealthText->color, health->HealthColor);

  health->ApplyDamage(27.5f);
  game->Frame();
  EXPECT_EQ(m->HealthText->text, "72");
  EXPECT_FALSE(log.Contains("no HealthText"));
}

}  // namespace
