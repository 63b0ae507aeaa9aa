/*
 * Checks what a landing does to health and to the tilt of the view. The first test forges falls by
 * writing the player's fall fields, which gives exact heights; the other two walk the player off a
 * platform and use the distance the controller measured. In all of them the floor has to exist
 * before the player is spawned and settles.
 */
#include "BodyFixture.h"

using namespace playertest;
using namespace engine;

namespace {

struct LandingCase {
  int posture;
  float height;
  float damage;
  bool tilts;
};

// The angle in degrees between the view holder and its level position, so 0 means no tilt.
float Tilt(const PlayerController& p) { return Quat::Angle(p.fallEffect->localRotation, Quat::identity); }

}  // namespace

TEST_F(Body, LandingsHurtOnlyAboveTheThresholdOfThePosture) {
  // Damage is five per unit of the whole fall, not of the part above the threshold: 8.5 * 5 = 42.5
  // and 4.5 * 5 = 22.5.
  const LandingCase cases[] = {
      {Posture::Standing, 8.5f, 42.5f, true},   // just above: damage, hard tilt
      {Posture::Standing, 8.0f, 0.0f, false},   // exactly the threshold: nothing at all
      {Posture::Standing, 7.9f, 0.0f, true},    // just below: a soft landing
      {Posture::Crouching, 8.5f, 42.5f, true},  // crouching uses the standing threshold
      {Posture::Crawling, 4.5f, 22.5f, true},
      {Posture::Crawling, 4.0f, 0.0f, false},
      {Posture::Crawling, 3.9f, 0.0f, true},
      {Posture::Standing, 0.1f, 0.0f, false},   // a bump: nothing
      {Posture::Standing, 0.05f, 0.0f, false},
  };
  Floor();
  for (const LandingCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.posture) + " from " + std::to_string(c.height));
    PlayerController& p = Spawn();
    ASSERT_TRUE(p.grounded);
    p.state = c.posture;
    p.falling = true;
    // Heights measured from 0, so the fall is exactly the case's height.
    p.currentPosition = {0.0f, 0.0f, 0.0f};
    p.highestPoint = c.height;
    // Twelve frames are enough for the tilt to show and too few for it to level out again.
    game->RunFrames(12);
    EXPECT_FALSE(p.falling);
    EXPECT_FLOAT_EQ(p.fallingDamageThreshold, c.posture == Posture::Crawling ? 4.0f : 8.0f);
    EXPECT_NEAR(health().Health, 100.0f - c.damage, 1e-3f);
    EXPECT_EQ(Tilt(p) > 5.0f, c.tilts) << "tilt " << Tilt(p);
    game->Destroy(p.gameObject());
    game->Frame();
  }
}

TEST_F(Body, AFallFromAHighPlatformCostsFiveHealthPerUnit) {
  Floor();
  Block("platform", {0, 5, 0}, {4, 10, 4});
  // The platform's top is at 5 + 5 = 10 and its edge at z = 2, so half a unit of walking leads
  // over it.
  Spawn({0, 10, 1.5f});
  pad.stick = {0, 1};
  Seconds(0.3f);
  ASSERT_FALSE(player->grounded) << "walked off the edge";
  pad.stick = {0, 0};
  Seconds(2.0f);
  EXPECT_TRUE(player->grounded);
  EXPECT_GT(player->fallDistance, 9.5f);
  EXPECT_LE(player->fallDistance, 10.01f);
  EXPECT_NEAR(health().Health, 100.0f - 5.0f * player->fallDistance, 1e-3f);
  EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
}

TEST_F(Body, ADropBelowTheThresholdOnlyTiltsTheViewUntilTheHoldersTurnLevelAgain) {
  Floor();
  Block("platform", {0, 1.5f, 0}, {4, 3, 4});
  Spawn({0, 3, 1.5f});
  pad.stick = {0, 1};
  float steepest = 0.0f;
  for (int frame = 0; frame < 90; ++frame) {
    game->Frame();
    // The tilt fades again, so the largest value is kept; the last frame alone could miss it.
    steepest = std::max(steepest, Tilt(*player));
  }
  pad.stick = {0, 0};
  EXPECT_NEAR(player->fallDistance, 3.0f, 0.3f);
  EXPECT_FLOAT_EQ(health().Health, 100.0f);
  EXPECT_GT(steepest, 5.0f);
  Seconds(5.0f);
  EXPECT_LT(Tilt(*player), 0.1f);
  EXPECT_LT(Quat::Angle(player->fallEffectWeap->localRotation, Quat::identity), 0.1f);
}
