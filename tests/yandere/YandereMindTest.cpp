// The read-only view of her mind that the debug overlay draws and the trace
// writes: what she sees, what she last heard, where the player stands, and
// that watching her changes nothing she does.
#include <vector>

#include "YandereFixture.h"
#include "yandere/ai/YandereMindWatch.h"
#include "yandere/markup/AIRoom.h"
#include "yandere/markup/CustomTag.h"

using namespace yanderetest;
using engine::Vector3;

namespace {

class Mind : public Rig {
 protected:
  /// Builds her with a watch that keeps every step it is told of.
  void BuildWatched(float distance) {
    Build(distance);
    watch = her->AddComponent<YandereMindWatch>();
    watch->onStep = [this](const YandereMind& mind) { told.push_back(mind); };
    Wake();
  }

  void Wall(const Vector3& centre) {
    engine::GameObject* wall = game->CreateGameObject("wall");
    wall->transform()->setPosition(centre);
    wall->AddComponent<engine::BoxCollider>()->size = {4.0f, 4.0f, 0.2f};
    game->RunFrames(2);  // the physics world takes it at its next step
  }

  YandereMindWatch* watch = nullptr;
  std::vector<YandereMind> told;
};

}  // namespace

TEST_F(Mind, TheSightRayIsSeenOnlyInTheFieldOfViewWithinReachAndUnblocked) {
  BuildWatched(10.0f);
  YandereMind mind = watch->Read();
  EXPECT_TRUE(mind.lineOfSight);
  EXPECT_TRUE(mind.seen);
  EXPECT_FLOAT_EQ(mind.fieldOfView, controller->settings.FOVAngle);
  EXPECT_FLOAT_EQ(mind.seeDistance, controller->settings.seeDistance);
  EXPECT_NEAR(mind.sightHalfAngle, 67.2f, 0.1f) << "her cosine rule lets 110 degrees through to about 67 off her forward";
  EXPECT_NEAR(mind.eyes.y, 1.6f, 1e-4f);
  EXPECT_NEAR(mind.playerHead.z, 10.0f, 1e-4f);

  PlacePlayer({0.0f, 0.0f, -10.0f});
  game->RunFrames(2);  // the physics world takes the move at its next step
  mind = watch->Read();
  EXPECT_TRUE(mind.lineOfSight) << "nothing stands between them";
  EXPECT_FALSE(mind.seen) << "but the player is behind her";

  PlacePlayer({0.0f, 0.0f, 10.0f});
  Wall({0.0f, 1.0f, 5.0f});  // runs the steps that take both moves
  mind = watch->Read();
  EXPECT_FALSE(mind.lineOfSight);
  EXPECT_FALSE(mind.seen);
}

TEST_F(Mind, ItNamesHerStateTemperAndOnlyTheCooldownsThatRun) {
  BuildWatched(10.0f);
  EnterState(AIState::Investigating);
  mood->ridingCoolDown = 12.5f;
  mood->comeHereCoolDown = 0.0f;
  mood->angerLevel = 3;
  const YandereMind mind = watch->Read();
  EXPECT_EQ(mind.state, AIState::Investigating);
  EXPECT_EQ(mind.prevState, ai->prevState);
  EXPECT_EQ(mind.temper, mood->kuruneState);
  EXPECT_EQ(mind.angerLevel, 3);
  EXPECT_EQ(mind.difficulty, DifficultyChosen::Hard);
  bool riding = false;
  for (const YandereMind::Cooldown& c : mind.cooldowns) {
    EXPECT_GT(c.seconds, 0.0f) << c.name;
    EXPECT_NE(c.name, "comeHereCoolDown");
    if (c.name == "ridingCoolDown") riding = c.seconds == 12.5f;
  }
  EXPECT_TRUE(riding);
  EXPECT_TRUE(mind.pathCorners.empty()) << "with no navigation mesh she has no path";
  EXPECT_FALSE(mind.destination);
}

TEST_F(Mind, TheLastNoiseStaysWhereThePlayerMadeItWithTheRingsOfHerHearing) {
  BuildWatched(30.0f);
  game->RunFrames(5);
  EXPECT_FALSE(told.empty()) << "a watched mind is told of every physics step";
  EXPECT_FALSE(told.back().lastNoise) << "standing still makes no noise";

  // The player's body sets its speed and run flag every frame; here the steps are taken by hand.
  player->run = true;
  player->velMagnitude = 7.0f;
  watch->FixedUpdate();
  const Vector3 madeAt = player->transform()->position();
  player->run = false;
  player->velMagnitude = 0.0f;
  PlacePlayer({0.0f, 0.0f, 35.0f});
  watch->FixedUpdate();
  const YandereMind mind = watch->Read();
  ASSERT_TRUE(mind.lastNoise);
  EXPECT_LT(engine::Vec3::Distance(mind.lastNoise->at, madeAt), 1e-4f);
  EXPECT_TRUE(mind.lastNoise->running);
  EXPECT_TRUE(mind.lastNoise->heard) << "a barefoot run is heard within 40";
  EXPECT_FLOAT_EQ(mind.lastNoise->nearRange, 10.0f);
  EXPECT_FLOAT_EQ(mind.lastNoise->runRange, 40.0f);

  // A walk beyond her near range: the rings move to it, and she did not hear it.
  player->velMagnitude = 3.0f;
  watch->FixedUpdate();
  const YandereMind walked = watch->Read();
  ASSERT_TRUE(walked.lastNoise);
  EXPECT_FALSE(walked.lastNoise->running);
  EXPECT_FALSE(walked.lastNoise->heard);
  EXPECT_NEAR(walked.lastNoise->at.z, 35.0f, 1e-4f);
}

TEST_F(Mind, ThePlayersRoomAndFloorTileAreTheOnesTheFootstepsLastRecorded) {
  BuildWatched(10.0f);
  YandereMind mind = watch->Read();
  EXPECT_TRUE(mind.playerRoom.empty());
  EXPECT_FALSE(mind.floorTile);

  auto* room = game->CreateGameObject("LibraryRoom")->AddComponent<AIRoom>();
  room->roomName = "Library";
  engine::GameObject* floor = game->CreateGameObject("LibraryFloor");
  auto* tile = floor->AddComponent<CustomTag>();
  tile->aiFloorType = AIFloor::Room;
  tile->tileFlag = TileFlag::Window;
  tile->Tag = "north";
  tile->room = room;
  steps->lastFloorTag = tile;
  steps->currentRoom = room;
  mind = watch->Read();
  EXPECT_EQ(mind.playerRoom, "Library");
  ASSERT_TRUE(mind.floorTile);
  EXPECT_EQ(mind.floorTile->name, "LibraryFloor");
  EXPECT_EQ(mind.floorTile->tag, "north");
  EXPECT_EQ(mind.floorTile->kind, AIFloor::Room);
  EXPECT_EQ(mind.floorTile->flag, TileFlag::Window);
}

TEST_F(Mind, AnUnwatchedMindIsToldNothingAndRemembersNoNoise) {
  BuildWatched(10.0f);
  watch->onStep = nullptr;
  told.clear();
  player->run = true;
  watch->FixedUpdate();
  EXPECT_TRUE(told.empty());
  EXPECT_FALSE(watch->Read().lastNoise);
}
