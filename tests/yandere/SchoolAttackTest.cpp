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
#include "StruggleScript.h"
#include "content/LoadingScene.h"
#include "game/Tutorial.h"
#include "persistence/saves/Autosave.h"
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

TEST_F(SchoolAttack, AStabIsWonByTheShippedTapScriptAndControlAndTheGameButtonsComeBack) {
  Stage(KuruneState::Yangire);
  const float start = Now();
  while (Now() - start < 20.0f && !player->attacked) engine.Frame();
  ASSERT_TRUE(player->attacked) << "she does not stab";
  const float stabbed = Now();
  schooltest::PlayStruggleScript(engine, *VELK_GameManager::instance);
  EXPECT_FALSE(player->attacked) << "fifteen alternating taps free the player";
  ASSERT_FALSE(player->IsDead());
  engine.RunSeconds(1.5f);
  std::printf("Won by the tap script: the stab at %.2f s, free %.2f s later with health %.0f; she is in %s\n",
              stabbed - start, Now() - 1.5f - stabbed, player->GetHealth(), State().c_str());
  EXPECT_TRUE(player->controllable);
  EXPECT_TRUE(schooltest::GameButtonsShown(*VELK_GameManager::instance));
}

TEST_F(SchoolAttack, LostTheDeadPanelShowsFourSecondsAfterDeathAndRetryReloadsTheSchoolWithThePlayerTied) {
  engine.scenes().AddToBuild(content::kLoadingScene, content::BuildLoadingScene);
  // The hall she stabs in has an autosave volume; here nothing is saved, so the retry has no save to go back to.
  for (Autosave* volume : engine.FindObjectsOfType<Autosave>()) volume->gameObject()->SetActive(false);
  Stage(KuruneState::Yangire);
  RunPrintingHits(40.0f, [&] { return player->IsDead(); });
  ASSERT_TRUE(player->IsDead());
  const float died = Now();
  auto* m = VELK_GameManager::instance;
  while (Now() - died < 10.0f && !m->PlayerDeadPanel->activeSelf()) engine.Frame();
  ASSERT_TRUE(m->PlayerDeadPanel->activeSelf());
  std::printf("Lost: the dead panel shows %.2f s after death\n", Now() - died);
  EXPECT_NEAR(Now() - died, 4.0f, 0.1f);
  EXPECT_FALSE(m->uiInteractive);

  // No save was made in this level: the retry starts it fresh through the loading screen.
  ASSERT_TRUE(m->saveHandler && m->saveHandler->lastSave.empty());
  m->Retry();
  struct AnyKey : engine::InputSource {
    void Feed(engine::Input& input, int, double) override { input.SetKey(engine::KeyCode::Return, true); }
  } key;
  for (int frame = 0; frame < 600 && engine.FindObjectOfType<Tutorial>() == nullptr; ++frame) {
    if (engine.scenes().GetActiveScene()->name() == content::kLoadingScene) engine.SetInputSource(&key);
    engine.Frame();
  }
  engine.SetInputSource(nullptr);
  ASSERT_EQ(engine.scenes().GetActiveScene()->name(), content::kSchoolScene);
  engine.RunSeconds(1.0f);
  auto* again = engine.FindObjectOfType<PlayerController>();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, player) << "a new school";
  EXPECT_TRUE(again->boundedInChair) << "the retried school starts with the player tied";
  EXPECT_FALSE(again->IsDead());
  EXPECT_TRUE(engine.FindObjectOfType<Tutorial>()) << "behind its tutorial screen";
  EXPECT_FALSE(log.Contains("refused to load")) << "an empty last save is no save, not a refused name";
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
