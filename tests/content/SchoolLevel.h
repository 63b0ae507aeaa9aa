#pragma once
// The real school, loaded from the shipped assets and started past its opening,
// for the tests that play it through the player's eyes (or, by OpenSchool,
// as it starts, behind its tutorial screen).
#include <filesystem>

#include "../player/TestWorld.h"
#include "AimAt.h"
#include "SchoolOpening.h"
#include "content/School.h"
#include "engine/ui/Resources.h"
#include "game/UIFader.h"
#include "game/VELK_GameManager.h"

namespace contenttest {

class SchoolLevel : public playertest::World {
 protected:
  void SetUp() override {
    World::SetUp();
    OpenSchool();
    schooltest::SkipOpening(*game);
  }

  /// The school as it starts, behind its tutorial screen.
  void OpenSchool() {
    UIFader::Reset();
    game->System<engine::Resources>().SetRoot(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets");
    game->scenes().AddToBuild(content::kSchoolScene, content::BuildSchool);
    game->scenes().LoadScene(content::kSchoolScene);
    game->RunFrames(2);  // the level loads, then everything starts
    player = game->Find("FPSPLAYER");
    ASSERT_NE(player, nullptr) << "the school has no player";
    m = game->FindObjectOfType<VELK_GameManager>();
    ASSERT_NE(m, nullptr) << "the school has no game manager";
  }

  /// Stands the player on the floor at `feet` (x, z; y is the floor) and turns the view onto `target`.
  void AimFrom(engine::Vector3 feet, const engine::Vector3& target) {
    ASSERT_TRUE(AimAt(*game, *player, feet, target)) << "the player has no look control or no camera";
    game->RunFrames(3);
  }

  engine::GameObject* player = nullptr;
  VELK_GameManager* m = nullptr;
};

}  // namespace contenttest
