// A picture of her harassment in the real school, drawn in a window under a
// private Xvfb: she waits outside classroom A2's shut main door; the player
// comes to the door from inside, looking out through its pane at her, and she
// kicks it open into the player's face, the classroom lit. The picture goes to the test's
// temporary folder; set KURUNE_SCREENSHOT_DIR to keep it
// (docs/screenshots/harass-door-kick.png came from there).
#include <gtest/gtest.h>

#include <string>

#include "../../content/AimAt.h"
#include "../../content/SchoolOpening.h"
#include "../../engine/core/TempFolder.h"
#include "SchoolPictureLevel.h"
#include "app/desktop/Screenshot.h"
#include "content/School.h"
#include "engine/nav/NavMeshAgent.h"
#include "interaction/DynamicObject.h"
#include "level/ElectricPuzzle.h"
#include "level/Electricity.h"
#include "level/LightSwitch.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereMoodController.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"

namespace {

using engine::Vector3;

class HarassPictures : public apptest::SchoolPictureLevel {
 protected:
  void SetUp() override {
    if (!OpenSchoolWithHerHeld()) return;
    her_->mood->kuruneState = KuruneState::Yandere;
    her_->mood->timeSinceTurnedYandere = 300.0f;
    Step(10);
  }
};

TEST_F(HarassPictures, SheKicksTheClassroomDoorOpenInTheFaceOfThePlayerBehindIt) {
  AIRoom* a2 = nullptr;
  for (AIRoom* room : engine_->FindObjectsOfType<AIRoom>())
    if (room->roomName == "A2") a2 = room;
  ASSERT_TRUE(a2 && !a2->door.empty() && !a2->pointsForWaitingPlayer.empty());
  // The power back on and the classroom lit, so that the hall and she show through the door.
  auto* power = engine_->FindObjectOfType<Electricity>();
  ASSERT_TRUE(power && power->electricPuzzle);
  power->electricPuzzle->puzzleSolved = true;
  power->SwitcherUp();
  auto* lights = a2->lightSwitch->GetComponent<LightSwitch>();
  ASSERT_NE(lights, nullptr);
  if (!lights->IsOn()) lights->UseObject();
  AIInteractibleObject* door = a2->door.front().get();
  if (door->dynamicObj->isOpened) door->dynamicObj->UseObject(false);
  Step(60);
  ASSERT_FALSE(door->dynamicObj->isOpened);
  const Vector3 outside = a2->pointsForWaitingPlayer.front()->position();
  her_->GetComponent<engine::NavMeshAgent>()->Warp(outside);
  her_->harass.harrassRoom = a2;
  her_->playerInteractedDoor = door;
  her_->NowWaitOutSideRoom();
  // Inside, a little off the leaf's swing, close enough to be hit.
  const Vector3 playerFeet = door->transform()->position() + Vector3{-1.0f, 0.0f, -2.6f};
  ASSERT_TRUE(contenttest::AimAt(*engine_, *player_->gameObject(), playerFeet, outside + Vector3{0.0f, 1.4f, 0.0f}));
  her_->isActive = true;
  for (int frame = 0; frame < 120 && her_->aI->currentState != AIState::SlamTheDoor; ++frame) Step(1);
  ASSERT_EQ(her_->aI->currentState, AIState::SlamTheDoor) << "she is in " << AIStateName(her_->aI->currentState);
  Step(20);  // the leaf flies open; the player is hit
  EXPECT_TRUE(door->dynamicObj->isOpened);
  EXPECT_TRUE(player_->fellDown);
  Keep(Draw(), "harass-door-kick.png");
}

}  // namespace
