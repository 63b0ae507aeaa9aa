/*
 * Drives one player body through scripted stick and button input and checks its posture, speed,
 * position and health after stretches of simulated time. A test lays a floor, adds the blocks or
 * trigger volumes it needs and spawns the player; it then sets the pad, and Seconds, Press or
 * game->Frame carry that input through the engine before the player's fields are read. The pad
 * keeps its values until a test changes them, so looping tests reset it between rows. Distances
 * and times are chosen together: changing a speed, the capsule radius or a block size can move a
 * body out of the spot a check relies on.
 */
#include "BodyFixture.h"
#include "game/VELK_GameManager.h"
#include "persistence/ConfigHandler.h"

using namespace playertest;
using namespace engine;

namespace {

// One row of the speed table. The stick and buttons are held together in the given posture, and
// expected serves twice: for the speed the player chooses and for the speed measured over the
// ground.
struct SpeedCase {
  const char* what;
  Vector2 stick;
  std::vector<std::string> buttons;
  int posture;
  float expected;
};

}  // namespace

TEST_F(Body, ThePlayerStartsFreeWhenNoChairSequenceTakesIt) {
  Floor();
  Spawn();
  EXPECT_TRUE(player->controllable);
  EXPECT_FALSE(player->boundedInChair);
  EXPECT_FLOAT_EQ(player->rayDistance, 2.1f);
  EXPECT_FLOAT_EQ(player->slideLimit, 44.8f);
}

TEST_F(Body, SpeedFollowsPostureAndButtons) {
  // The rows fix which rule wins. Zoom beats running (2, not 7), crouching ignores the run button
  // (2), and running needs the stick forward, so sideways and backwards stay at the walking 4.
  const SpeedCase cases[] = {
      {"walking", {0, 1}, {}, Posture::Standing, 4.0f},
      {"running forward", {0, 1}, {PlayerController::kRunButton}, Posture::Standing, 7.0f},
      {"zoomed while standing", {0, 1}, {PlayerController::kZoomButton}, Posture::Standing, 2.0f},
      {"zoom stops running",
       {0, 1},
       {PlayerController::kRunButton, PlayerController::kZoomButton},
       Posture::Standing,
       2.0f},
      {"crouching", {0, 1}, {}, Posture::Crouching, 2.0f},
      {"crouching with the run button", {0, 1}, {PlayerController::kRunButton}, Posture::Crouching, 2.0f},
      {"crawling", {0, 1}, {}, Posture::Crawling, 1.0f},
      {"sideways with the run button", {1, 0}, {PlayerController::kRunButton}, Posture::Standing, 4.0f},
      {"backwards with the run button", {0, -1}, {PlayerController::kRunButton}, Posture::Standing, 4.0f},
  };
  Floor();
  Spawn();
  for (const SpeedCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row starts from the same point, so the distance covered by earlier rows does not add
    // up. The posture is then written directly, which keeps the crouch button and its headroom
    // rule out of this test.
    player->transform()->setPosition({0, 1, 0});
    player->state = c.posture;
    pad.stick = c.stick;
    pad.held = {c.buttons.begin(), c.buttons.end()};
    Seconds(0.5f);
    // The chosen speed is a set value and must match exactly; the ground speed comes out of the
    // simulated movement and gets a tolerance.
    EXPECT_FLOAT_EQ(player->speed, c.expected);
    EXPECT_NEAR(GroundSpeed(), c.expected, 0.05f);
    pad.stick = {0, 0};
    pad.held.clear();
    Seconds(0.2f);
  }
}

TEST_F(Body, RunningIsRefusedInEachStateThatForbidsIt) {
  struct Case {
    const char* what;
    void (*set)(PlayerController&);
  };
  // Each row sets a single field on a freshly spawned player, so one refusal cannot hide another.
  // The trap's 12 seconds far outlast the half second simulated, so the slowdown is still active
  // when run is read.
  const Case cases[] = {
      {"in a locker", [](PlayerController& p) { p.isInLocker = true; }},
      {"ridden", [](PlayerController& p) { p.beingRide = true; }},
      {"sleepy", [](PlayerController& p) { p.isFeelingSleepy = true; }},
      {"slowed by a trap", [](PlayerController& p) { p.timeUntilSlowDown = 12.0f; }},
      {"not allowed at all", [](PlayerController& p) { p.canRun = false; }},
  };
  Floor();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlayerController& p = Spawn();
    c.set(p);
    // This is the input that gives 7 in the speed table. A result of 4 shows that a refused run
    // falls back to walking instead of stopping the player.
    pad.stick = {0, 1};
    pad.held = {PlayerController::kRunButton};
    Seconds(0.5f);
    EXPECT_FALSE(p.run);
    EXPECT_FLOAT_EQ(p.speed, 4.0f);
    game->Destroy(p.gameObject());
    pad.stick = {0, 0};
    game->Frame();
  }
}

TEST_F(Body, ASlowDownRunsOutAndRunningComesBack) {
  Floor();
  Spawn();
  player->timeUntilSlowDown = 1.0f;
  pad.stick = {0, 1};
  pad.held = {PlayerController::kRunButton};
  // 0.9 of the 1.0 second has passed here, and the next step brings it to 1.2. The counter must
  // then read 0, not -0.2, so it stops at zero.
  Seconds(0.9f);
  EXPECT_FALSE(player->run);
  Seconds(0.3f);
  EXPECT_TRUE(player->run);
  EXPECT_FLOAT_EQ(player->timeUntilSlowDown, 0.0f);
}

TEST_F(Body, OnlyBothAxesTogetherAreScaledByTheDiagonalFactor) {
  Floor();
  Spawn();
  // Each axis gets 4 × 0.7071 = 2.83, which keeps the combined speed at 4 instead of 5.66.
  pad.stick = {1, 1};
  Seconds(0.5f);
  Vector3 v = player->controller->velocity();
  EXPECT_NEAR(v.x, 4.0f * 0.7071f, 0.03f);
  EXPECT_NEAR(v.z, 4.0f * 0.7071f, 0.03f);
  pad.stick = {1, 0};
  Seconds(0.5f);
  v = player->controller->velocity();
  EXPECT_NEAR(v.x, 4.0f, 0.03f);
  EXPECT_NEAR(v.z, 0.0f, 0.03f);
}

TEST_F(Body, NoInputMovesTheBodyWhileItIsNotControllable) {
  Floor();
  Spawn();
  player->controllable = false;
  pad.stick = {0, 1};
  Seconds(0.5f);
  // The stick is still held forward, so a zero here means the player discards the input itself,
  // before any movement is worked out.
  EXPECT_EQ(player->inputY, 0.0f);
  EXPECT_NEAR(GroundSpeed(), 0.0f, 1e-3f);
  EXPECT_NEAR(Feet().y, 0.0f, 0.05f) << "gravity still holds the body on the ground";
}

TEST_F(Body, TheCrouchButtonTogglesPostureAndTheCameraFollows) {
  Floor();
  Spawn();
  Press(PlayerController::kCrouchButton);
  EXPECT_EQ(player->state, Posture::Crouching);
  EXPECT_FLOAT_EQ(player->controller->height, 1.4f);
  Seconds(1.0f);
  // After a second the camera may still be 0.06 away from the crouch height, but on standing up it
  // has to land on camNormalHeight itself.
  EXPECT_NEAR(player->cameraGO->localPosition.y, player->camCrouchHeight, 0.06f);
  // The capsule went from 2.0 to 1.4 high and the feet did not move, so it shrinks from the top.
  EXPECT_NEAR(Feet().y, 0.0f, 0.05f);
  Press(PlayerController::kCrouchButton);
  EXPECT_EQ(player->state, Posture::Standing);
  EXPECT_FLOAT_EQ(player->controller->height, 2.0f);
  Seconds(1.0f);
  EXPECT_FLOAT_EQ(player->cameraGO->localPosition.y, player->camNormalHeight);
}

TEST_F(Body, StandingUpNeedsMoreThanTheHeadroomRule) {
  struct Case {
    float ceiling;  // underside above the feet
    int posture;    // after the button
  };
  // The probe is a sphere of the capsule's radius (0.3) rising from the feet, so
  // its 1.6 of travel needs a ceiling 1.9 above the feet.
  for (const Case& c :
       {Case{1.5f, Posture::Crouching}, Case{1.85f, Posture::Crouching}, Case{2.0f, Posture::Standing}}) {
    SCOPED_TRACE(c.ceiling);
    Floor();
    Spawn();
    Press(PlayerController::kCrouchButton);
    ASSERT_EQ(player->state, Posture::Crouching);
    // Half the roof's thickness is added so that its underside lies at the ceiling height: for 2.0
    // the centre is at 2.25. The roof comes after crouching because the 1.4 capsule fits under the
    // lowest ceiling of 1.5, while a standing one would overlap it.
    BoxCollider* roof = Block("roof", {0, c.ceiling + 0.25f, 0}, {4, 0.5f, 4});
    game->Frame();
    Press(PlayerController::kCrouchButton);
    EXPECT_EQ(player->state, c.posture);
    game->Destroy(player->gameObject());
    game->Destroy(roof->gameObject());
    game->Frame();
  }
}

TEST_F(Body, ACrawlVolumeMakesThePlayerCrawlUntilTheyStandUpOutside) {
  Floor();
  // The near face is at 3 - 0.5 = 2.5; less the capsule radius of 0.3, the player touches it at
  // 2.2.
  Volume(PlayerController::kCrawlTag, {0, 0.75f, 3}, {4, 1.5f, 1});
  Spawn();
  pad.stick = {0, 1};
  Seconds(0.8f);  // reaches the volume at z = 2.2
  EXPECT_EQ(player->state, Posture::Crawling);
  EXPECT_TRUE(player->isCrawling);
  EXPECT_FLOAT_EQ(player->controller->height, 0.6f);
  Press(PlayerController::kCrouchButton);
  EXPECT_EQ(player->state, Posture::Standing) << "headroom is clear, so the button stands up";
  Seconds(0.1f);
  EXPECT_EQ(player->state, Posture::Standing) << "only entering the volume makes a crawler";
  // At walking speed two seconds cover about 8 units, well past z = 3.8, where the capsule leaves
  // the volume.
  Seconds(2.0f);
  EXPECT_FALSE(player->isCrawling);
  EXPECT_EQ(player->state, Posture::Standing);
}

TEST_F(Body, LeavingACrawlVolumeKeepsTheCrawl) {
  Floor();
  Volume(PlayerController::kCrawlTag, {0, 0.75f, 0}, {4, 1.5f, 2});
  Spawn();
  ASSERT_EQ(player->state, Posture::Crawling);
  pad.stick = {0, 1};
  // At crawling speed 1 this ends near z = 2.5, clear of the volume, whose far face is at z = 1.
  Seconds(2.5f);
  EXPECT_GT(Feet().z, 1.5f);
  // The two fields part here: isCrawling ends with the volume, while state keeps the posture until
  // something such as the crouch button changes it.
  EXPECT_FALSE(player->isCrawling);
  EXPECT_EQ(player->state, Posture::Crawling);
  EXPECT_FLOAT_EQ(player->speed, 1.0f);
}

// The ramp's 60 degrees exceed the slideLimit of 44.8; the 25 degrees of the next test stay below
// it.
TEST_F(Body, ATooSteepSlopeSlidesThePlayerDownWithoutInput) {
  Floor();
  // A ramp rising towards +x.
  Block("ramp", {0, 1.5f, 0}, {8, 0.5f, 4}, {0, 0, 60});
  Spawn({-0.2f, 2.6f, 0}, 1);
  const float startX = Feet().x;
  Seconds(0.5f);
  EXPECT_LT(Feet().x, startX - 0.5f) << "down the slope, towards -x";
  EXPECT_LT(Feet().y, 2.0f);
}

TEST_F(Body, AWalkableSlopeHoldsThePlayer) {
  Floor();
  Block("ramp", {0, 0.0f, 0}, {8, 0.5f, 4}, {0, 0, 25});
  Spawn({0.0f, 0.5f, 0}, 30);
  const Vector3 settled = Feet();
  Seconds(1.0f);
  EXPECT_NEAR(Feet().x, settled.x, 0.05f);
  EXPECT_FALSE(player->sliding);
}

TEST_F(Body, ForwardOnALadderClimbsUpAndLookingDownClimbsDown) {
  Floor();
  // The wall's near face at z = 0.75 stops the forward push with the body at about 0.45, still
  // inside the ladder volume, which reaches from -0.2 to 0.8.
  Block("wall", {0, 3, 1.0f}, {4, 6, 0.5f});
  Volume(PlayerController::kLadderTag, {0, 3, 0.3f}, {2, 6, 1.0f});
  Spawn({0, 0, 0.2f});
  ASSERT_TRUE(player->onLadder);
  pad.stick = {0, 1};
  Seconds(1.0f);
  const float climbed = Feet().y;
  // The climb runs at 1.5 units per second, so the half second of descent below takes off 0.75.
  // The stick stays forward for both; the look direction alone turns the climb around.
  EXPECT_NEAR(climbed, 1.5f, 0.15f);
  EXPECT_NEAR(player->fallDistance, 0.0f, 1e-6f);

  look().SetRotation({0, -30});  // forward y = -0.5, below -0.4
  Seconds(0.5f);
  EXPECT_NEAR(Feet().y, climbed - 0.75f, 0.15f);
  pad.stick = {0, 0};
  Seconds(0.5f);
  EXPECT_NEAR(Feet().y, climbed - 0.75f, 0.15f) << "a ladder holds the player without input";
}

TEST_F(Body, WhileBleedingRunningCostsTwiceTheStackEverySecond) {
  Floor();
  Spawn();
  player->isBleeding = true;
  player->bleedingStack = 2;
  pad.stick = {0, 1};
  Seconds(2.5f);  // walking: speed 4, no cost
  EXPECT_FLOAT_EQ(health().Health, 100.0f);
  // Walking covered about 10 units, and the run adds another 22, so the body goes back first.
  player->transform()->setPosition({0, 1, 0});
  pad.held = {PlayerController::kRunButton};
  // Three full ticks fit, costing 12 and leaving 88. The extra 0.2 keeps the check away from the
  // moment a tick falls due.
  Seconds(3.2f);
  EXPECT_FLOAT_EQ(health().Health, 100.0f - 3 * 4.0f) << "one tick of 2 × 2 per second";
}

TEST_F(Body, BoxedInOnAllSidesTheCorneredCountersRise) {
  Floor();
  // The inner faces stand 0.7 from the centre, 0.4 beyond the capsule's side, so the walls count
  // as near without touching the body.
  Block("north", {0, 1, 0.95f}, {3, 2, 0.5f});
  Block("south", {0, 1, -0.95f}, {3, 2, 0.5f});
  Block("east", {0.95f, 1, 0}, {0.5f, 2, 3});
  Block("west", {-0.95f, 1, 0}, {0.5f, 2, 3});
  Spawn();
  Seconds(1.0f);
  EXPECT_EQ(player->numOfTriggerCorners, 4);
  EXPECT_TRUE(player->hasBackCollided());
  EXPECT_FALSE(player->IsCornered());
  Seconds(1.2f);
  EXPECT_TRUE(player->IsCornered());
  EXPECT_TRUE(player->IsFullyCornered());
  Seconds(2.0f);
  // The body has been boxed in for 4.2 seconds by now, so a reading of 3 shows that the counter is
  // capped.
  EXPECT_FLOAT_EQ(player->timeFoundCornered, 3.0f);
}

TEST_F(Body, OpenGroundIsNotACorner) {
  Floor();
  Block("north", {0, 1, 0.95f}, {3, 2, 0.5f});
  Block("east", {0.95f, 1, 0}, {0.5f, 2, 3});
  Spawn();
  // Longer than the 2.2 seconds that were enough with four walls, so the refusal comes from the
  // missing walls and not from too short a wait.
  Seconds(2.5f);
  EXPECT_EQ(player->numOfTriggerCorners, 2) << "the floor and the player's own capsule never count";
  EXPECT_FALSE(player->hasBackCollided());
  EXPECT_FALSE(player->IsCornered());
}

TEST_F(Body, APausedPlayerNeitherWalksNorCrouchesAndGoesOnOnceResumed) {
  Floor();
  Spawn();
  GameObject* manager = game->CreateGameObject(ConfigHandler::kLevelObjectName);
  manager->AddComponent<ConfigHandler>();
  auto* hud = manager->AddComponent<VELK_GameManager>();
  game->Frame();  // the manager starts unpaused
  hud->isPaused = true;
  const Vector3 before = Feet();
  pad.stick = {0, 1};
  pad.held = {PlayerController::kRunButton};
  Seconds(0.5f);
  EXPECT_LT(glm::length(Vector2{Feet().x - before.x, Feet().z - before.z}), 1e-3f) << "the paused player walked";
  EXPECT_FALSE(player->run);
  Press(PlayerController::kCrouchButton);
  EXPECT_EQ(player->state, Posture::Standing) << "the paused player crouched";

  hud->isPaused = false;
  // The stick was never released, so the player has to pick up the held input again without a new
  // press.
  Seconds(0.5f);
  EXPECT_GT(Feet().z, before.z + 1.0f) << "the resumed player does not walk";
}
