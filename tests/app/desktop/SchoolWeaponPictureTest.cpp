// The pistol in the Security room, drawn in a window under a private Xvfb:
// five shots leave five holes in the lit wall, then the pistol is aimed at
// them with the ammo panel counting what is left. Set KURUNE_SCREENSHOT_DIR to
// keep the picture (docs/screenshots/weapon-aimed-marks.png came from there).
#include <gtest/gtest.h>

#include "../../content/SchoolOpening.h"
#include "../../engine/core/TempFolder.h"
#include "WindowedLevel.h"
#include "content/School.h"
#include "content/SchoolHandLights.h"
#include "content/SchoolWeapon.h"
#include "engine/core/Engine.h"
#include "game/VELK_GameManager.h"
#include "interaction/BulletHole.h"
#include "interaction/Inventory.h"
#include "interaction/WeaponController.h"
#include "kit/ItemSwitcher.h"
#include "engine/render/Light.h"
#include "player/camera/MouseLook.h"

namespace {

using apptest::MeanBrightness;
using apptest::Region;

/// The aim button, held or not.
class AimHand : public engine::InputSource {
 public:
  bool aiming = false;
  void Feed(engine::Input& input, int, double) override { input.SetKey(engine::KeyCode::Mouse1, aiming); }
};

class SchoolWeaponPicture : public apptest::WindowedLevel {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;

  void SetUp() override {
    OpenLevel(content::kSchoolScene, kWidth, kHeight);
    if (!engine_) return;
    engine_->SetInputSource(&hand_);
    Step(5);
    schooltest::SkipOpening(*engine_);
    player_ = engine_->Find("FPSPLAYER");
    ASSERT_NE(player_, nullptr);
    gun_ = engine_->FindObjectOfType<WeaponController>(true);
    ASSERT_NE(gun_, nullptr) << "the school has no weapon";
  }

  /// Stands the player in the Security room facing its north wall, the view turned by `yaw` and `pitch`.
  void FaceTheNorthWall(float yaw, float pitch) {
    player_->transform()->setPosition({44.0f, 5.02f, 4.5f});
    player_->transform()->setRotation(engine::Quat::Euler(0.0f, 180.0f, 0.0f));
    auto* look = player_->GetComponentInChildren<MouseLook>();
    ASSERT_NE(look, nullptr);
    look->playerOriginalRotation = player_->transform()->rotation();
    look->SetRotation({yaw, pitch});
    Step(2);
  }

  enginetest::TempFolder folder_;
  AimHand hand_;
  engine::GameObject* player_ = nullptr;
  WeaponController* gun_ = nullptr;
};

TEST_F(SchoolWeaponPicture, FiveHolesInTheSecurityRoomWallAndThePistolAimedAtThem) {
  // A work lamp between the player and the wall (the school's power is off), so that the holes show.
  engine::GameObject* lamp = engine_->CreateGameObject("WorkLamp");
  lamp->transform()->setPosition({44.0f, 6.6f, 2.2f});
  auto* light = lamp->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = {1.0f, 0.92f, 0.8f, 1.0f};
  light->intensity = 1.2f;
  light->range = 7.0f;
  auto* hud = engine_->FindObjectOfType<VELK_GameManager>();
  auto* inventory = dynamic_cast<Inventory*>(hud->inventoryScript.get());
  ASSERT_NE(inventory, nullptr);
  FaceTheNorthWall(0.0f, 8.0f);
  inventory->AddItem(content::school::kPistolItem, content::school::kPistolLoaded);
  inventory->AddItem(content::school::kCartridgeItem, content::school::kCartridgesInBox);
  engine_->FindObjectOfType<kit::ItemSwitcher>()->selectItem(content::kWeaponHand);
  Step(60);
  ASSERT_TRUE(gun_->selected);

  // A loose group: the view drifts a little between the shots.
  const float spots[5][2] = {{-3.0f, 9.0f}, {2.5f, 11.0f}, {0.5f, 6.5f}, {-1.5f, 12.5f}, {3.5f, 7.0f}};
  for (const auto& spot : spots) {
    FaceTheNorthWall(spot[0], spot[1]);
    gun_->FireSemi();
    Step(20);
  }
  ASSERT_EQ(engine_->FindObjectsOfType<BulletHole>().size(), 5u);
  FaceTheNorthWall(0.0f, 9.0f);
  hand_.aiming = true;
  Step(40);
  ASSERT_TRUE(gun_->aiming);
  const app::Picture aimed = Draw();
  ASSERT_TRUE(apptest::KeepPicture(folder_.path(), aimed, "weapon-aimed-marks.png"));
  EXPECT_EQ(hud->BulletsText->text, "3");
  EXPECT_EQ(hud->MagazinesText->text, "12");

  hand_.aiming = false;
  engine_->FindObjectOfType<kit::ItemSwitcher>()->DeselectItems();
  Step(60);
  const app::Picture away = Draw();
  const Region ammo{kWidth - 260, kHeight - 355, 220, 70};  // the ammo panel, right, above the buttons
  EXPECT_GT(MeanBrightness(aimed, ammo), MeanBrightness(away, ammo) + 5.0) << "the ammo panel does not show";
  const Region sights{kWidth / 2 - 60, kHeight / 2 + 20, 120, 160};  // below the middle, where the aimed pistol is
  EXPECT_GT(std::abs(MeanBrightness(aimed, sights) - MeanBrightness(away, sights)), 3.0) << "no pistol at the sights";
}

}  // namespace
