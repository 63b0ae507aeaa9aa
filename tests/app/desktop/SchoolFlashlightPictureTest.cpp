// The flashlight in the east hall with the lights out, drawn in a window under a private Xvfb:
// taken out, its beam lights a cone ahead and the battery gauge shows; put
// away, the hall is dark again. Set KURUNE_SCREENSHOT_DIR to keep the picture
// (docs/screenshots/school-hall-flashlight.png came from there).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../../content/SchoolOpening.h"
#include "../../engine/core/TempFolder.h"
#include "WindowedLevel.h"
#include "content/School.h"
#include "content/SchoolHandLights.h"
#include "engine/core/Engine.h"
#include "game/VELK_GameManager.h"
#include "interaction/FlashlightScript.h"
#include "interaction/Inventory.h"
#include "kit/ItemSwitcher.h"
#include "player/camera/MouseLook.h"
#include "level/Lamp.h"

namespace {

using apptest::MeanBrightness;
using apptest::Region;

constexpr int kFlashlightItem = 27;

class SchoolFlashlightPicture : public apptest::WindowedLevel {
 protected:
  static constexpr int kWidth = 1280, kHeight = 720;

  void SetUp() override {
    OpenLevel(content::kSchoolScene, kWidth, kHeight);
    if (!engine_) return;
    Step(5);
    schooltest::SkipOpening(*engine_);
    player_ = engine_->Find("FPSPLAYER");
    ASSERT_NE(player_, nullptr);
    switcher_ = engine_->FindObjectOfType<kit::ItemSwitcher>();
    ASSERT_NE(switcher_, nullptr) << "the school has no item switcher";
    flashlight_ = engine_->FindObjectOfType<FlashlightScript>();
    ASSERT_NE(flashlight_, nullptr) << "the school has no flashlight in the player's hands";
  }

  /// Stands the player at the east end of the east hall looking west along it.
  void StandInTheEastHall() {
    player_->transform()->setPosition({62.0f, 1.02f, 14.0f});
    player_->transform()->setRotation(engine::Quat::Euler(0.0f, -90.0f, 0.0f));
    auto* look = player_->GetComponentInChildren<MouseLook>();
    ASSERT_NE(look, nullptr);
    look->playerOriginalRotation = player_->transform()->rotation();
    look->SetRotation({0.0f, -12.0f});
    Step(10);
    // The hall's dim lamps out, so that the hall is dark but for what shows through doors.
    for (Lamp* lamp : engine_->FindObjectsOfType<Lamp>()) lamp->SwitchLamp(false);
    Step(2);
  }

  void Keep(const app::Picture& picture, const char* name) {
    ASSERT_TRUE(app::WritePng(folder_.path() / name, picture));
    if (const char* keep = std::getenv("KURUNE_SCREENSHOT_DIR"); keep && *keep) {
      std::filesystem::create_directories(keep);
      std::filesystem::copy_file(folder_.path() / name, std::filesystem::path(keep) / name,
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }

  enginetest::TempFolder folder_;
  engine::GameObject* player_ = nullptr;
  kit::ItemSwitcher* switcher_ = nullptr;
  FlashlightScript* flashlight_ = nullptr;
};

TEST_F(SchoolFlashlightPicture, TheBeamLightsTheDarkEastHallAheadAndLeavesTheCornersDark) {
  StandInTheEastHall();
  auto* hud = engine_->FindObjectOfType<VELK_GameManager>();
  ASSERT_NE(hud, nullptr);
  auto* inventory = dynamic_cast<Inventory*>(hud->inventoryScript.get());
  ASSERT_NE(inventory, nullptr);
  inventory->AddItem(kFlashlightItem, 1);
  switcher_->currentLightObject = content::kFlashlightHand;
  switcher_->selectItem(content::kFlashlightHand);
  Step(90);  // drawn, the beam on, the gauge faded in
  ASSERT_TRUE(flashlight_->isOn);
  const app::Picture lit = Draw();
  Keep(lit, "school-hall-flashlight.png");

  switcher_->DeselectItems();
  Step(90);
  ASSERT_FALSE(flashlight_->isSelected);
  const app::Picture dark = Draw();
  Keep(dark, "school-hall-dark.png");

  const Region centre{kWidth * 3 / 8, kHeight * 3 / 8, kWidth / 4, kHeight / 4};
  EXPECT_GE(MeanBrightness(lit, centre), 2.0 * MeanBrightness(dark, centre)) << "the beam does not light the middle";
  const int c = kHeight / 8;
  for (const Region corner : {Region{0, 0, c, c}, Region{kWidth - c, 0, c, c}, Region{kWidth - c, kHeight - c, c, c}}) {
    EXPECT_LT(MeanBrightness(lit, corner), MeanBrightness(dark, corner) + 12.0) << "the beam lights a corner";
  }
  const Region gauge{30, kHeight - 145, 64, 64};  // the battery gauge, above the health number
  EXPECT_GT(MeanBrightness(lit, gauge), MeanBrightness(dark, gauge) + 10.0) << "the battery gauge does not show";
}

}  // namespace
