// Pictures of her courting and her hiding in the real school, drawn in a
// window under a private Xvfb: in her calm temper she holds out the health
// bottle to a hurt player in the hall "E1", whose interaction ray finds it in
// her hand, and the player drinks it; after her power cut she crouches
// in the storage room's locker, which the player has opened. Pictures go to
// the test's temporary folder; set KURUNE_SCREENSHOT_DIR to keep them
// (docs/screenshots/courting-gift.png and power-cut-locker.png came from there).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "../../content/AimAt.h"
#include "../../content/SchoolOpening.h"
#include "../../engine/core/TempFolder.h"
#include "SchoolPictureLevel.h"
#include "app/desktop/Screenshot.h"
#include "content/School.h"
#include "engine/nav/NavMeshAgent.h"
#include "interaction/DynamicObject.h"
#include "interaction/HealthPack.h"
#include "interaction/InteractManager.h"
#include "level/ElectricPuzzle.h"
#include "level/Electricity.h"
#include "player/body/HealthManager.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereMoodController.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"

namespace {

using engine::Vector3;

class HidingPictures : public apptest::SchoolPictureLevel {
 protected:
  void SetUp() override {
    if (!OpenSchoolWithHerHeld()) return;
    her_->mood->kuruneState = KuruneState::Yandere;
    her_->mood->timeSinceTurnedYandere = 300.0f;
    Step(10);
  }
  AIRoom* Room(const std::string& name) const {
    for (AIRoom* room : engine_->FindObjectsOfType<AIRoom>())
      if (room->roomName == name) return room;
    return nullptr;
  }
};

TEST_F(HidingPictures, CalmSheHoldsOutTheHealthBottleToAHurtPlayer) {
  const Vector3 playerFeet{52.0f, 0.0f, 14.0f}, herFeet{50.2f, 0.0f, 14.0f};
  her_->GetComponent<engine::NavMeshAgent>()->Warp(herFeet);
  her_->transform()->LookAt({playerFeet.x, 0.0f, playerFeet.z});
  ASSERT_TRUE(contenttest::AimAt(*engine_, *player_->gameObject(), playerFeet, {herFeet.x, 1.1f, herFeet.z}));
  player_->hm->Health = 60.0f;
  her_->GiveGiftToSenpai();
  her_->isActive = true;
  for (int frame = 0; frame < 120 && !her_->harass.spawnedGift; ++frame) Step(1);
  ASSERT_TRUE(her_->harass.spawnedGift) << "she never held out the bottle; she is in "
                                        << AIStateName(her_->aI->currentState);
  Step(40);
  ASSERT_EQ(her_->aI->currentState, AIState::GiveSenpaiGift) << "she still offers it";
  ASSERT_TRUE(her_->harass.spawnedGift);
  Keep(Draw(), "courting-gift.png");
  // The interaction ray finds the bottle in her hand, and the player drinks it.
  engine::GameObject* gift = her_->harass.spawnedGift.get();
  ASSERT_TRUE(contenttest::AimAt(*engine_, *player_->gameObject(), playerFeet, gift->transform()->position()));
  Step(2);
  auto* ray = engine_->FindObjectOfType<InteractManager>();
  ASSERT_TRUE(ray && ray->RaycastObject);
  EXPECT_EQ(ray->RaycastObject.get(), gift);
  ASSERT_NE(gift->GetComponent<HealthPack>(), nullptr);
  engine_->SendMessage(gift, "UseObject");
  Step(2);
  EXPECT_FALSE(her_->harass.spawnedGift) << "taken, the bottle is gone";
  EXPECT_GT(player_->GetHealth(), 60.0f);
}

TEST_F(HidingPictures, AfterThePowerCutSheCrouchesInTheStorageLocker) {
  AIRoom* storage = Room("Storage");
  ASSERT_TRUE(storage && !storage->lockers.empty());
  her_->harass.hideRoom = storage;
  her_->HideInsideLockerCurrentRoom();
  ASSERT_EQ(her_->aI->currentState, AIState::HideInsideLocker);
  AIInteractibleObject* locker = her_->harass.currentLockerForHide.get();
  ASSERT_NE(locker, nullptr);
  her_->GetComponent<engine::NavMeshAgent>()->Warp(locker->pointsOfInteraction[2]->transform()->position());
  her_->isActive = true;
  Step(90);  // she settles into her crouch
  her_->isActive = false;
  // The power back on (the puzzle solved), so that the open locker shows; the player opens it.
  auto* power = engine_->FindObjectOfType<Electricity>();
  ASSERT_TRUE(power && power->electricPuzzle);
  power->electricPuzzle->puzzleSolved = true;
  power->SwitcherUp();
  const Vector3 front = locker->pointsOfInteraction[0]->transform()->position();
  const Vector3 inside = locker->pointsOfInteraction[2]->transform()->position();
  ASSERT_TRUE(contenttest::AimAt(*engine_, *player_->gameObject(), front + (front - inside) * 1.5f,
                                 inside + Vector3{0.0f, 0.9f, 0.0f}));
  locker->dynamicObj->UseObject(false);
  Step(90);
  EXPECT_TRUE(locker->dynamicObj->isOpened);
  EXPECT_TRUE(her_->anim->GetBool(YandereController::Param::CrouchingHide));
  Keep(Draw(), "power-cut-locker.png");
}

}  // namespace
