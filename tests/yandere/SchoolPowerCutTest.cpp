// Her power cut in the real school, on Hard with a fixed seed: the electric
// puzzle solved and the power on, the player at the back of classroom A3, she
// patrols the hall "E1" with her power-cut cooldown spent. She runs to
// "Storage", pulls the lever and lies in wait; every switch of the building is
// off and answers "你需要恢复储藏室的电源。". The player raises the lever: the
// lights come back and she is alerted. Her states and every hint are printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "SchoolScenario.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Text.h"
#include "game/VELK_GameManager.h"
#include "interaction/DynamicObject.h"
#include "level/ElectricPuzzle.h"
#include "level/Electricity.h"
#include "level/LightSwitch.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/GameData.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereMoodController.h"
#include "yandere/markup/AIInteractibleObject.h"

using namespace engine;

namespace {

const Vector3 kPlayerInA3{20.0f, 1.04f, 2.0f};
const Vector3 kHerInE1{54.0f, 0.0f, 14.0f};

struct SchoolPowerCut : schooltest::PrintedSchool {
  Electricity* power = nullptr;
  bool EverySwitchIs(bool on) const {
    for (LightSwitch* each : engine.FindObjectsOfType<LightSwitch>())
      if (each->isOn != on) return false;
    return true;
  }
};

TEST_F(SchoolPowerCut, SheCutsThePowerInStorageEveryRoomGoesDarkAndRaisingTheLeverAlertsHer) {
  ASSERT_TRUE(Begin());
  power = engine.FindObjectOfType<Electricity>();
  ASSERT_TRUE(power && power->powerSwitch && power->electricPuzzle);
  // The puzzle solved and the lever up, as the player left them.
  power->electricPuzzle->puzzleSolved = true;
  power->powerSwitch->UseObject(false);
  engine.RunSeconds(0.6f);
  ASSERT_TRUE(power->isPoweredOn);
  ASSERT_TRUE(EverySwitchIs(true));

  PutPlayerIn({kPlayerInA3.x, kPlayerInA3.y, 14.0f}, kPlayerInA3);
  her->playerAgent->Warp(kHerInE1);
  her->SetState(AIState::Searching);
  YandereMoodController& mood = *her->mood;
  mood.kuruneState = KuruneState::Yangire;
  mood.timeSinceTurnedYangire = 200.0f;
  mood.canShutDownPower = true;
  mood.PowerShutDownCoolDown = 0.0f;
  engine.RunSeconds(0.3f);  // the player's steps find the classroom's floor
  std::printf("The power cut:\n");
  const float start = Now();
  ASSERT_TRUE(RunUntil(40.0f, [&] { return In(AIState::ShutDownPower); }))
      << "she never went for the lever; she is in " << AIStateName(her->aI->currentState);
  EXPECT_EQ(her->harass.hideRoom.get(), Room("Storage"));
  ASSERT_TRUE(RunUntil(10.0f, [&] {
    return In(AIState::WaitInsideRoom) || In(AIState::HideInsideLocker);
  }));
  const float cut = Now() - start;
  EXPECT_LT(cut, 30.0f) << "the run to the lever and the pull";
  engine.RunSeconds(0.6f);
  EXPECT_FALSE(power->isPoweredOn);
  EXPECT_TRUE(EverySwitchIs(false)) << "every room goes dark";
  EXPECT_FALSE(power->powerSwitch->isOpened) << "the lever is down";

  ASSERT_TRUE(Room("A3")->lightSwitch);
  LightSwitch* a3 = Room("A3")->lightSwitch->GetComponent<LightSwitch>();
  ASSERT_NE(a3, nullptr);
  a3->UseObject();
  Frame();
  EXPECT_EQ(VELK_GameManager::instance->HintText->text, "你需要恢复储藏室的电源。");
  EXPECT_FALSE(a3->isOn);

  // The player raises the lever from its spot.
  const Vector3 lever = power->powerSwitch->transform()->position();
  player->transform()->setPosition({lever.x - 0.9f, 1.04f, lever.z});
  power->powerSwitch->UseObject(false);
  ASSERT_TRUE(RunUntil(2.0f, [&] { return power->isPoweredOn; }));
  EXPECT_TRUE(EverySwitchIs(true)) << "the lights come on";
  const AIState alerted = her->aI->currentState;
  std::printf("  the power is back after %.1f s; she is in %s\n", Now() - start, std::string(AIStateName(alerted)).c_str());
  EXPECT_TRUE(alerted == AIState::Investigating || alerted == AIState::Attacking || alerted == AIState::ScarePlayer)
      << AIStateName(alerted);
}

}  // namespace
