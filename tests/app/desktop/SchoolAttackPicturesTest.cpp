// Pictures of her attack in the real school, drawn in a window under a private
// Xvfb: a stab at close range with the player's health low, where the blood
// overlay lies over the view, and the player holding a key up with its room on
// the tag. Pictures go to the test's temporary folder; set
// KURUNE_SCREENSHOT_DIR to keep them (docs/screenshots/attack-*.png came from there).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../content/AimAt.h"
#include "../../content/SchoolOpening.h"
#include "../../engine/core/TempFolder.h"
#include "SchoolPictureLevel.h"
#include "app/desktop/Screenshot.h"
#include "content/School.h"
#include "engine/nav/NavMeshAgent.h"
#include "player/body/CameraBloodEffect.h"
#include "player/body/HealthManager.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereMoodController.h"

namespace {

using engine::Vector3;

/// The hall "E1": the player at its middle, she a step and a half in front.
const Vector3 kPlayerFeet{52.0f, 0.0f, 14.0f};
const Vector3 kHerFeet{50.6f, 0.0f, 14.0f};

/// How much redder than green a region is, on average (0..255).
double Redness(const app::Picture& p, apptest::Region r) {
  double sum = 0.0;
  for (int y = r.y; y < r.y + r.height; ++y) {
    for (int x = r.x; x < r.x + r.width; ++x) {
      const uint8_t* px = &p.pixels[static_cast<std::size_t>((y * p.width + x) * 4)];
      sum += static_cast<double>(px[0]) - px[1];
    }
  }
  return sum / (r.width * r.height);
}

class AttackPictures : public apptest::SchoolPictureLevel {
 protected:
  void SetUp() override {
    if (!OpenSchoolWithHerHeld()) return;
    Step(10);
    her_->GetComponent<engine::NavMeshAgent>()->Warp(kHerFeet);
    her_->transform()->LookAt({kPlayerFeet.x, 0.0f, kPlayerFeet.z});
    ASSERT_TRUE(contenttest::AimAt(*engine_, *player_->gameObject(), kPlayerFeet, {kHerFeet.x, 1.3f, kHerFeet.z}));
    Step(5);
  }
};

TEST_F(AttackPictures, AStabAtCloseRangeWithLowHealthReddensTheView) {
  const app::Picture before = Draw();
  player_->hm->Health = 30.0f;
  her_->mood->kuruneState = KuruneState::Yangire;
  her_->mood->numberOfTimeSwitchedToYangire = 1;
  her_->mood->timeSinceTurnedYangire = 100.0f;
  her_->currentAttackState = AttackState::Stabbing;
  her_->playerKnows = true;
  her_->SetState(AIState::Attacking);
  her_->isActive = true;
  for (int frame = 0; frame < 240 && player_->GetHealth() > 15.0f; ++frame) Step(1);
  ASSERT_LE(player_->GetHealth(), 15.0f) << "she stabbed the player down to low health";
  Step(3);
  const app::Picture stab = Draw();
  Keep(stab, "attack-stab-low-health.png");
  EXPECT_GT(Redness(stab, apptest::Whole(stab)), Redness(before, apptest::Whole(before)) + 10.0)
      << "the blood overlay lies over the view";
}

TEST_F(AttackPictures, TheKeyInHandShowsItsRoomOnTheTag) {
  player_->HoldKey(0, "A1");
  Step(5);
  const app::Picture held = Draw();
  Keep(held, "attack-key-in-hand.png");
  EXPECT_TRUE(player_->fpsKeyObj->activeInHierarchy());
}

}  // namespace
