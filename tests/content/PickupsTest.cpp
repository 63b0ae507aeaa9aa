// The pickups that act at once, on a small level: the player prefab (its real
// body and health manager), the school's game manager and HUD for the hints,
// a recorder for the shared sounds and the run's difficulty. The pickups are
// made from the school's templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../player/TestWorld.h"
#include "content/PlayerPrefab.h"
#include "content/SchoolHandLights.h"
#include "content/SchoolHud.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/UIFader.h"
#include "game/VELK_GameManager.h"
#include "interaction/HealthPack.h"
#include "interaction/Heal.h"
#include "interaction/InteractionRoles.h"
#include "interaction/Shoes.h"
#include "interaction/SupporterItem.h"
#include "player/body/HealthManager.h"
#include "player/body/PlayerController.h"

namespace {

// Keeps the calls in order, so comparing the whole list catches a wrong or repeated sound as well
// as a missing one.
struct SoundRecorder : PickupSoundsRole {
  std::vector<std::string> played;
  void PlayHealthPack() override { played.push_back("HealthPack"); }
  void PutShoesOnSound() override { played.push_back("ShoesOn"); }
  void PlayClothSound() override { played.push_back("Cloth"); }
};

// Hard is false throughout, so with `easy` off the pickups see a run that is neither easy nor
// hard.
struct RunData : RunDataRole {
  bool easy = false;
  bool EasyDifficulty() const override { return easy; }
  bool HardDifficulty() const override { return false; }
};

class Pickups : public playertest::World {
 protected:
  void SetUp() override {
    World::SetUp();
    UIFader::Reset();
    game->System<engine::Resources>().SetRoot(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets");
    // Must come before any Make(), which looks the templates up by name.
    content::RegisterPickupTemplates(*game);
    {
      engine::Engine::BuildScope scope(*game);
      engine::Scene& scene = *game->scenes().GetActiveScene();
      engine::GameObject* body = content::PlayerPrefab().Build(scene);
      player = body->GetComponent<PlayerController>();
      // Built after the player because it needs the body. The hints that the tests read come from
      // this manager's HintText.
      m = &content::BuildGameManagerAndHud(scene, *body);
      sounds = game->CreateGameObject("SoundManager")->AddComponent<SoundRecorder>();
      run = game->CreateGameObject("GameData")->AddComponent<RunData>();
    }
    game->Frame();
  }

  /// A pickup made from the school's template, started.
  template <class T>
  T* Make(const char* templateName) {
    // The frame after instantiation lets the pickup start up, so anything a test sets on the
    // returned component comes after that. Gives null if nothing was made or the component is
    // absent.
    engine::GameObject* object = game->Instantiate(game->prefabs().Find(templateName), {0.0f, 0.0f, 1.0f});
    game->Frame();
    return object ? object->GetComponent<T>() : nullptr;
  }
  /// Uses it as the interaction ray does and lets the frame end (where destroys happen).
  void Use(engine::Component* pickup) {
    // The message goes to the whole object by method name, so no test depends on the pickup's
    // class to use it. Exists() is only meaningful after the frame that follows.
    game->SendMessage(pickup->gameObject(), "UseObject");
    game->Frame();
  }
  // Writes the value directly, past any healing or damage rule, then lets a frame run with it.
  void SetHealth(float health) {
    player->hm->Health = health;
    game->Frame();
  }
  float Health() const { return player->hm->Health; }
  std::string Hint() const { return m->HintText->text; }
  bool Exists(const char* name) const { return game->Find(name) != nullptr; }

  PlayerController* player = nullptr;
  VELK_GameManager* m = nullptr;
  SoundRecorder* sounds = nullptr;
  RunData* run = nullptr;
};

// The kit is worth 25: 60 + 25 = 85, below full health, so no upper limit hides the amount.
TEST_F(Pickups, AFirstAidKitHealsByItsAmountAndIsUsedUp) {
  SetHealth(60.0f);
  player->isBleeding = true;
  Use(Make<HealthPack>(content::kFirstAidKitTemplate));
  EXPECT_FLOAT_EQ(Health(), 85.0f);
  EXPECT_EQ(Hint(), HealthPack::kHealedHint);
  EXPECT_FALSE(player->isBleeding) << "healing stops the bleeding";
  EXPECT_FALSE(Exists(content::kFirstAidKitTemplate));
  EXPECT_EQ(sounds->played, std::vector<std::string>{"HealthPack"});
  EXPECT_EQ(player->numberOfTimesUsedBottles, 0) << "a kit is not a bottle";
}

// The counterpart of the test above: at 100 the kit is refused, so it neither vanishes nor makes a
// sound.
TEST_F(Pickups, AKitAtFullHealthStaysWithTheFullHealthHint) {
  Use(Make<HealthPack>(content::kFirstAidKitTemplate));
  EXPECT_FLOAT_EQ(Health(), 100.0f);
  EXPECT_EQ(Hint(), HealthPack::kFullHealthHint);
  EXPECT_TRUE(Exists(content::kFirstAidKitTemplate));
  EXPECT_TRUE(sounds->played.empty());
}

// Full health refuses a kit but not a drugged bottle, which is used up, counted and takes effect
// while health stays at 100.
TEST_F(Pickups, ADruggedBottleAtFullHealthIsStillDrunk) {
  auto* bottle = Make<HealthPack>(content::kHealthBottleTemplate);
  // Set after Make() has run the bottle's first frame, so the effect chosen here replaces whatever
  // it started with.
  bottle->bottleEffect = BottleEffect::Drugged;
  Use(bottle);
  EXPECT_EQ(Hint(), HealthPack::kHealedHint);
  EXPECT_FALSE(Exists(content::kHealthBottleTemplate));
  EXPECT_EQ(player->numberOfTimesUsedBottles, 1);
  EXPECT_FLOAT_EQ(Health(), 100.0f);
  EXPECT_TRUE(player->isDrugged) << "the drug takes hold";
}

// The count rises even though nothing was cured. The bottle is not destroyed, so the same pointer
// can be used a second time, taking the count from 1 to 2.
TEST_F(Pickups, AnAntidoteWhileHealthyStaysYetCountsAsUsed) {
  auto* antidote = Make<HealthPack>(content::kAntidoteBottleTemplate);
  Use(antidote);
  EXPECT_EQ(Hint(), HealthPack::kNoIllnessHint);
  EXPECT_TRUE(Exists(content::kAntidoteBottleTemplate));
  EXPECT_EQ(player->numberOfTimesUsedBottles, 1);
  Use(antidote);
  EXPECT_EQ(player->numberOfTimesUsedBottles, 2);
}

// One bottle has to clear all three states together, and health stays at 70 where a healing bottle
// would have raised it.
TEST_F(Pickups, AnAntidoteCuresPoisonAndTheDrug) {
  player->isPoisoned = true;
  player->isDrugged = player->isFeelingSleepy = true;
  SetHealth(70.0f);
  Use(Make<HealthPack>(content::kAntidoteBottleTemplate));
  EXPECT_EQ(Hint(), HealthPack::kCuredHint);
  EXPECT_FALSE(player->isPoisoned);
  EXPECT_FALSE(player->isDrugged);
  EXPECT_FALSE(player->isFeelingSleepy);
  EXPECT_FLOAT_EQ(Health(), 70.0f) << "an antidote cures, it does not heal";
  EXPECT_FALSE(Exists(content::kAntidoteBottleTemplate));
}

// The effect is already there when the bottle has been made, before anyone drinks it. With `easy`
// off any effect but None is accepted; on easy it must be Drugged.
TEST_F(Pickups, ABottleMadeAfterThreeUsedIsTaintedAndOnEasyNeverPoison) {
  player->numberOfTimesUsedBottles = 3;
  for (bool easy : {false, true}) {
    run->easy = easy;
    // Many bottles are made for each setting, because a single one could satisfy the rule by
    // chance.
    for (int i = 0; i < 40; ++i) {
      auto* bottle = Make<HealthPack>(content::kHealthBottleTemplate);
      EXPECT_NE(bottle->bottleEffect, BottleEffect::None);
      if (easy) {
        EXPECT_EQ(bottle->bottleEffect, BottleEffect::Drugged);
      }
      // Destroyed without being used, so the count stays at 3 and every bottle is made under the
      // same condition.
      game->Destroy(bottle->gameObject());
    }
  }
}

TEST_F(Pickups, ShoesProtectTheFeetAndAreTakenAway) {
  Use(Make<Shoes>(content::kShoesTemplate));
  EXPECT_TRUE(player->hasShoes);
  EXPECT_EQ(Hint(), Shoes::kShoesHint);
  EXPECT_EQ(sounds->played, std::vector<std::string>{"ShoesOn"});
  EXPECT_FALSE(Exists(content::kShoesTemplate));
  // This small level has no such controller. The shoes report that once and still take effect.
  EXPECT_EQ(log.Count("no camera motion controller"), 1);
}

// Heal is added by hand, not made from a template. Its amount is set before the first frame: 50 +
// 30 = 80.
TEST_F(Pickups, TheKitsHealHealsAndIsUsedUpEvenWhenNothingWasMissing) {
  engine::GameObject* object = game->CreateGameObject("Heal");
  auto* heal = object->AddComponent<Heal>();
  heal->HealAmout = 30.0f;
  game->Frame();
  SetHealth(50.0f);
  Use(heal);
  EXPECT_FLOAT_EQ(Health(), 80.0f);
  // The second object takes the same name, so its own check below means something only because the
  // first is already gone.
  EXPECT_FALSE(Exists("Heal"));

  // The ceiling is 200, so a heal at 100 heals nothing and is still used up.
  auto* second = game->CreateGameObject("Heal")->AddComponent<Heal>();
  game->Frame();
  SetHealth(100.0f);
  Use(second);
  EXPECT_FLOAT_EQ(Health(), 100.0f);
  EXPECT_FALSE(Exists("Heal"));
}

// The message reaches the hint text unchanged, with no translation in between.
TEST_F(Pickups, AHintObjectShowsItsMessage) {
  auto* supporter = game->CreateGameObject("Note")->AddComponent<SupporterItem>();
  supporter->messageToShow = "楼梯上有碎玻璃。";
  game->Frame();
  Use(supporter);
  EXPECT_EQ(Hint(), "楼梯上有碎玻璃。");
}

}  // namespace
