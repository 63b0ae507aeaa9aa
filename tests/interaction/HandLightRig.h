/*
 * Builds a level in which a flashlight, a lantern and a candle can be worked by key, by inventory
 * and by switcher, for test fixtures that derive from HandLightLevel. BuildHands sets up the
 * interaction level, hangs the switcher with its lights under the rig, then runs one frame so that
 * they have started before a test touches them. The place of a light in the switcher's list is the
 * number by which Carry and the tests choose it. The pointers to the lights are null until
 * BuildHands has run. Tests then move time on with FinishClips, which follows a clip, or Seconds,
 * which counts frames at sixty to the second.
 */
#pragma once
// The interaction level with the shipped item catalogue and an item switcher on
// the camera rig holding the three hand lights as the school has them (0 the
// flashlight, 1 the lantern, 2 the candle, 3 a weapon's place), each with short
// real clips, and the HUD's battery and oil gauges. The key "Flashlight" is L.
#include <filesystem>
#include <memory>
#include <string>

#include "InteractionRig.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Resources.h"
#include "interaction/CandleItem.h"
#include "interaction/FlashlightScript.h"
#include "interaction/LanternItem.h"
#include "kit/ItemSwitcher.h"
#include "kit/SaveHelper.h"

namespace interactiontest {

// Item ids of the shipped catalogue.
inline constexpr int kBatteryItem = 24, kOilItem = 25, kCandleItem = 26, kFlashlightItem = 27, kLanternItem = 28;
// At 60 frames a second these are 30 and 60 frames. The longer reload leaves a test room to press
// keys while a refill is still running.
inline constexpr float kClipSeconds = 0.5f, kReloadSeconds = 1.0f;

// The default wrap ends the clip after one pass, which FinishClips relies on; a looping clip keeps
// playing and would run into its frame limit.
inline engine::AnimationClipPtr HandClip(const std::string& name, float seconds, const char* event = nullptr,
                                         engine::WrapMode wrap = engine::WrapMode::Once) {
  auto clip = std::make_shared<engine::AnimationClip>(name, seconds, wrap);
  // The event sits at 60 percent of the clip, 0.3 s into a draw of 0.5 s and 0.6 s into a reload
  // of 1 s. It therefore falls before the end, and waiting for the clip to finish is enough to
  // have had the event.
  if (event) clip->AddEvent(seconds * 0.6f, event);
  return clip;
}

class HandLightLevel : public InteractionLevel {
 protected:
  // The default of six slots matters to the full-inventory candle test, where five other items and
  // one candle have to fill the inventory exactly. The resource root is set first, so that it is
  // in place before anything built here looks for an asset.
  void BuildHands(int slotCount = 6) {
    game->System<engine::Resources>().SetRoot(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets");
    auto table = playertest::Table({{"Use", engine::KeyCode::E},
                                    {"Inventory", engine::KeyCode::Tab},
                                    {"Flashlight", engine::KeyCode::L}});
    // The item ids above hold for this catalogue file; if its entries are renumbered, the
    // constants have to follow.
    BuildInteraction(InventoryScriptable::Load(std::filesystem::path(KURUNE_SOURCE_DIR) / "assets" /
                                               InventoryScriptable::kAssetPath),
                     slotCount, std::move(table));
    {
      engine::Engine::BuildScope scope(*game);
      BuildSwitcher();
    }
    game->Frame();  // the inventory makes its slots, the lights start
  }

  // The gauges are hung on m before the lights are made, so they can be found when the lights
  // start in BuildHands' first frame.
  void BuildSwitcher() {
    m->BatteryRemaining = Gauge("BatteryRemaining");
    m->OilRemaining = Gauge("OilRemaining");
    engine::GameObject* holder = game->CreateGameObject("ItemSwitcher", rig.scripts->transform());
    switcher = holder->AddComponent<kit::ItemSwitcher>();
    switcher->wallHitDistance = 0.0f;
    rig.scripts->bl_ItemSwitcher = switcher;
    flashlight = MakeFlashlight(holder->transform());
    lantern = MakeLantern(holder->transform());
    candle = MakeCandle(holder->transform());
    // The order is the numbering: currentItem, currentLightObject and selectItem use these
    // positions, so a new entry belongs at the end. The fourth entry is a bare object without any
    // item script.
    switcher->ItemList = {flashlight->gameObject(), lantern->gameObject(), candle->gameObject(),
                          game->CreateGameObject("Weapon", holder->transform())};
  }

  // The image begins white with zero alpha, so a gauge that a test finds at alpha 1 has been made
  // visible by its light.
  engine::GameObject* Gauge(const std::string& name) {
    engine::GameObject* gauge = gametest::Widget(*game, name, m->MainGamePanel->transform());
    gauge->AddComponent<engine::Image>()->color = {1.0f, 1.0f, 1.0f, 0.0f};
    return gauge;
  }

  // Used before the light's own script is added, so the clips are already on the object when that
  // script starts.
  static engine::Animation* Clips(engine::GameObject* object, std::initializer_list<engine::AnimationClipPtr> clips) {
    auto* animation = object->AddComponent<engine::Animation>();
    for (const auto& clip : clips) animation->AddClip(clip);
    return animation;
  }

  FlashlightScript* MakeFlashlight(engine::Transform* parent) {
    engine::GameObject* object = game->CreateGameObject("Flashlight", parent);
    object->AddComponent<kit::SaveHelper>();
    // Draw and Reload carry the same event because both end with the beam on; Hide has none. The
    // beam thus comes on during the clip, not at the key press.
    Clips(object, {HandClip("Draw", kClipSeconds, "Event_FlashlightOn"), HandClip("Hide", kClipSeconds),
                 HandClip("Reload", kReloadSeconds, "Event_FlashlightOn"),
                 HandClip("Idle", 2.0f, nullptr, engine::WrapMode::Loop)});
    object->AddComponent<engine::AudioSource>();
    auto* light = object->AddComponent<FlashlightScript>();
    light->FlashlightInventoryID = kFlashlightItem;
    // The limit itself is refused: at 80 a battery is turned down, and at 40 it is accepted.
    light->canReloadPercent = 80.0f;
    light->DrawAnim = "Draw";
    light->HideAnim = "Hide";
    light->ReloadAnim = "Reload";
    light->IdleAnim = "Idle";
    light->ClickSound = engine::AudioClip::Silent("click", 0.05f);
    light->FlashlightGO = game->CreateGameObject("FlashlightGO", object->transform());
    auto* beam = game->CreateGameObject("Beam", light->FlashlightGO->transform())->AddComponent<engine::Light>();
    beam->type = engine::LightType::Spot;
    // The beam starts dark, so a test that finds it at its band's intensity has seen it steered
    // there.
    beam->intensity = 0.0f;
    light->LightObject = beam;
    return light;
  }

  LanternItem* MakeLantern(engine::Transform* parent) {
    engine::GameObject* object = game->CreateGameObject("Lantern", parent);
    object->AddComponent<kit::SaveHelper>();
    Clips(object, {HandClip("Draw", kClipSeconds), HandClip("Hide", kClipSeconds), HandClip("Reload", kReloadSeconds),
                 HandClip("Idle", 2.0f, nullptr, engine::WrapMode::Loop)});
    object->AddComponent<engine::AudioSource>();
    auto* lamp = object->AddComponent<LanternItem>();
    lamp->lanternInventoryID = kLanternItem;
    lamp->canReloadPercent = 80.0f;
    lamp->hideIntensitySpeed = 2.0f;
    lamp->oilReloadSpeed = 2.0f;
    // The refill test checks the light 0.45 s and 0.65 s after combining, on either side of this
    // half second; changing the value means moving those checks.
    lamp->timeWaitToReload = 0.5f;
    lamp->DrawAnim = "Draw";
    lamp->HideAnim = "Hide";
    lamp->ReloadAnim = "Reload";
    lamp->IdleAnim = "Idle";
    lamp->LanternGO = game->CreateGameObject("LanternGO", object->transform());
    engine::GameObject* lightObject = game->CreateGameObject("LanternLight", object->transform());
    auto* light = lightObject->AddComponent<engine::Light>();
    light->intensity = 1.0f;
    lamp->LanternLight = light;
    auto* flame = game->CreateGameObject("Flame", lightObject->transform())->AddComponent<engine::MeshRenderer>();
    // A new material is made for each lantern, so a change of tint on this flame reaches no other
    // renderer.
    auto material = std::make_shared<engine::Material>("Flame");
    material->SetColor(engine::MaterialProperty::TintColor, {1.0f, 0.6f, 0.2f, 1.0f});
    flame->setSharedMaterial(0, material);
    return lamp;
  }

  // Body, flame and light hang under CandleGO, so switching that one object off hides them
  // together. The flame is also an object of its own, because it goes out while the candle is
  // still in the hand.
  CandleItem* MakeCandle(engine::Transform* parent) {
    engine::GameObject* object = game->CreateGameObject("Candle", parent);
    object->AddComponent<kit::SaveHelper>();
    Clips(object, {HandClip("Draw", kClipSeconds), HandClip("Hide", kClipSeconds),
                 HandClip("BlowOut", kClipSeconds, "BlowOut_Event"),
                 HandClip("Idle", 2.0f, nullptr, engine::WrapMode::Loop)});
    auto* item = object->AddComponent<CandleItem>();
    item->InventoryID = kCandleItem;
    item->DrawAnimation = "Draw";
    item->HideAnimation = "Hide";
    item->BlowOutAnimation = "BlowOut";
    item->IdleAnimation = "Idle";
    // The rate takes a share of what is left, not a fixed length: each frame multiplies the length
    // by 1 - 0.05 / 60. From 1 it falls to the minScale of 0.3 in about 1444 frames, or 24 s. The
    // burning test takes its waits from these two values.
    item->reductionRate = 0.05f;
    item->minScale = 0.3f;
    item->scaleKeepCandle = 0.5f;
    item->BlowOut = engine::AudioClip::Silent("blowOut", 0.2f);
    item->CandleGO = game->CreateGameObject("CandleGO", object->transform());
    item->Candle = game->CreateGameObject("Body", item->CandleGO->transform())->transform();
    item->CandleFlame = game->CreateGameObject("Flame", item->CandleGO->transform());
    item->CandleLight = game->CreateGameObject("Light", item->CandleGO->transform());
    item->CandleLight->AddComponent<engine::Light>();
    return item;
  }

  /// The light's item in the inventory, chosen as the switcher's light (as using it from the inventory does).
  void Carry(int item, int switcherId) {
    inventory->AddItem(item, 1);
    switcher->currentLightObject = switcherId;
  }
  /// Frames until the hand clips have ended, and two more: one for the sequences
  /// waiting on the clip, one for the frame that acts on what they set.
  void FinishClips(engine::Animation* clips) {
    // The limit of 600 frames, 10 s, keeps a clip that loops from holding the test for ever; the
    // test then goes on and its own checks decide.
    for (int i = 0; i < 600 && clips->isPlaying(); ++i) game->Frame();
    game->RunFrames(2);
  }
  // Adding a half rounds to the nearest frame, so a product that falls just under a whole number
  // loses no frame. For example 0.05 s gives 3 frames and 1.2 s gives 72.
  void Seconds(float seconds) { game->RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

  // The components belong to their game objects; these pointers merely refer to them and must not
  // be used once the game is gone.
  kit::ItemSwitcher* switcher = nullptr;
  FlashlightScript* flashlight = nullptr;
  LanternItem* lantern = nullptr;
  CandleItem* candle = nullptr;
};

}  // namespace interactiontest
