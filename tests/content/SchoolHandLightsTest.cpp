// The hand lights and pickups in the real school, headless, played through the
// player's input: from the chair the player takes the flashlight, draws it with
// L, lets it drain, refills it with a battery, puts it away and takes it out;
// a first-aid kit heals; the shoes go on; the summary line names the light.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "SchoolLevel.h"
#include "content/PlaySummary.h"
#include "content/SchoolHandLights.h"
#include "engine/render/Camera.h"
#include "game/ItemPickupNotification.h"
#include "interaction/FlashlightScript.h"
#include "interaction/HealthPack.h"
#include "interaction/InteractManager.h"
#include "interaction/Inventory.h"
#include "interaction/ShoesSpawnPoints.h"
#include "kit/ItemSwitcher.h"
#include "player/body/HealthManager.h"
#include "player/camera/MouseLook.h"
#include "player/body/PlayerController.h"

using engine::Vector3;

namespace {

// Plays the flashlight from pickup to refill by feeding key taps and frames to the loaded level,
// then reading the result back from the switcher, the flashlight, the inventory and the game
// manager. The first test is one chain: drawing, draining, refilling and switching each start from
// the state the stage before left behind, so its steps cannot be reordered. The kit and shoes
// tests skip the aiming ray and send "UseObject" straight to the object. The last test counts what
// the level was built with.
constexpr int kBatteryItem = 24, kFlashlightItem = 27;

class SchoolHandLights : public contenttest::SchoolLevel {
 protected:
  // The base SetUp has to run first, since it provides the game and manager searched here. A fatal
  // assertion in SetUp keeps the test body from running, so the tests use these pointers without
  // checking them again.
  void SetUp() override {
    SchoolLevel::SetUp();
    ray = game->FindObjectOfType<InteractManager>();
    switcher = game->FindObjectOfType<kit::ItemSwitcher>();
    flashlight = game->FindObjectOfType<FlashlightScript>();
    // The manager's link is cast down to Inventory; a component of another type gives null, which
    // the assertion below catches.
    inventory = dynamic_cast<Inventory*>(m->inventoryScript.get());
    ASSERT_NE(ray, nullptr);
    ASSERT_NE(switcher, nullptr) << "the school has no item switcher";
    ASSERT_NE(flashlight, nullptr) << "the school has no flashlight hand object";
    ASSERT_NE(inventory, nullptr);
  }

  /// Turns the view from where the player stands onto `target`.
  void LookAt(const Vector3& target) {
    // Yaw is measured from +z towards +x, so a target due +x of the eye gives atan2(1, 0) = 90
    // degrees. Pitch compares the height difference with the flat distance: one unit down at one
    // unit away gives -45.
    const Vector3 eye = engine::Camera::main(*game)->transform()->position();
    const Vector3 flat{target.x - eye.x, 0.0f, target.z - eye.z};
    player->transform()->setRotation(engine::Quat::Euler(0.0f, glm::degrees(std::atan2(flat.x, flat.z)), 0.0f));
    auto* look = player->GetComponentInChildren<MouseLook>();
    // The look's base rotation is moved to the body's new facing, so the zero yaw passed next adds
    // no turn of its own.
    look->playerOriginalRotation = player->transform()->rotation();
    look->SetRotation({0.0f, glm::degrees(std::atan2(target.y - eye.y, engine::Vec3::Magnitude(flat)))});
    game->RunFrames(3);
  }
  // Converts to whole frames at 60 a second, 170 s being 10200. Rounding keeps a product that
  // lands just under a whole number from losing a frame.
  void RunSeconds(float seconds) { game->RunFrames(static_cast<int>(std::lround(seconds * 60.0f))); }
  std::string LastNotification() const {
    if (m->Notifications.empty() || !m->Notifications.back()) return "<none>";
    return m->Notifications.back()->GetComponent<ItemPickupNotification>()->ItemText->text;
  }
  std::string GaugeSprite() const {
    auto* image = m->BatteryRemaining ? m->BatteryRemaining->GetComponent<engine::Image>() : nullptr;
    return image && image->sprite ? image->sprite->name : "<none>";
  }
  // The same key draws and puts away, so the result depends on what is in hand before; the second
  // of frames lets the switch finish before the flags are read.
  void DrawOrPutAway() {
    Tap("L");
    RunSeconds(1.0f);
  }

  InteractManager* ray = nullptr;
  kit::ItemSwitcher* switcher = nullptr;
  FlashlightScript* flashlight = nullptr;
  Inventory* inventory = nullptr;
};

TEST_F(SchoolHandLights, FromTheChairThePlayerTakesTheFlashlightAndLivesByIt) {
  // 1. from the chair, the flashlight on the table beside it
  engine::GameObject* drop = game->Find("FlashlightDrop");
  ASSERT_NE(drop, nullptr) << "no flashlight lies in the school";
  LookAt(drop->transform()->position());
  // The player has been turned but not moved, so this also proves that the ray reaches the table
  // from the chair.
  ASSERT_EQ(ray->RaycastObject.get(), drop) << "the flashlight is not within reach of the chair";
  Tap(InteractManager::kInteractButton);
  EXPECT_TRUE(inventory->CheckItemIDInventory(kFlashlightItem));
  EXPECT_EQ(LastNotification(), std::string(ItemPickupNotification::kPickedUp) + "手电筒");
  EXPECT_EQ(switcher->currentLightObject, content::kFlashlightHand);

  // 2. L draws it and the beam is on
  DrawOrPutAway();
  ASSERT_TRUE(flashlight->isSelected);
  ASSERT_TRUE(flashlight->isOn);
  EXPECT_TRUE(flashlight->LightObject->isActiveAndEnabled());
  // About a second of light at a third of a point a second leaves roughly 99.7, hence the match on
  // "99." and not on 100.
  EXPECT_NE(content::PlaySummary(*game).find("flashlight in hand, 99."), std::string::npos) << content::PlaySummary(*game);

  // 3. 170 s of light
  const float before = flashlight->batteryPercentage;
  RunSeconds(170.0f);
  // The drain is one point every three seconds: 170 / 3 is about 56.7 points, which leaves about
  // 43 of the 99.7.
  EXPECT_NEAR(flashlight->batteryPercentage, before - 170.0f / 3.0f, 0.05f);
  EXPECT_NEAR(flashlight->batteryPercentage, 43.3f, 0.5f);
  // At about 43 the gauge shows its 45 picture, so the sprite stands for a band of charge, not the
  // exact figure.
  EXPECT_EQ(GaugeSprite(), "Icons/BatteryRemaining/Battery_45");

  // 4. a battery combined with it refills it
  inventory->AddItem(kBatteryItem, 1);
  // Despite its name, selectedID takes a slot number here. It must be set before CombineWith,
  // which is handed only the flashlight and its slot.
  inventory->selectedID = inventory->GetSlotId(kBatteryItem);
  inventory->CombineWith(inventory->GetItem(kFlashlightItem), inventory->GetSlotId(kFlashlightItem));
  EXPECT_TRUE(flashlight->isReloading);
  RunSeconds(2.0f);
  EXPECT_FALSE(flashlight->isReloading);
  // The tolerance of one point leaves room for the light draining again once the refill is done.
  EXPECT_NEAR(flashlight->batteryPercentage, 100.0f, 1.0f);
  EXPECT_TRUE(flashlight->isOn);
  EXPECT_FALSE(inventory->CheckItemIDInventory(kBatteryItem));

  // 5. away and out, twice
  for (int round = 0; round < 2; ++round) {
    DrawOrPutAway();
    EXPECT_FALSE(flashlight->isSelected) << "round " << round;
    EXPECT_EQ(content::HandLightSummary(*game), "no light in hand");
    DrawOrPutAway();
    EXPECT_TRUE(flashlight->isSelected) << "round " << round;
    EXPECT_TRUE(flashlight->isOn) << "round " << round;
  }
}

TEST_F(SchoolHandLights, AFirstAidKitFromItsTemplateHealsAndAtFullHealthStays) {
  auto* health = player->GetComponent<HealthManager>();
  health->Health = 60.0f;
  game->Frame();
  const Vector3 at = player->transform()->position() + player->transform()->forward() * 1.0f;
  engine::GameObject* kit = game->Instantiate(game->prefabs().Find(content::kFirstAidKitTemplate), at);
  ASSERT_NE(kit, nullptr) << "the school has no first-aid kit template";
  game->Frame();
  game->SendMessage(kit, "UseObject");
  game->Frame();
  EXPECT_FLOAT_EQ(health->Health, 85.0f);
  EXPECT_EQ(m->HintText->text, "你被治愈了 25 点生命值。");

  // At full health the second kit must take the other branch, told apart by its hint.
  health->Health = 100.0f;
  engine::GameObject* second = game->Instantiate(game->prefabs().Find(content::kFirstAidKitTemplate), at);
  game->Frame();
  game->SendMessage(second, "UseObject");
  game->Frame();
  EXPECT_EQ(m->HintText->text, "您已经完全健康了.");
  EXPECT_NE(game->Find(content::kFirstAidKitTemplate), nullptr) << "the kit stays";
}

TEST_F(SchoolHandLights, TheShoesInTheSchoolGoOn) {
  engine::GameObject* shoes = game->Find(content::kShoesTemplate);
  ASSERT_NE(shoes, nullptr) << "the school has no shoes";
  game->SendMessage(shoes, "UseObject");
  game->Frame();
  EXPECT_TRUE(player->GetComponent<PlayerController>()->hasShoes);
  // Null means that the used pair is gone and that no second object of that name can be found.
  EXPECT_EQ(game->Find(content::kShoesTemplate), nullptr);
}

TEST_F(SchoolHandLights, TheSchoolHasItsLightsPartsAndTheShoesPlaces) {
  int batteries = 0, oils = 0, candles = 0, lanterns = 0, groups = 0;
  for (engine::Transform* place : game->Find("Places")->transform()->children()) {
    const std::string& name = place->gameObject()->name();
    // Each comparison adds 1 or 0, and the name must match exactly. The loop sees only direct
    // children of "Places", so a drop parented deeper would not be counted.
    batteries += name == "BatteryDrop";
    oils += name == "OilDrop";
    candles += name == "CandleDrop";
    lanterns += name == "LanternDrop";
  }
  for (const ShoesSpawnPoints* points : game->FindObjectsOfType<ShoesSpawnPoints>()) {
    ++groups;
    EXPECT_GE(points->points.size(), 9u) << points->name();
  }
  EXPECT_EQ(batteries, 3);
  EXPECT_EQ(oils, 2);
  EXPECT_EQ(candles, 3);
  EXPECT_EQ(lanterns, 1);
  EXPECT_EQ(groups, 2);
  EXPECT_EQ(switcher->ItemList.size(), 4u);
  EXPECT_FALSE(log.Contains("has no receiver")) << "every clip event has its light";
}

}  // namespace
