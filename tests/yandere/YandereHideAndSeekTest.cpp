// Hide-and-seek: at her spot she counts five numbers with her back to the
// player's room (the reverse of its light switch spot's forward), then seeks;
// the count never lasts past 7 s, and a player within 4 in plain sight ends
// it with line 14. Sent to count, she goes to the hide-and-seek spot of the
// start her spawner picked; a start without one is said once.
#include <gtest/gtest.h>

#include "HidingFixture.h"
#include "yandere/ai/RandomSpawner.h"

using namespace yanderetest;
using engine::Vector3;

namespace {

class HideAndSeek : public HidingRig {
 protected:
  inline static const Vector3 kCountAt{4.0f, 0.0f, 4.0f};

  /// At her counting spot in the hall, the player hiding in the room behind the wall.
  void Counting() {
    ReadyInside(AIState::CountingTen);
    engine::GameObject* lightSwitch = game->CreateGameObject("switch");
    auto* marker = lightSwitch->AddComponent<AIInteractibleObject>();
    engine::GameObject* spot = Spot("switch spot", {1.0f, 0.0f, -4.0f});
    // Its forward points away from the switch, east.
    spot->transform()->setRotation(engine::Quat::LookRotation(engine::Vec3::right));
    marker->pointsOfInteraction.push_back(spot);
    room->lightSwitch = marker;
    controller->lastFloorTag = herTile;
    PutHerAt(kCountAt);
    PlacePlayer({0.0f, 0.0f, -6.0f});
  }
  bool Counts() const { return anim->GetBool("HideAndSeek"); }
};

TEST_F(HideAndSeek, SheCountsFiveWithHerBackToTheRoomThenSeeksThePlayerOut) {
  Counting();
  Steps(1);
  EXPECT_TRUE(Counts());
  EXPECT_NEAR(her->transform()->forward().x, -1.0f, 1e-4f) << "facing along the reverse of the spot's forward";
  Steps(3);
  EXPECT_EQ(face->lines, (std::vector<std::string>{"Count0", "Count1", "Count2", "Count3"}));
  Steps(1);
  EXPECT_EQ(face->lines, (std::vector<std::string>{"Count0", "Count1", "Count2", "Count3", "Count4", "Intro28"}));
  EXPECT_EQ(ai->currentState, AIState::RoomChase);
  EXPECT_FALSE(Counts());
  EXPECT_EQ(controller->attackTarget.get(), player->gameObject());
  EXPECT_EQ(controller->currentCount, 1);
  EXPECT_FLOAT_EQ(controller->countDownSafeFailTimer, 0.0f);
}

TEST_F(HideAndSeek, TheCountEndsPastSevenSecondsOrWhenThePlayerComesWithinFourInSight) {
  struct Case {
    const char* name;
    Vector3 player;
    bool lineNeverEnds;
    float seconds;
    const char* lastLine;
  };
  const Case cases[] = {
      {"a line that never ends", {0.0f, 0.0f, -6.0f}, true, 7.0f, "Intro28"},
      {"the player at 3.5 in sight", {4.0f, 0.0f, 0.5f}, true, 0.02f, "Voice14"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Counting();
    face->playing = c.lineNeverEnds;
    PlacePlayer(c.player);
    SettleWorld();
    const int taken = StepsWhileIn(AIState::CountingTen, 1000);
    EXPECT_NEAR(static_cast<float>(taken) * kStep, c.seconds, 0.03f);
    ASSERT_FALSE(face->lines.empty());
    EXPECT_EQ(face->lines.back(), c.lastLine);
    EXPECT_EQ(ai->currentState, AIState::RoomChase);
    EXPECT_FALSE(Counts());
  }
}

TEST_F(HideAndSeek, WithThePlayerInNoRoomTheGameIsOff) {
  Counting();
  Steps(1);
  steps->currentRoom = nullptr;
  Steps(1);
  EXPECT_EQ(ai->currentState, AIState::FindingSpot);
  EXPECT_FALSE(Counts());
}

TEST_F(HideAndSeek, SentToCountSheGoesToTheSpotOfHerStartAndAStartWithoutOneIsSaidOnce) {
  ReadyInside(AIState::Searching);
  auto* spawner = game->CreateGameObject("spawner")->AddComponent<RandomSpawner>();
  spawner->hideAndSeekPos = {Spot("spot 0", {-4.0f, 0.0f, 4.0f})->transform(), Spot("spot 1", kCountAt)->transform()};
  spawner->chosenSpot = 1;
  controller->settings.spawner = spawner;
  controller->GoToCountAndSeek();
  EXPECT_EQ(ai->currentState, AIState::CountingTen);
  EXPECT_TRUE(controller->hasCountedDown);
  EXPECT_TRUE(HeadsFor(kCountAt));

  spawner->chosenSpot = 2;
  engine::LogCapture log;
  for (int i = 0; i < 2; ++i) {
    EnterState(AIState::Searching);
    controller->GoToCountAndSeek();
  }
  EXPECT_EQ(log.Count("no hideAndSeekPos[2]"), 1);
  EXPECT_EQ(ai->currentState, AIState::CountingTen) << "she counts where she stands";
}

}  // namespace

namespace {

TEST_F(HideAndSeek, TheSpawnerPutsHerAtOneOfHerStartsWhoseSpotSheCountsAt) {
  ReadyInside(AIState::Searching);
  auto* spawner = game->CreateGameObject("spawner")->AddComponent<RandomSpawner>();
  spawner->aIEnemy = her->transform();
  const Vector3 starts[] = {{-6.0f, 0.0f, 6.0f}, {6.0f, 0.0f, 6.0f}};
  for (const Vector3& at : starts) {
    spawner->randomPositions.push_back(Spot("start", at)->transform());
    spawner->hideAndSeekPos.push_back(Spot("spot", at + Vector3{0.0f, 0.0f, 1.0f})->transform());
  }
  for (int i = 0; i < 6; ++i) {
    spawner->SpawnEnemy();
    const auto chosen = static_cast<size_t>(spawner->chosenSpot);
    ASSERT_LT(chosen, 2u);
    EXPECT_EQ(her->transform()->position(), starts[chosen]);
    EXPECT_EQ(spawner->HideAndSeekSpot(), spawner->hideAndSeekPos[chosen].get());
  }
}

}  // namespace
