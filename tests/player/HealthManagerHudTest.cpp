// The HUD's health number: what it reads, and how its colour pulses towards
// red while health is low and back once the player recovers.
#include <cmath>
#include <string>

#include "BodyFixture.h"
#include "engine/ui/Text.h"

using namespace playertest;
using namespace engine;

namespace {

constexpr Color kHealthy{0.1f, 0.8f, 0.2f, 1.0f};
constexpr Color kLow{0.9f, 0.0f, 0.0f, 1.0f};

void ExpectNear(const Color& actual, const Color& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
}

class HealthHud : public Body {
 protected:
  void SetUp() override {
    Body::SetUp();
    Floor();
    number = game->CreateGameObject("HealthText")->AddComponent<Text>();
    number->color = Color::black();
    Spawn(Vec3::zero, 10, [this](GameObject& body) {
      auto* health = body.GetComponent<HealthManager>();
      health->HealthText = number;
      health->HealthColor = kHealthy;
    });
  }

  /// Runs frames until the shown colour is within `tolerance` of `target`; the number of frames taken.
  int FramesUntilColour(const Color& target, int limit, float tolerance = 1e-3f) {
    for (int frame = 1; frame <= limit; ++frame) {
      game->Frame();
      const Color c = number->color;
      if (std::abs(c.r - target.r) < tolerance && std::abs(c.g - target.g) < tolerance &&
          std::abs(c.b - target.b) < tolerance)
        return frame;
    }
    return -1;
  }

  Text* number = nullptr;
};

TEST_F(HealthHud, TheNumberIsHealthRoundedWithHalvesToTheEvenNeighbour) {
  struct Case {
    float health;
    const char* shown;
  };
  for (const Case& c : {Case{100.0f, "100"}, Case{57.4f, "57"}, Case{57.6f, "58"}, Case{42.5f, "42"},
                        Case{43.5f, "44"}, Case{1.5f, "2"}, Case{200.0f, "200"}}) {
    SCOPED_TRACE(c.health);
    health().Health = c.health;
    game->Frame();
    EXPECT_EQ(number->text, c.shown);
  }
  EXPECT_FALSE(log.Contains("no HealthText"));
}

TEST_F(HealthHud, AHealthyPlayerSeesTheHealthyColourAndABleedingOneTheLowColourAtOnce) {
  EXPECT_EQ(number->text, "100");
  ExpectNear(number->color, kHealthy);
  player->isBleeding = true;
  game->Frame();
  ExpectNear(number->color, kLow);
  EXPECT_EQ(number->text, "100") << "bleeding changes the colour, not the number";
  player->isBleeding = false;
  game->Frame();
  ExpectNear(number->color, kHealthy);
}

TEST_F(HealthHud, LowHealthPulsesTheColourTowardsRedAndRecoveryBringsItAllTheWayBack) {
  health().Health = 10.0f;
  // Each frame moves the colour by cos(6 t) x 0.5 + 0.5 of the way, t the game time.
  for (int frame = 0; frame < 3; ++frame) {
    const Color before = health().CurColor;
    game->Frame();
    const float pulse = std::cos(game->time().time() * 6.0f) * 0.5f + 0.5f;
    ExpectNear(health().CurColor, Color::Lerp(before, kLow, pulse));
  }
  // The pulse comes round to a full step about once a second.
  const int toRed = FramesUntilColour(kLow, 90);
  EXPECT_GT(toRed, 0) << "the number never turned red at low health";
  EXPECT_EQ(number->text, "10");

  health().Health = 60.0f;
  game->Frame();
  EXPECT_FALSE(health().lowHealthMode);
  const int toHealthy = FramesUntilColour(kHealthy, 90);
  EXPECT_GT(toHealthy, 0) << "after recovering the number stayed reddish";
  game->RunSeconds(1.0f);
  ExpectNear(number->color, kHealthy);
}

TEST_F(HealthHud, ADeadPlayerSeesZeroNotTheLastLivingNumber) {
  health().Health = 0.6f;  // would read 1
  game->Frame();
  EXPECT_TRUE(health().isDead);
  EXPECT_EQ(number->text, "0");

  number->text.clear();
  health().isDead = false;
  health().Health = 80.0f;
  game->Frame();
  ASSERT_EQ(number->text, "80");
  health().Kill();
  EXPECT_EQ(number->text, "0");
  game->RunFrames(3);
  EXPECT_EQ(number->text, "0");
}

}  // namespace
