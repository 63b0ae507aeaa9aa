// In the real school she looks in through the windows of the classroom the
// player stands in: on her patrol of the hall outside it she stops at the
// window within five minutes.
#include <gtest/gtest.h>

#include "SchoolFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "player/body/PlayerController.h"
#include "player/footsteps/Footsteps.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/markup/CustomTag.h"

using namespace engine;
using schooltest::School;

namespace {

/// In classroom A2, in the corner away from its window on the hall.
const Vector3 kInA2{9.0f, 1.04f, 1.5f};
const Vector3 kInHallA{9.0f, 1.04f, 14.0f};
constexpr float kWithin = 300.0f;

TEST_F(School, SheLooksInThroughTheWindowsOfTheClassroomThePlayerIsInWithinFiveMinutes) {
  engine::Log::SetPrinting(false);
  auto* player = engine.FindObjectOfType<PlayerController>();
  auto* her = engine.FindObjectOfType<YandereController>();
  ASSERT_TRUE(player && her);
  SkipOpening();
  // Out of the staff room by the hall: a step from one room's floor onto another's keeps the first.
  player->transform()->setPosition(kInHallA);
  engine.RunSeconds(0.5f);
  player->transform()->setPosition(kInA2);
  engine.RunSeconds(1.0f);
  const Footsteps* steps = player->GetComponent<Footsteps>();
  ASSERT_TRUE(steps && steps->currentRoom);
  ASSERT_EQ(steps->currentRoom->roomName, "A2");
  const float end = engine.time().time() + kWithin;
  bool looked = false;
  while (!looked && engine.time().time() < end) {
    engine.Frame();
    looked = her->aI->currentState == AIState::LookThroughWindows;
  }
  ASSERT_TRUE(looked) << "she never looked in through A2's window";
  const CustomTag* tile = her->lastFloorTag.get();
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->outSideOfRoom.get(), steps->currentRoom.get());
}

}  // namespace
