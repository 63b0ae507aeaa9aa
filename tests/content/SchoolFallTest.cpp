// The view goes down with the body: pushed over, the camera follows the head
// point the body's animator carries to the floor, and rises with it on the
// get-up; killed, it stays down.
#include <gtest/gtest.h>

#include <algorithm>

#include "SchoolLevel.h"
#include "engine/render/Camera.h"
#include "player/body/PlayerController.h"
#include "player/sequences/CameraMotionController.h"
#include "yandere/ai/YandereController.h"

namespace {

class SchoolFall : public contenttest::SchoolLevel {
 protected:
  /// The eyes above the floor the player stands on.
  float EyeHeight() const {
    return engine::Camera::main(*game)->transform()->position().y - (player->transform()->position().y - 1.0f);
  }
};

TEST_F(SchoolFall, APushedPlayersViewDropsToTheFloorAndRisesWithTheGetUp) {
  game->FindObjectOfType<YandereController>()->isActive = false;
  auto* rig = game->FindObjectOfType<CameraMotionController>();
  ASSERT_NE(rig, nullptr);
  const float standing = EyeHeight();
  EXPECT_GT(standing, 1.7f);
  rig->PlayFallDown();
  float lowest = standing;
  for (int frame = 0; frame < 120; ++frame) {
    game->Frame();
    lowest = std::min(lowest, EyeHeight());
  }
  EXPECT_LT(lowest, 0.7f) << "down by the floor";
  game->RunSeconds(3.0f);
  EXPECT_TRUE(player->GetComponent<PlayerController>()->controllable);
  EXPECT_NEAR(EyeHeight(), standing, 0.05f) << "up again";
}

TEST_F(SchoolFall, ThePlainDeathLeavesTheViewOnTheFloor) {
  game->FindObjectOfType<YandereController>()->isActive = false;
  auto* rig = game->FindObjectOfType<CameraMotionController>();
  ASSERT_NE(rig, nullptr);
  rig->PlayDieAnim();
  game->RunSeconds(4.5f);
  EXPECT_LT(EyeHeight(), 0.4f);
  EXPECT_TRUE(m->PlayerDeadPanel->activeSelf());
}

}  // namespace
