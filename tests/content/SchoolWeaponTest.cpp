// The pistol in the real school, headless, through the player's input: taken
// from the Security room's floor with its cartridges, five shots into the wall
// leave five marks while the ammo panel counts down, a reload fills it from the
// box, the view's kick settles, and a shot at Kurune bleeds and is shrugged off.
#include <gtest/gtest.h>

#include <string>

#include "SchoolLevel.h"
#include "content/SchoolHandLights.h"
#include "content/SchoolWeapon.h"
#include "engine/core/Transform.h"
#include "interaction/BulletHole.h"
#include "interaction/InteractManager.h"
#include "interaction/Inventory.h"
#include "interaction/WeaponController.h"
#include "kit/ItemSwitcher.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/NPCBodyPart.h"
#include "yandere/ai/YandereController.h"

using engine::Vector3;

namespace {

using content::school::kCartridgeItem;
using content::school::kPistolItem;

class SchoolWeapon : public contenttest::SchoolLevel {
 protected:
  void SetUp() override {
    SchoolLevel::SetUp();
    ray = game->FindObjectOfType<InteractManager>();
    switcher = game->FindObjectOfType<kit::ItemSwitcher>();
    gun = game->FindObjectOfType<WeaponController>(true);
    inventory = dynamic_cast<Inventory*>(m->inventoryScript.get());
    ASSERT_TRUE(ray && switcher && inventory);
    ASSERT_NE(gun, nullptr) << "the school has no weapon";
  }

  void RunSeconds(float seconds) { game->RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
  /// Walks up to the pickup `name` in the Security room and takes it.
  void TakeFromTheFloor(const std::string& name) {
    engine::GameObject* drop = game->Find(name);
    ASSERT_NE(drop, nullptr) << "no " << name << " lies in the school";
    const Vector3 at = drop->transform()->position();
    AimFrom({at.x, 4.0f, at.z + 1.2f}, at);
    ASSERT_EQ(ray->RaycastObject.get(), drop) << name << " is not under the crosshair";
    Tap(InteractManager::kInteractButton);
    RunSeconds(0.6f);
  }
  int Marks(const std::string& name) const {
    int count = 0;
    for (const BulletHole* mark : game->FindObjectsOfType<BulletHole>()) count += mark->gameObject()->name() == name;
    return count;
  }

  InteractManager* ray = nullptr;
  kit::ItemSwitcher* switcher = nullptr;
  WeaponController* gun = nullptr;
  Inventory* inventory = nullptr;
};

TEST_F(SchoolWeapon, ThePistolFromTheSecurityRoomShootsMarksCountsOnTheHudAndReloads) {
  // 1. the pistol: into the inventory with its magazine, and straight into the hand
  TakeFromTheFloor(content::school::kPistolTemplate);
  EXPECT_EQ(inventory->GetItemAmount(kPistolItem), content::school::kPistolLoaded);
  EXPECT_EQ(switcher->currentItem, content::kWeaponHand);
  ASSERT_TRUE(gun->selected) << "drawn";
  ASSERT_TRUE(m->AmmoUI->activeSelf());
  EXPECT_EQ(m->BulletsText->text, "8");
  EXPECT_EQ(m->MagazinesText->text, "0");

  // 2. the box of cartridges beside it
  TakeFromTheFloor(content::school::kCartridgesTemplate);
  EXPECT_EQ(m->MagazinesText->text, std::to_string(content::school::kCartridgesInBox));

  // 3. five shots into the north wall
  AimFrom({44.0f, 4.0f, 4.0f}, {44.0f, 5.6f, 0.0f});
  const int before = Marks("BulletHole");
  for (int shot = 0; shot < 5; ++shot) {
    Tap("Mouse0");
    RunSeconds(0.3f);
  }
  EXPECT_EQ(Marks("BulletHole") - before, 5);
  for (const BulletHole* mark : game->FindObjectsOfType<BulletHole>()) {
    EXPECT_NE(mark->transform()->parent(), nullptr) << "a mark hangs on what it hit";
    EXPECT_LT(mark->transform()->position().z, 0.3f) << "on the wall";
    // As large as it was made, whatever the scale of the wall it hangs on.
    const engine::Transform* decal = mark->transform()->GetChild(0);
    for (const Vector3 side : {Vector3(0.5f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.5f)}) {
      const float extent = engine::Vec3::Magnitude(decal->TransformPoint(side) - decal->TransformPoint(-side));
      EXPECT_GE(extent, 0.5f * 0.05f - 1e-3f);
      EXPECT_LE(extent, 0.05f + 1e-3f);
    }
  }
  EXPECT_EQ(m->BulletsText->text, "3");
  EXPECT_EQ(m->MagazinesText->text, "12");

  // 4. the kick turns the view up and settles again
  auto* body = player->GetComponent<PlayerController>();
  RunSeconds(3.0f);
  EXPECT_LT(engine::Quat::Angle(body->fallEffect->localRotation, engine::Quat::identity), 0.2f);

  // 5. a reload takes nine from the box
  Tap("R");
  RunSeconds(2.0f);
  EXPECT_EQ(m->BulletsText->text, "12");
  EXPECT_EQ(m->MagazinesText->text, "3");
  EXPECT_EQ(inventory->GetItemAmount(kPistolItem), 12);
  EXPECT_EQ(inventory->GetItemAmount(kCartridgeItem), 3);
  EXPECT_FALSE(log.Contains("has no receiver")) << "every clip event has its receiver";
}

TEST_F(SchoolWeapon, AShotAtKuruneBleedsAndHerBodyShrugsTheDamageOff) {
  auto* her = game->FindObjectOfType<YandereController>();
  ASSERT_NE(her->GetComponent<NPCBodyPart>(), nullptr) << "her collider is a body part";
  EXPECT_EQ(her->gameObject()->tag(), content::school::kFleshTag);
  inventory->AddItem(kPistolItem, 4);
  switcher->selectItem(content::kWeaponHand);
  RunSeconds(0.8f);
  ASSERT_TRUE(gun->selected);
  const Vector3 feet = player->transform()->position() - Vector3(0.0f, 1.02f, 0.0f);
  her->transform()->setPosition(feet + player->transform()->forward() * 3.0f);
  AimFrom(feet, her->transform()->position() + Vector3(0.0f, 1.2f, 0.0f));
  her->transform()->setPosition(feet + player->transform()->forward() * 3.0f);
  Tap("Mouse0");
  EXPECT_EQ(Marks("BloodHit"), 1);
  EXPECT_EQ(gun->bulletsRemaining, 3);
  EXPECT_FALSE(log.Contains("ApplyDamage")) << "no complaint about the damage message";
}

}  // namespace
