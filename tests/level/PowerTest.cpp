/*
 * Pulls the main power up and down through Electricity and checks what follows for light switches,
 * lamps, clips, the main indicator lamp and the yandere. The tests use the Mechanisms fixture
 * directly: most call BuildPower, which leaves the power off, and then SwitcherUp before anything
 * that needs live switches. Each light switch owns two fittings in creation order, so fittings 0
 * and 1 belong to switch 0 and fittings 2 and 3 to switch 1. The last test saves and loads a
 * switch's state without using it.
 */
#include "MechanismRig.h"
#include "kit/SaveHelper.h"

using namespace leveltest;

namespace {

TEST_F(Mechanisms, ThePowerStartsOffWithEverySwitchDarkAndHintedAtTheStorageRoom) {
  BuildPower();
  EXPECT_FALSE(power->isPoweredOn);
  EXPECT_TRUE(power->IsPowerOff());
  // BuildPower never fills this list, so a size of two shows that Electricity found the switches
  // itself. The loop below goes over the fixture's own list instead.
  ASSERT_EQ(power->lightSwitch.size(), 2u);
  for (LightSwitch* each : lightSwitches) {
    EXPECT_FALSE(each->isOn);
    EXPECT_EQ(each->ElectricityOffHint, "你需要恢复储藏室的电源。");
  }
  for (const Fitting& fitting : fittings) {
    EXPECT_FALSE(fitting.light->enabled());
    EXPECT_EQ(fitting.Glow(), engine::Color::black());
  }
}

TEST_F(Mechanisms, ADeadSwitchShowsTheStorageRoomHintAndChangesNothing) {
  BuildPower();
  lightSwitches[0]->UseObject();
  game->Frame();
  EXPECT_EQ(Hint(), "你需要恢复储藏室的电源。");
  EXPECT_FALSE(lightSwitches[0]->isOn);
  EXPECT_FALSE(fittings[0].light->enabled());
  // A dead switch must not click either, so a press without power has no effect beyond the hint.
  EXPECT_EQ(TimesPlayed("switch_on"), 0);
}

TEST_F(Mechanisms, RestoringThePowerLightsEverySwitchWithItsClickAndCallsHerToThePlayer) {
  // Three switches make six fittings but only three clicks: the sound belongs to the switch, not
  // to the lamp.
  BuildPower(3);
  power->SwitcherUp();
  game->Frame();
  EXPECT_TRUE(power->isPoweredOn);
  for (LightSwitch* each : lightSwitches) EXPECT_TRUE(each->isOn);
  for (const Fitting& fitting : fittings) {
    EXPECT_TRUE(fitting.light->enabled());
    EXPECT_EQ(fitting.Glow(), engine::Color::white());  // the lamp's glow follows its light
  }
  EXPECT_EQ(TimesPlayed("switch_on"), 3);
  EXPECT_EQ(her->alerts, 1);
  EXPECT_TRUE(her->lastAlertForced);
}

TEST_F(Mechanisms, RestoringThePowerDuringHerScareSendsHerToAttackInstead) {
  BuildPower();
  // Set before the lever moves, because SwitcherUp picks between attack and alert as it runs; no
  // frame passes before the checks.
  her->state = AIStateNumber::ScarePlayer;
  power->SwitcherUp();
  EXPECT_EQ(her->state, AIStateNumber::Attacking);
  EXPECT_EQ(her->alerts, 0);
}

TEST_F(Mechanisms, LosingThePowerPutsEverySwitchOutSilentlyWithTheLeverClunk) {
  BuildPower();
  power->SwitcherUp();
  game->Frame();
  // Counted before the power goes, so the later comparison shows that this step added no click,
  // whatever came earlier.
  const int clicks = TimesPlayed("switch_off");
  power->SwitcherDown();
  game->Frame();
  EXPECT_FALSE(power->isPoweredOn);
  for (LightSwitch* each : lightSwitches) EXPECT_FALSE(each->isOn);
  for (const Fitting& fitting : fittings) EXPECT_FALSE(fitting.light->enabled());
  EXPECT_EQ(TimesPlayed("switch_off"), clicks);
  // The lever has gone up and down, yet there is one clunk: restoring the power does not ask the
  // sound director for it.
  EXPECT_EQ(sounds->powerSwitches, 1);
  EXPECT_EQ(her->alerts, 1);  // only the power coming back calls her
}

TEST_F(Mechanisms, WithPowerASwitchTogglesItsLightsAndTheirGlowColours) {
  BuildPower();
  power->SwitcherUp();
  game->Frame();
  LightSwitch& first = *lightSwitches[0];
  // The toggle takes effect inside the call, so the lights are checked without running a frame.
  first.UseObject();
  EXPECT_FALSE(first.isOn);
  EXPECT_FALSE(fittings[0].light->enabled());
  EXPECT_FALSE(fittings[1].light->enabled());
  EXPECT_TRUE(fittings[2].light->enabled());  // the other switch's lamps stay on
  EXPECT_EQ(TimesPlayed("switch_off"), 1);
  first.UseObject();
  EXPECT_TRUE(first.isOn);
  EXPECT_TRUE(fittings[0].light->enabled());
}

TEST_F(Mechanisms, TheMainSwitchLampGlowsAndLightsWithThePower) {
  // Built by hand because BuildPower gives the power no indicator lamp, and this one is assigned
  // before the first frame.
  BuildLevelWithoutFrame();
  engine::GameObject* lamp = nullptr;
  engine::Light* bulb = nullptr;
  {
    engine::Engine::BuildScope scope(*game);
    power = m->gameObject()->AddComponent<Electricity>();
    lamp = game->CreateGameObject("LampIndicator");
    // This lamp has a single material, so its glow is in the first slot, unlike the fittings,
    // which glow in their second.
    lamp->AddComponent<engine::MeshRenderer>()->setSharedMaterials({std::make_shared<engine::Material>("Glow")});
    bulb = game->CreateGameObject("Light", lamp->transform())->AddComponent<engine::Light>();
    // Starts disabled, so finding it lit later proves that SwitcherUp turned it on.
    bulb->setEnabled(false);
    power->LampIndicator = lamp;
  }
  game->Frame();
  const auto glow = [&] { return lamp->GetComponent<engine::MeshRenderer>()->material()->GetColor(engine::MaterialProperty::EmissionColor); };
  power->SwitcherUp();
  EXPECT_EQ(glow(), engine::Color::white());
  EXPECT_TRUE(bulb->enabled());
  power->SwitcherDown();
  EXPECT_EQ(glow(), engine::Color::black());
  EXPECT_FALSE(bulb->enabled());
}

TEST_F(Mechanisms, ARestoredSwitchTakesTheLookOfItsStateInItsOwnColours) {
  BuildPower();
  power->SwitcherUp();
  game->Frame();
  LightSwitch& first = *lightSwitches[0];
  auto* helper = first.gameObject()->AddComponent<kit::SaveHelper>();
  first.UseObject();  // off
  const nlohmann::json saved = helper->GatherValues();
  // The saved object must hold exactly this one key; a further saved field would fail the
  // comparison.
  EXPECT_EQ(saved, nlohmann::json({{"isOn", false}}));

  // Loading applies the look at once, with no frame in between. The lamp then takes the switch's
  // own OnColor, not the white that restoring the power gives, and the body material in slot 0
  // stays black.
  helper->LoadValues({{"isOn", true}});
  EXPECT_TRUE(first.isOn);
  EXPECT_TRUE(fittings[0].light->enabled());
  EXPECT_EQ(fittings[0].mesh->material(0)->GetColor(engine::MaterialProperty::EmissionColor), engine::Color::black());
  EXPECT_EQ(fittings[0].Glow(), first.OnColor);
  helper->LoadValues({{"isOn", false}});
  EXPECT_FALSE(fittings[1].light->enabled());
  EXPECT_EQ(fittings[1].Glow(), first.OffColor);
  // Text in place of a boolean is logged and ignored, so the switch keeps the false loaded just
  // before.
  helper->LoadValues({{"isOn", "yes"}});
  EXPECT_FALSE(first.isOn);
  EXPECT_TRUE(log.Contains("no boolean \"isOn\""));
}

}  // namespace
