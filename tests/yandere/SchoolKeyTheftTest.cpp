// Her key theft in the real school, on Hard with a fixed seed and her calm
// temper: the player holds A1's key in classroom A3, 6 from its open main
// door, and she comes up the hall to it. She beckons from outside the door;
// the player comes within 2.5, she pushes and steals the key ("你的钥匙被偷了！"),
// shows it, picks another classroom, puts it down at one of its key spawn
// points and guards it. The player walks in and takes it back: she comes for
// them. Her states and every hint are printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "../content/AimAt.h"
#include "SchoolScenario.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/ui/Text.h"
#include "game/VELK_GameManager.h"
#include "interaction/DynamicObject.h"
#include "interaction/InteractManager.h"
#include "interaction/Inventory.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/GameData.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereMoodController.h"
#include "yandere/ai/YanderePlayerView.h"
#include "yandere/markup/AIInteractibleObject.h"

using namespace engine;

namespace {

/// The first key of the item list, the room A1's.
constexpr int kKeyItem = 0;

using SchoolKeyTheft = schooltest::PrintedSchool;

TEST_F(SchoolKeyTheft, SheBeckonsStealsTheKeyWithAPushHidesItInAnotherClassroomAndComesForThePlayerWhoTakesItBack) {
  ASSERT_TRUE(Begin());
  auto* inventory = engine.FindObjectOfType<Inventory>();
  auto* ray = engine.FindObjectOfType<InteractManager>();
  ASSERT_TRUE(inventory && ray);
  AIRoom* a3 = Room("A3");
  ASSERT_TRUE(a3 && !a3->door.empty());
  DynamicObject* door = a3->door.front()->dynamicObj.get();
  const Vector3 doorAt = a3->door.front()->transform()->position();
  door->isLocked = false;
  if (!door->isOpened) door->UseObject(false);
  engine.RunSeconds(1.0f);
  ASSERT_TRUE(door->isOpened);

  // The player 6 inside the door with A1's key in hand, looking out; she in the hall at the door.
  const Vector3 inside{doorAt.x, 1.04f, doorAt.z - 6.0f};
  PutPlayerIn({doorAt.x, 1.04f, doorAt.z + 2.0f}, inside);
  inventory->AddItem(kKeyItem, 1);
  player->HoldKey(kKeyItem, "A1");
  her->playerAgent->Warp({doorAt.x + 2.0f, 0.0f, doorAt.z + 2.0f});
  ASSERT_TRUE(contenttest::AimAt(engine, *player->gameObject(), {inside.x, 0.0f, inside.z}, her->transform()->position()));
  YandereMoodController& mood = *her->mood;
  mood.kuruneState = KuruneState::Yandere;
  mood.timeSinceTurnedYandere = 300.0f;
  mood.comeHereCoolDown = 0.0f;
  her->playerKnows = true;
  her->SetState(AIState::Attacking);
  std::printf("The key theft:\n");
  const float start = Now();
  ASSERT_TRUE(RunUntil(10.0f, [&] { return In(AIState::ComeHere); })) << AIStateName(her->aI->currentState);
  // Beckoned, the player comes to her.
  ASSERT_TRUE(RunUntil(15.0f, [&] { return her->harass.waitToPointTimer > 0.0f && her->harass.waitToPointTimer < 8.9f; }));
  const Vector3 herAt = her->transform()->position();
  const Vector3 toDoor = Vec3::Normalized(Vector3{doorAt.x - herAt.x, 0.0f, doorAt.z - herAt.z});
  ASSERT_TRUE(contenttest::AimAt(engine, *player->gameObject(), {herAt.x + toDoor.x * 2.0f, 0.0f, herAt.z + toDoor.z * 2.0f},
                                  herAt + Vector3{0.0f, 1.5f, 0.0f}));
  ASSERT_TRUE(RunUntil(30.0f, [&] { return In(AIState::YourKey); })) << AIStateName(her->aI->currentState);
  EXPECT_EQ(VELK_GameManager::instance->HintText->text, "你的钥匙被偷了！");
  EXPECT_FALSE(player->hasKeyInHand);
  engine::GameObject* key = her->stolenKey.get();
  ASSERT_NE(key, nullptr);
  ASSERT_TRUE(RunUntil(3.0f, [&] { return In(AIState::MoveToLocation); })) << "she shows it 2 s";
  AIRoom* hidden = her->harass.hideRoom.get();
  ASSERT_NE(hidden, nullptr);
  std::printf("  she hides it in %s\n", hidden->roomName.c_str());
  EXPECT_NE(hidden, YanderePlayerView::Room(*player)) << "never the player's room";
  EXPECT_EQ(hidden->roomType, RoomType::ClassRoom);
  ASSERT_TRUE(RunUntil(60.0f, [&] { return In(AIState::WaitInsideRoom) || In(AIState::HideInsideLocker); }));
  EXPECT_EQ(her->guardKey.get(), key);
  EXPECT_TRUE(key->activeSelf()) << "the key lies shown";
  bool atSpawnPoint = false;
  for (const auto& point : hidden->keySpawnPoints)
    atSpawnPoint = atSpawnPoint || Vec3::Distance(point->position(), key->transform()->position()) < 0.5f;
  EXPECT_TRUE(atSpawnPoint);
  const float guarded = Now() - start;

  // The player, up again, walks in and takes it.
  RunUntil(10.0f, [&] { return !player->fellDown; });
  const Vector3 keyAt = key->transform()->position();
  const Vector3 roomDoor = hidden->door.front()->transform()->position();
  PutPlayerIn({roomDoor.x, 1.04f, roomDoor.z + (roomDoor.z > keyAt.z ? 2.0f : -2.0f)}, {keyAt.x, 1.04f, keyAt.z});
  ray->Interact(key);
  Frame();
  EXPECT_TRUE(YanderePlayerView::HoldsKey(*player, kKeyItem)) << "the key is back in hand";
  ASSERT_TRUE(RunUntil(5.0f, [&] { return In(AIState::Attacking) || In(AIState::ScarePlayer); }))
      << AIStateName(her->aI->currentState);
  std::printf("  guarded after %.1f s; the key taken back, she is in %s\n", guarded,
              std::string(AIStateName(her->aI->currentState)).c_str());
}

}  // namespace
