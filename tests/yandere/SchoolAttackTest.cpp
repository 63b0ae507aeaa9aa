// Her attacks in the real school, on Hard: the player stands in the hall "E1"
// facing her as she comes down it. In her violent temper, with 100 s of
// violent time, she finds the player and stabs; each hit is printed (time,
// health, her state). Freed after the first hit, as a won struggle frees the
// player, she laughs and backs off; left alone, the player dies close to her
// and she gives the last blow. In her calm temper, with the player holding a
// key and her steal mode on, she pushes from the front and takes the key.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "SchoolFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/VELK_GameManager.h"
#include "interaction/Inventory.h"
#include "player/body/HealthManager.h"
#include "player/body/PlayerController.h"
#include "player/camera/MouseLook.h"
#include "yandere/ai/GameData.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereMoodController.h"

using namespace engine;

namespace {

/// The middle of the hall "E1", and a spot down the hall from it.
const Vector3 kPlayerSpot{52.0f, 1.04f, 14.0f};
const Vector3 kHerSpot{44.0f, 0.0f, 14.0f};
/// The first key of the item list, the room A1's.
constexpr int kKeyItem = 0;

struct SchoolAttack : schooltest::School {
  PlayerController* player = nullptr;
  YandereController* her = nullptr;
  YandereMoodController* mood = nullptr;

  void BeforeFirstFrame() override {
    if (auto* data = engine.FindObjectOfType<GameData>()) data->difficultyChosen = DifficultyChosen::Hard;
  }

  /// The player in E1 facing her, she down the hall and switched on in `temper`.
  void Stage(KuruneState temper) {
    Log::SetPrinting(false);
    player = engine.FindObjectOfType<PlayerController>();
    her = engine.FindObjectOfType<YandereController>();
    ASSERT_TRUE(player && her);
    mood = her->mood;
    ASSERT_TRUE(GameData::instance);
    GameData::instance->difficultyChosen = DifficultyChosen::Hard;
    SkipOpening();
    engine.RunSeconds(0.5f);
    player->transform()->setPosition(kPlayerSpot);
    player->transform()->setRotation(Quat::LookRotation(kHerSpot - kPlayerSpot));
    her->playerAgent->Warp(kHerSpot);
    her->transform()->setRotation(Quat::LookRotation(kPlayerSpot - kHerSpot));
    engine.RunSeconds(0.5f);  // the player settles in the hall
    // The player's view rests on her: the look turns the body from where it first stood.
    auto* look = player->cameraGO->gameObject()->GetComponent<MouseLook>();
    float yaw = Quat::EulerAngles(Quat::LookRotation(kHerSpot - kPlayerSpot)).y -
                Quat::EulerAngles(look->playerOriginalRotation).y;
    if (yaw > 180.0f) yaw -= 360.0f;
    if (yaw < -180.0f) yaw += 360.0f;
    look->SetRotation({yaw, 0.0f});
    mood->kuruneState = temper;
    mood->numberOfTimeSwitchedToYangire = 1;
    mood->timeSinceTurnedYangire = temper == KuruneState::Yangire ? 100.0f : 0.0f;
    mood->timeSinceTurnedYandere = temper == KuruneState::Yandere ? 100.0f : 0.0f;
    her->hasCountedDown = true;
    her->isActive = true;
  }
  float Now() { return engine.time().time(); }
  std::string State() const { return std::string(AIStateName(her->aI->currentState)); }

  /// Runs until `done` or `seconds` pass, printing each hit; the hits seen.
  int RunPrintingHits(float seconds, const std::function<bool()>& done) {
    const float start = Now();
    float health = player->GetHealth();
    int hits = 0;
    while (Now() - start < seconds && !done()) {
      engine.Frame();
      if (player->GetHealth() == health) continue;
      health = player->GetHealth();
      ++hits;
      std::printf("  hit %d at %.2f s: health %.0f, she is in %s, %.2f from the player\n", hits, Now() - start,
                  health, State().c_str(), her->GetPlayerDistance());
    }
    return hits;
  }
};

TEST_F(SchoolAttack, FreedAfterTheFirstHitThePlayerSeesHerLaughAndBackOff) {
  Stage(KuruneState::Yangire);
  std::printf("Freed after the first hit:\n");
  ASSERT_EQ(RunPrintingHits(20.0f, [&] { return player->GetHealth() < 100.0f; }), 1) << "she finds and stabs";
  player->attacked = false;  // as a won struggle does
  engine.RunSeconds(0.2f);
  EXPECT_FALSE(her->isAttacking);
  EXPECT_EQ(her->aI->stateBeforeDialogue, AIState::FindingSpot) << "she laughs, then leaves";
  EXPECT_GT(her->timeBeforeNextAttack, 4.0f) << "and holds off";
  engine.RunSeconds(1.0f);
  EXPECT_TRUE(player->controllable) << "the player moves again";
  EXPECT_GT(player->GetHealth(), 70.0f);
  std::printf("  after the win: health %.0f, she is in %s\n", player->GetHealth(), State().c_str());
}

TEST_F(SchoolAttack, LeftAloneThePlayerDiesCloseToHerAndSheGivesTheLastBlow) {
  Stage(KuruneState::Yangire);
  std::printf("Left alone:\n");
  RunPrintingHits(40.0f, [&] { return player->IsDead(); });
  ASSERT_TRUE(player->IsDead());
  EXPECT_LT(her->GetPlayerDistance(), 2.0f);
  engine.Frame();
  const bool finalMurder = her->anim->GetCurrentAnimatorStateInfo(0).IsName("FinalDeath") ||
                           her->anim->GetNextAnimatorStateInfo(0).IsName("FinalDeath");
  std::printf("  dead at %.2f from her; her final murder %s\n", her->GetPlayerDistance(),
              finalMurder ? "plays" : "does not play");
  EXPECT_TRUE(finalMurder);
}

TEST_F(SchoolAttack, CalmWithTheKeyInHandSheStealsItWithAPushFromTheFront) {
  auto* inventory = engine.FindObjectOfType<Inventory>();
  ASSERT_TRUE(inventory);
  Stage(KuruneState::Yandere);
  inventory->AddItem(kKeyItem, 1);
  player->HoldKey(kKeyItem, "A1");
  mood->activateStealMode = true;
  const float start = Now();
  while (Now() - start < 30.0f && her->aI->currentState != AIState::YourKey) engine.Frame();
  std::printf("Calm, key in hand: after %.1f s she is in %s; the hint reads \"%s\"\n", Now() - start,
              State().c_str(), VELK_GameManager::instance->HintText->text.c_str());
  ASSERT_EQ(her->aI->currentState, AIState::YourKey);
  EXPECT_EQ(her->slowDownType, SlowDownType::StealKey);
  EXPECT_EQ(VELK_GameManager::instance->HintText->text, "你的钥匙被偷了！");
  ASSERT_TRUE(her->stolenKey);
  EXPECT_FALSE(her->stolenKey->activeSelf()) << "the dropped key is gone from the floor";
  EXPECT_TRUE(her->settings.keyObj->activeSelf()) << "she holds it";
  EXPECT_FALSE(player->hasKeyInHand);
}

}  // namespace
