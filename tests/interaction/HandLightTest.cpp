// The hand lights in a fixture level: charge bands, drain, the toggle key
// through the switcher, refills, the gauges' own fades, the lantern's steps and
// saved state, the candle's spending and giving back, the battery counter.
#include <gtest/gtest.h>

#include "HandLightRig.h"
#include "engine/ui/Resources.h"
#include "interaction/BatteryUI.h"
#include "interaction/InventorySlot.h"

namespace {

using interactiontest::HandLightLevel;
using namespace interactiontest;

// Base of the lantern and candle fixtures too, so each of their tests also starts with all three
// lights built, none in hand and nothing carried.
class HandLights : public HandLightLevel {
 protected:
  void SetUp() override {
    // The base comes first because BuildHands works on the game and rig that the base class holds.
    HandLightLevel::SetUp();
    BuildHands();
  }
  engine::Image* BatteryGauge() const { return m->BatteryRemaining->GetComponent<engine::Image>(); }
  engine::Image* OilGauge() const { return m->OilRemaining->GetComponent<engine::Image>(); }
  // A gauge without a picture gives a readable name, so a failed comparison prints it instead of
  // the test ending on a null pointer.
  std::string GaugeSprite(engine::Image* gauge) const { return gauge->sprite ? gauge->sprite->name : "<none>"; }
  /// The flashlight carried, chosen and drawn with the key.
  void DrawFlashlight() {
    // On return the draw clip's event has come and the beam is on, so the charge is already a
    // little below 100. Tests that need a certain charge set it afterwards.
    Carry(kFlashlightItem, 0);
    Tap("L");
    FinishClips(flashlight->AnimationComp);
  }
  /// A battery combined with the flashlight in the inventory.
  void CombineBattery() {
    // The flashlight has to be carried already, since its slot is looked up here. selectedID takes
    // a slot id, not an item id. Each call adds one battery, so one refused earlier is still there
    // beside the new one.
    inventory->AddItem(kBatteryItem, 1);
    inventory->selectedID = inventory->GetSlotId(kBatteryItem);
    inventory->CombineWith(inventory->GetItem(kFlashlightItem), inventory->GetSlotId(kFlashlightItem));
  }
};

// Each band is named after its upper end and includes it: 95.0 is still in the 95 band, while
// 95.01 belongs to 100. The lowest two part at 1 and not at 0, so 1.01 shows 5 and 1.0 shows the
// red picture.
TEST(BatteryBands, AreClosedAtTheTopAndRedAtOrBelowOnePercent) {
  struct Case {
    float charge;
    const char* sprite;
  };
  for (const Case& c : {Case{100.0f, "Battery_100"}, {95.01f, "Battery_100"}, {95.0f, "Battery_95"},
                        {50.5f, "Battery_55"}, {5.0f, "Battery_5"}, {1.01f, "Battery_5"}, {1.0f, "Battery_0_red"},
                        {0.0f, "Battery_0_red"}}) {
    EXPECT_EQ(BatterySpritesClass::SpriteName(BatteryBand(c.charge)), c.sprite) << c.charge;
  }
}

// The target is the upper end of the band over 100, not the charge itself: 50.5 lies in the 55
// band and steers to 0.55. The light stays off throughout, so picture and intensity follow the
// charge without the beam being on.
TEST_F(HandLights, EachBandShowsItsPictureAndSteersTheBeamToItsIntensity) {
  struct Case {
    float charge;
    const char* sprite;
    float target;
  };
  for (const Case& c : {Case{100.0f, "Battery_100", 1.0f}, {95.01f, "Battery_100", 1.0f}, {95.0f, "Battery_95", 0.95f},
                        {50.5f, "Battery_55", 0.55f}, {5.0f, "Battery_5", 0.05f}, {1.01f, "Battery_5", 0.05f},
                        {1.0f, "Battery_0_red", 0.0f}, {0.0f, "Battery_0_red", 0.0f}}) {
    flashlight->batteryPercentage = c.charge;  // off: nothing drains
    // The wait has to cover the longest way the beam travels, which is the first case, from dark
    // to 1. Later cases start from the intensity the case before them left.
    Seconds(8.0f);
    EXPECT_EQ(GaugeSprite(BatteryGauge()), std::string(BatterySpritesClass::kFolder) + c.sprite) << c.charge;
    EXPECT_NEAR(flashlight->LightObject->intensity, c.target, 0.01f) << c.charge;
    EXPECT_FLOAT_EQ(flashlight->batteryPercentage, c.charge);
  }
  // Relies on the last case having left the charge at 0.
  EXPECT_EQ(BatteryGauge()->color.r, flashlight->lowBatteryColour.r) << "the flat gauge is red";
}

// Both fades start at 1 but have different ways to go: a charge of 5 steers to 0.05, a way of
// 0.95, and 0.5 steers to 0, a way of 1. One frame covers a share of the way, so the first step is
// divided by 0.95 before it is doubled. A share of 0.01 would give 0.0095 and then 0.02.
TEST_F(HandLights, TheFlatBeamFadesTwiceAsFast) {
  flashlight->LightObject->intensity = 1.0f;
  flashlight->batteryPercentage = 5.0f;
  game->Frame();
  const float oneBand = 1.0f - flashlight->LightObject->intensity;
  flashlight->LightObject->intensity = 1.0f;
  flashlight->batteryPercentage = 0.5f;
  game->Frame();
  EXPECT_NEAR(1.0f - flashlight->LightObject->intensity, 2.0f * oneBand * (1.0f / 0.95f), 1e-4f);
}

TEST_F(HandLights, LeftOnFromFullTheBatteryReachesTheLastBandAfter297Seconds) {
  DrawFlashlight();
  ASSERT_TRUE(flashlight->isOn) << "the draw clip's event turns the beam on";
  EXPECT_TRUE(flashlight->LightObject->enabled());
  const float drawn = flashlight->batteryPercentage;
  // One percent lasts 3 s, so the 99 percent from 100 to 1 take 297 s. Drawing has already used
  // (100 - drawn) * 3 of them, which are taken off here. This wait stops at 296 s with about 1.33
  // percent left, and the next 1.2 s cross the limit.
  Seconds(296.0f - (100.0f - drawn) * 3.0f);
  EXPECT_GT(flashlight->batteryPercentage, 1.0f);
  Seconds(1.2f);
  EXPECT_LE(flashlight->batteryPercentage, 1.0f);
  EXPECT_EQ(GaugeSprite(BatteryGauge()), std::string(BatterySpritesClass::kFolder) + "Battery_0_red");
}

TEST_F(HandLights, AFlashlightThatIsOffDrainsNothing) {
  // Switched on, the light would lose 20 percent in this minute.
  Seconds(60.0f);
  EXPECT_FLOAT_EQ(flashlight->batteryPercentage, 100.0f);
  EXPECT_FALSE(flashlight->LightObject->enabled());
}

// Several rounds are needed because something left over from a put-away would show at the next
// draw. A currentItem of -1 means that nothing is in hand.
TEST_F(HandLights, TheKeyTakesTheLightOutAndPutsItAwayAgainAndAgain) {
  Carry(kFlashlightItem, 0);
  for (int round = 0; round < 3; ++round) {
    Tap("L");
    FinishClips(flashlight->AnimationComp);
    EXPECT_TRUE(flashlight->isSelected) << "round " << round;
    EXPECT_TRUE(flashlight->isOn) << "round " << round;
    EXPECT_TRUE(flashlight->Shown()) << "round " << round;
    EXPECT_EQ(switcher->currentItem, 0);
    Tap("L");
    FinishClips(flashlight->AnimationComp);
    EXPECT_FALSE(flashlight->isSelected) << "round " << round;
    EXPECT_FALSE(flashlight->Shown()) << "round " << round;
    EXPECT_EQ(switcher->currentItem, -1);
  }
}

TEST_F(HandLights, TheKeyDoesNothingWithoutTheItemOrWhenAnotherLightIsChosen) {
  // Chosen but not owned, so the missing item alone can hold the key back; the second half turns
  // this round.
  switcher->currentLightObject = 0;
  Tap("L");  // not carried
  EXPECT_EQ(switcher->currentItem, -1);
  Carry(kFlashlightItem, 1);  // carried, but the lantern is the chosen light
  Tap("L");
  EXPECT_EQ(switcher->currentItem, -1);
  EXPECT_FALSE(flashlight->isSelected);
}

TEST_F(HandLights, ARefillIsRefusedAboveCanReloadPercentAndAcceptedBelow) {
  DrawFlashlight();
  flashlight->batteryPercentage = 85.0f;
  CombineBattery();
  EXPECT_FALSE(flashlight->isReloading);
  EXPECT_EQ(inventory->GetItemAmount(kBatteryItem), 1) << "a refused battery stays";
  EXPECT_TRUE(m->Notifications.size() > 0);

  // The refused battery is still in the inventory, so this second call makes it two. The amount of
  // one below therefore means that exactly one was used.
  flashlight->batteryPercentage = 40.0f;
  CombineBattery();
  EXPECT_TRUE(flashlight->isReloading);
  EXPECT_EQ(inventory->GetItemAmount(kBatteryItem), 1) << "one battery spent";
  EXPECT_FALSE(flashlight->isOn) << "the beam goes off for the refill";
  FinishClips(flashlight->AnimationComp);
  EXPECT_FALSE(flashlight->isReloading);
  // The beam is on again and costs 1/180 percent a frame, so the margin of 0.05 allows for nine
  // frames of drain.
  EXPECT_NEAR(flashlight->batteryPercentage, flashlight->defaultLightPercentagle, 0.05f) << "and drains again since";
  EXPECT_TRUE(flashlight->isOn) << "the reload clip's event turns the beam back on";
}

TEST_F(HandLights, ARefusedBatteryShowsCannotReloadYet) {
  DrawFlashlight();
  // Tests the limit itself, where a comparison that let an equal charge through would accept the
  // battery.
  flashlight->batteryPercentage = 80.0f;  // not below canReloadPercent
  CombineBattery();
  game->Frame();
  ASSERT_FALSE(m->Notifications.empty());
  auto* note = m->Notifications.back()->GetComponent<ItemPickupNotification>();
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->ItemText->text, "CANNOT RELOAD YET!") << "notifications write Latin letters in capitals";
}

// A put-away asked for in the middle of a refill is neither lost nor allowed to cut the refill
// short. The key is held back entirely, while DeselectItems goes past the key and has to be
// remembered by the light.
TEST_F(HandLights, APutAwayDuringARefillIsCarriedOutWhenTheRefillEnds) {
  DrawFlashlight();
  flashlight->batteryPercentage = 30.0f;
  CombineBattery();
  game->Frame();
  Tap("L");  // refilling: the key waits
  EXPECT_EQ(switcher->currentItem, 0);
  switcher->DeselectItems();  // a put-away from elsewhere arrives during the refill
  EXPECT_TRUE(flashlight->Shown());
  // Two waits are needed because two clips run one after the other: the first covers the rest of
  // the reload, the second the hide clip that follows it.
  FinishClips(flashlight->AnimationComp);  // the refill ends, then the put-away starts
  FinishClips(flashlight->AnimationComp);
  // Compared without a margin: a single frame of drain after the refill would already leave about
  // 99.994.
  EXPECT_FLOAT_EQ(flashlight->batteryPercentage, 100.0f);
  EXPECT_FALSE(flashlight->isSelected);
  EXPECT_FALSE(flashlight->Shown());
  Tap("L");
  EXPECT_TRUE(flashlight->isSelected) << "and it comes out again with the key";
}

// fadeColor belongs to the class and is one value shared by its users, so a gauge that took its
// alpha from it would vanish along with the hint. The gauge has to keep its own fade.
TEST_F(HandLights, AFadingHintLeavesTheGaugeOfALightInHandShown) {
  DrawFlashlight();
  Seconds(1.0f);
  ASSERT_FLOAT_EQ(BatteryGauge()->color.a, 1.0f);
  m->ShowHint("门锁着。");
  Seconds(12.0f);  // the hint shows and fades out again
  EXPECT_FLOAT_EQ(UIFader::fadeColor.a, 0.0f);
  EXPECT_FLOAT_EQ(BatteryGauge()->color.a, 1.0f);
  Tap("L");
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(BatteryGauge()->color.a, 0.0f) << "put away, its gauge fades out";
}

// The waits add up to 2.2 s plus the few frames of the key presses, inside the hint's 3 s. Any
// loss of alpha seen here therefore comes from the light and not from the hint running out. Each
// 0.6 s also outlasts the half-second clip.
TEST_F(HandLights, DrawingAndPuttingAwayALightLeaveAShownHintAlone) {
  Carry(kFlashlightItem, 0);
  m->ShowHint("门锁着。");  // shown for 3 s
  Seconds(1.0f);
  ASSERT_FLOAT_EQ(UIFader::fadeColor.a, 1.0f);
  Tap("L");
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(UIFader::fadeColor.a, 1.0f) << "drawing the light faded the hint";
  Tap("L");
  Seconds(0.6f);
  EXPECT_FLOAT_EQ(UIFader::fadeColor.a, 1.0f) << "putting the light away faded the hint";
  EXPECT_FLOAT_EQ(m->HintText->color.a, 1.0f);
}

TEST_F(HandLights, TheFlashlightKeepsItsChargeInTheSavedGame) {
  flashlight->batteryPercentage = 42.5f;
  auto* save = flashlight->GetComponent<kit::SaveHelper>();
  const nlohmann::json saved = save->GatherValues();
  EXPECT_FLOAT_EQ(saved["batteryPercentage"].get<float>(), 42.5f);
  // Moved away from the saved value, so that the charge found later can have come from nowhere but
  // the load.
  flashlight->batteryPercentage = 100.0f;
  save->LoadValues(saved);
  switcher->SelectItemAfterLoad(0);
  game->Frame();
  // The loaded light is on from its first frame, which costs one frame of drain, 1/180 percent.
  // The gauge is at full alpha after the same frame, so neither waits for a draw clip or a fade.
  EXPECT_FLOAT_EQ(flashlight->batteryPercentage, 42.5f - 1.0f / 180.0f);
  EXPECT_TRUE(flashlight->isOn);
  EXPECT_TRUE(flashlight->Shown());
  EXPECT_FLOAT_EQ(BatteryGauge()->color.a, 1.0f);
  // Being in hand after a load does not need the item in this test, but the key does, so it is
  // added before the key is pressed.
  inventory->AddItem(kFlashlightItem, 1);
  switcher->currentLightObject = 0;
  Tap("L");  // its idle clip loops in hand, and the key still puts it away
  FinishClips(flashlight->AnimationComp);
  EXPECT_FALSE(flashlight->Shown());
}

// --- lantern ----------------------------------------------------------------

class Lantern : public HandLights {
 protected:
  // The extra second lets the light finish rising, so tests start from a steady intensity and may
  // overwrite it.
  void DrawLantern() {
    Carry(kLanternItem, 1);
    Tap("L");
    FinishClips(lantern->anim);
    Seconds(1.0f);
  }
  // Needs the lantern in the inventory, so DrawLantern has to come first; each call adds one more
  // oil.
  void CombineOil() {
    inventory->AddItem(kOilItem, 1);
    inventory->selectedID = inventory->GetSlotId(kOilItem);
    inventory->CombineWith(inventory->GetItem(kLanternItem), inventory->GetSlotId(kLanternItem));
  }
};

// Oil burns evenly while light and gauge move in steps of five. Between 100 and 95 nothing
// changes; at 95 the gauge becomes Oil_95 and reduceIntensity 0.95, and at 85 they are Oil_85 and
// 0.85.
TEST_F(Lantern, DimsOnlyAtEachFivePercentOfOilAndNamesTheGaugeAfterTheStep) {
  DrawLantern();
  ASSERT_TRUE(lantern->isSelected);
  EXPECT_FLOAT_EQ(lantern->LanternLight->intensity, 1.0f);
  EXPECT_EQ(lantern->currentSprite, "Oil_100");
  // The margin of 0.01 ends the inner loop just short of the step, where the old picture must
  // still show. The three frames of the next wait carry the oil across it, and the full second
  // after that lets the light catch up with its new target.
  for (int step = 95; step >= 85; step -= 5) {
    while (lantern->oilPercentage > static_cast<float>(step) + 0.01f) game->Frame();
    EXPECT_EQ(lantern->currentSprite, "Oil_" + std::to_string(step + 5)) << "no step before " << step;
    Seconds(0.05f);
    EXPECT_EQ(lantern->currentSprite, "Oil_" + std::to_string(step));
    EXPECT_NEAR(lantern->reduceIntensity, 1.0f - 0.05f * static_cast<float>((100 - step) / 5), 1e-4f);
    Seconds(1.0f);
    EXPECT_NEAR(lantern->LanternLight->intensity, lantern->reduceIntensity, 1e-4f);
  }
  EXPECT_EQ(GaugeSprite(OilGauge()), std::string(LanternItem::kOilSpriteFolder) + "Oil_85");
}

TEST_F(Lantern, AnEmptyLanternStopsDimmingAndNeverGoesBelowDark) {
  DrawLantern();
  lantern->oilPercentage = 0.5f;
  // reductionFactor is the oil level at which the next step falls. With 0 there and 0.05 of light
  // left, one step remains; a further one would take the intensity to -0.05.
  lantern->reductionFactor = 0.0f;
  lantern->reduceIntensity = 0.05f;
  Seconds(20.0f);
  EXPECT_FLOAT_EQ(lantern->oilPercentage, 0.0f);
  EXPECT_FLOAT_EQ(lantern->reduceIntensity, 0.0f);
  EXPECT_EQ(lantern->currentSprite, "Oil_0");
  EXPECT_GE(lantern->LanternLight->intensity, 0.0f);
}

TEST_F(Lantern, ARefillWaitsThenRaisesTheLightAndRestoresTheOil) {
  DrawLantern();
  lantern->oilPercentage = 90.0f;
  CombineOil();
  EXPECT_FALSE(lantern->isReloading) << "not below canReloadPercent";
  // The target and the light itself are both put at 0.4, so the light has no reason to move before
  // the refill does it. A change during the wait would then show clearly.
  lantern->oilPercentage = 41.0f;
  lantern->reductionFactor = 40.0f;
  lantern->reduceIntensity = lantern->LanternLight->intensity = 0.4f;
  CombineOil();
  ASSERT_TRUE(lantern->isReloading);
  Seconds(0.45f);
  EXPECT_NEAR(lantern->LanternLight->intensity, 0.4f, 1e-4f) << "the light waits timeWaitToReload";
  Seconds(0.2f);
  EXPECT_GT(lantern->LanternLight->intensity, 0.4f);
  // This brings the time since combining to 1.15 s, past the end of the reload clip. The next step
  // is then back at 95, as for a full lantern, and without that reset the light would not dim
  // again until 40.
  Seconds(0.5f);
  EXPECT_FALSE(lantern->isReloading);
  EXPECT_NEAR(lantern->oilPercentage, 100.0f, 0.5f) << "refilled, and burning again since";
  EXPECT_FLOAT_EQ(lantern->LanternLight->intensity, 1.0f);
  EXPECT_EQ(lantern->currentSprite, "Oil_100");
  EXPECT_FLOAT_EQ(lantern->reductionFactor, 95.0f);
}

// A charge between two steps takes the picture of the step above it: 57.3 gives Oil_60, and the
// next step falls at 55. Rounding to the nearest percent would name a picture outside the steps of
// five, so the file is looked up as well.
TEST_F(Lantern, SavedAt57PercentItLoadsWithAGaugeThatExistsItsLightKeptAndLitInHand) {
  DrawLantern();
  lantern->oilPercentage = 57.3f;
  lantern->reduceIntensity = 0.6f;
  auto* save = lantern->GetComponent<kit::SaveHelper>();
  const nlohmann::json saved = save->GatherValues();
  EXPECT_FLOAT_EQ(saved["lightIntensity"].get<float>(), 0.6f);

  switcher->DisableItems();
  lantern->oilPercentage = 100.0f;
  // The remembered intensities are set to full, so 0.6 can return only through the saved values.
  lantern->reduceIntensity = lantern->oldIntensity = 1.0f;
  save->LoadValues(saved);
  switcher->SelectItemAfterLoad(1);
  game->Frame();
  EXPECT_EQ(lantern->currentSprite, "Oil_60");
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets" /
                                      (std::string(LanternItem::kOilSpriteFolder) + lantern->currentSprite + ".png")));
  EXPECT_FLOAT_EQ(lantern->reductionFactor, 55.0f);
  EXPECT_FLOAT_EQ(lantern->reduceIntensity, 0.6f);
  EXPECT_FLOAT_EQ(lantern->LanternLight->intensity, 0.6f) << "lit at once";
  EXPECT_TRUE(lantern->Shown());
  EXPECT_TRUE(lantern->isSelected);
  Seconds(2.0f);
  EXPECT_FLOAT_EQ(lantern->LanternLight->intensity, 0.6f);
}

// Fading out lowers the light itself to 0 but must leave reduceIntensity at 0.7, since that is
// what the next draw rises to.
TEST_F(Lantern, PutAwayItFadesOutAndComesBackAtTheSameLight) {
  DrawLantern();
  lantern->reduceIntensity = lantern->LanternLight->intensity = 0.7f;
  Tap("L");
  FinishClips(lantern->anim);
  Seconds(1.0f);
  EXPECT_FALSE(lantern->Shown());
  EXPECT_FLOAT_EQ(lantern->LanternLight->intensity, 0.0f);
  Tap("L");
  FinishClips(lantern->anim);
  Seconds(1.0f);
  EXPECT_TRUE(lantern->isSelected);
  EXPECT_FLOAT_EQ(lantern->LanternLight->intensity, 0.7f);
}

// --- candle -----------------------------------------------------------------

class Candle : public HandLights {
 protected:
  // Goes straight to the switcher, without Carry, so that a test can see lighting the candle set
  // the chosen light by itself.
  void LightCandle() {
    switcher->selectItem(2);
    FinishClips(candle->CandleAnimation);
  }
};

// The count goes from 2 to 1 on lighting and back to 2 on blowing out. The last lighting shows
// that a blown-out candle leaves nothing behind that stops the switcher.
TEST_F(Candle, LightingOneSpendsItAndBlowingItOutGivesItBack) {
  inventory->AddItem(kCandleItem, 2);
  LightCandle();
  EXPECT_EQ(inventory->GetItemAmount(kCandleItem), 1);
  EXPECT_EQ(switcher->currentLightObject, 2);
  EXPECT_TRUE(candle->CandleFlame->activeSelf());
  hands.Down("L");
  game->Frame();
  hands.Up("L");
  FinishClips(candle->CandleAnimation);
  game->Frame();
  EXPECT_FALSE(candle->CandleFlame->activeSelf());
  EXPECT_FALSE(candle->CandleGO->activeSelf());
  EXPECT_EQ(inventory->GetItemAmount(kCandleItem), 2) << "given back, never one more";
  EXPECT_EQ(switcher->currentItem, -1);
  LightCandle();
  EXPECT_TRUE(candle->CandleGO->activeSelf()) << "the switcher takes it out again";
}

// What comes back depends on whether this candle was spent, not on its having burnt. The first one
// cost nothing and returns nothing; the loaded one counts as paid for and returns although the
// inventory is empty.
TEST_F(Candle, OnlyASpentCandleComesBack) {
  LightCandle();  // none in the inventory: nothing was spent
  switcher->DeselectItems();
  FinishClips(candle->CandleAnimation);
  EXPECT_FALSE(candle->CandleGO->activeSelf());
  EXPECT_FALSE(inventory->CheckItemIDInventory(kCandleItem)) << "blowing out never makes a candle";

  switcher->SelectItemAfterLoad(2);  // a saved game's lit candle was spent when it was lit
  game->RunFrames(2);
  switcher->DeselectItems();
  FinishClips(candle->CandleAnimation);
  EXPECT_EQ(inventory->GetItemAmount(kCandleItem), 1);
}

TEST_F(Candle, BlownOutWithAFullInventoryItIsLost) {
  // Five items and the candle fill the six slots. Lighting the candle frees its slot, and item 5
  // takes it before the candle can return.
  for (int item : {0, 1, 2, 3, 4}) inventory->AddItem(item, 1);
  inventory->AddItem(kCandleItem, 1);
  ASSERT_FALSE(inventory->CheckInventorySpace());
  LightCandle();
  EXPECT_FALSE(inventory->CheckItemIDInventory(kCandleItem));
  inventory->AddItem(5, 1);  // the freed slot fills up
  switcher->DeselectItems();
  FinishClips(candle->CandleAnimation);
  EXPECT_FALSE(inventory->CheckItemIDInventory(kCandleItem));
  EXPECT_FALSE(candle->CandleGO->activeSelf());
}

TEST_F(Candle, ItBurnsDownGoesOutAndIsPutAway) {
  inventory->AddItem(kCandleItem, 1);
  LightCandle();
  // 0.3 of the length is left after ln(0.3) / ln(1 - 0.05 / 60) frames, about 24 s.
  Seconds(23.0f);
  // After 23 s about 0.317 of the length is left, just above minScale; after 25 s it would be
  // about 0.286. The flame has to go out between these two checks.
  EXPECT_TRUE(candle->CandleFlame->activeSelf());
  Seconds(2.0f);
  EXPECT_FALSE(candle->CandleFlame->activeSelf());
  EXPECT_LT(candle->CandleScale(), 0.3f);
  // The flame goes out first and the candle leaves the hand afterwards, so the put-away is given
  // time of its own.
  Seconds(2.0f);
  EXPECT_FALSE(candle->CandleGO->activeSelf());
  EXPECT_FALSE(candle->isSelected);
  EXPECT_EQ(switcher->currentItem, -1);
  EXPECT_FALSE(inventory->CheckItemIDInventory(kCandleItem)) << "a burnt-down candle is gone";
}

// --- battery counter --------------------------------------------------------

TEST_F(HandLights, TheBatteryCounterCountsPutsInAndRefusesWhenFull) {
  auto* counter = flashlight->gameObject()->AddComponent<BatteryUI>();
  // The counter settles its state in its frame, so each change to Batteries is followed by one
  // before canPickup or the cut to the maximum is read.
  game->Frame();
  counter->AddBattery(1);
  game->Frame();
  EXPECT_EQ(counter->Batteries, 1);
  EXPECT_TRUE(counter->canPickup);
  counter->Batteries = 5;
  game->Frame();
  EXPECT_FALSE(counter->canPickup);
  counter->AddBattery(1);
  EXPECT_EQ(counter->Batteries, 5);
  // A count set above the maximum from outside is brought back to 5 in the next frame, whereas
  // AddBattery at 5 adds nothing at all.
  counter->Batteries = 9;
  game->Frame();
  EXPECT_EQ(counter->Batteries, 5);

  DrawFlashlight();
  // The counter has its own limit of 90, apart from the flashlight's canReloadPercent of 80: 95
  // keeps the battery, 50 uses one and fills the light.
  flashlight->batteryPercentage = 95.0f;
  Tap("B");
  EXPECT_EQ(counter->Batteries, 5) << "not below 90: kept";
  flashlight->batteryPercentage = 50.0f;
  Tap("B");
  EXPECT_EQ(counter->Batteries, 4);
  EXPECT_NEAR(flashlight->batteryPercentage, 100.0f, 0.1f);

  std::vector<std::string> texts;
  // The texts are gathered and searched because other messages have come in between, so neither
  // has a fixed place in the list.
  for (const auto& note : m->Notifications) texts.push_back(note->GetComponent<ItemPickupNotification>()->ItemText->text);
  EXPECT_NE(std::find(texts.begin(), texts.end(), std::string(ItemPickupNotification::kPickedUp) + "BATTERY +1"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "YOU HAVE MAX BATTERIES"), texts.end());
}

}  // namespace
