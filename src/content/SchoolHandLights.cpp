// The hand lights the player carries: each hand object sits under the item
// switcher on the camera and holds its clips, its sounds and its model; the
// clips move the model in and out of view (it stays beyond the camera's 0.3
// near plane). The flashlight's beam is a spot of about 45 degrees reaching 12
// units; the lantern's and the candle's flames are point lights.
#include <cstdio>
#include <memory>
#include <string>

#include "content/SchoolHandLights.h"
#include "content/SchoolParts.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ScriptManager.h"
#include "game/VELK_GameManager.h"
#include "interaction/CandleItem.h"
#include "interaction/FlashlightScript.h"
#include "interaction/LanternItem.h"
#include "kit/ItemSwitcher.h"
#include "kit/SaveHelper.h"

namespace content::school {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Where a drawn light is held, and where it is lowered to out of view (camera space).
constexpr Vector3 kHeldAt{0.22f, -0.22f, 0.62f};
constexpr Vector3 kLoweredAt{0.22f, -0.65f, 0.5f};
constexpr Vector3 kBeamAimedAt{0.0f, 0.0f, 6.0f};
constexpr float kDrawSeconds = 0.5f, kHideSeconds = 0.4f, kReloadSeconds = 1.2f;
constexpr float kCatalogueCanReload = 80.0f;

/// The clip family every hand light uses, moving `model` (a child path) in and out of view.
engine::AnimationClipPtr Move(const std::string& name, const std::string& model, float seconds,
                              std::vector<engine::Keyframe> keys, engine::WrapMode wrap = engine::WrapMode::Once) {
  auto clip = std::make_shared<engine::AnimationClip>(name, seconds, wrap);
  clip->AddCurve(model, engine::CurveProperty::Position, std::move(keys));
  return clip;
}

/// Draw, hide, reload (down and back) and idle for the model at `model`; `lightEvent` sits
/// on the draw and the reload clip where the model comes into view.
engine::Animation* AddHandClips(GameObject& hand, const std::string& model, const char* lightEvent) {
  auto* clips = hand.AddComponent<engine::Animation>();
  auto draw = std::make_shared<engine::AnimationClip>("Draw", kDrawSeconds);
  draw->AddCurve(model, engine::CurveProperty::Position, {{0.0f, kLoweredAt}, {kDrawSeconds, kHeldAt}});
  auto reload = std::make_shared<engine::AnimationClip>("Reload", kReloadSeconds);
  reload->AddCurve(model, engine::CurveProperty::Position,
                   {{0.0f, kHeldAt}, {kReloadSeconds * 0.4f, kLoweredAt}, {kReloadSeconds, kHeldAt}});
  if (lightEvent) {
    draw->AddEvent(kDrawSeconds * 0.7f, lightEvent);
    reload->AddEvent(kReloadSeconds * 0.8f, lightEvent);
  }
  clips->AddClip(draw);
  clips->AddClip(reload);
  clips->AddClip(Move("Hide", model, kHideSeconds, {{0.0f, kHeldAt}, {kHideSeconds, kLoweredAt}}));
  clips->AddClip(Move("Idle", model, 2.0f, {{0.0f, kHeldAt}, {1.0f, kHeldAt + Vector3(0, -0.01f, 0)}, {2.0f, kHeldAt}},
                      engine::WrapMode::Loop));
  return clips;
}

GameObject* HandObject(Build& b, Transform* switcher, const std::string& name, const std::string& model) {
  GameObject* hand = b.scene.CreateGameObject(name, switcher);
  hand->AddComponent<kit::SaveHelper>();
  hand->AddComponent<engine::AudioSource>();
  GameObject* shown = b.scene.CreateGameObject(model, hand->transform());
  shown->transform()->localPosition = kLoweredAt;
  return hand;
}

engine::Light* PointLight(Build& b, Transform* parent, const std::string& name, Vector3 at, float range) {
  GameObject* object = b.scene.CreateGameObject(name, parent);
  object->transform()->localPosition = at;
  auto* light = object->AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = {1.0f, 0.7f, 0.4f, 1.0f};
  light->range = range;
  return light;
}

FlashlightScript& BuildFlashlight(Build& b, Transform* switcher) {
  GameObject* hand = HandObject(b, switcher, "Flashlight", "FlashlightGO");
  AddHandClips(*hand, "FlashlightGO", "Event_FlashlightOn");
  auto& light = *hand->AddComponent<FlashlightScript>();
  light.FlashlightInventoryID = 27;
  light.canReloadPercent = kCatalogueCanReload;
  light.DrawAnim = "Draw";
  light.HideAnim = "Hide";
  light.ReloadAnim = "Reload";
  light.IdleAnim = "Idle";
  light.ClickSound = engine::AudioClip::Silent("flashlight_click", 0.1f);
  Transform* model = hand->transform()->Find("FlashlightGO");
  light.FlashlightGO = model->gameObject();
  Box(b, model, "Body", b.palette.steel, {0, 0, 0}, {0.04f, 0.04f, 0.18f}, false);
  Box(b, model, "Lens", b.palette.lamp, {0, 0, 0.092f}, {0.045f, 0.045f, 0.005f}, false);
  GameObject* beamObject = b.scene.CreateGameObject("Beam", model);
  beamObject->transform()->localPosition = {0, 0, 0.1f};
  // Held low and to the right, the beam is aimed at the middle of the view a few steps ahead.
  beamObject->transform()->localRotation = engine::Quat::LookRotation(kBeamAimedAt - kHeldAt);
  auto* beam = beamObject->AddComponent<engine::Light>();
  beam->type = engine::LightType::Spot;
  beam->spotAngle = 45.0f;
  beam->range = 12.0f;
  // Brighter than white: at full charge the beam outshines the rooms' lamps seen down the hall.
  beam->color = {1.6f, 1.5f, 1.35f, 1.0f};
  beam->intensity = 0.0f;
  light.LightObject = beam;
  return light;
}

LanternItem& BuildLantern(Build& b, Transform* switcher) {
  GameObject* hand = HandObject(b, switcher, "Lantern", "LanternGO");
  AddHandClips(*hand, "LanternGO", nullptr);
  auto& lamp = *hand->AddComponent<LanternItem>();
  lamp.lanternInventoryID = 28;
  lamp.canReloadPercent = kCatalogueCanReload;
  lamp.hideIntensitySpeed = 2.0f;
  lamp.oilReloadSpeed = 1.0f;
  lamp.timeWaitToReload = 0.4f;
  lamp.DrawAnim = "Draw";
  lamp.HideAnim = "Hide";
  lamp.ReloadAnim = "Reload";
  lamp.IdleAnim = "Idle";
  lamp.ShowSound = engine::AudioClip::Silent("lantern_show_cloth", 0.4f);
  lamp.HideSound = engine::AudioClip::Silent("lantern_hide_cloth", 0.4f);
  lamp.ReloadOilSound = engine::AudioClip::Silent("lantern_oil_pour", 0.8f);
  Transform* model = hand->transform()->Find("LanternGO");
  lamp.LanternGO = model->gameObject();
  // An open frame, base and cap, so that the flame between them shows.
  Box(b, model, "Base", b.palette.steel, {0, -0.07f, 0}, {0.1f, 0.02f, 0.1f}, false);
  Box(b, model, "Cap", b.palette.steel, {0, 0.07f, 0}, {0.08f, 0.02f, 0.08f}, false);
  // The light follows the model; its first child is the flame, whose tint fades with the light.
  engine::Light* light = PointLight(b, model, "LanternLight", {0, 0.0f, 0}, 6.0f);
  light->intensity = 1.0f;
  auto flameMaterial = std::make_shared<engine::Material>("LanternFlame");
  flameMaterial->setColor(engine::Color::black());
  flameMaterial->SetColor(engine::MaterialProperty::TintColor, {1.0f, 0.6f, 0.2f, 1.0f});
  Box(b, light->transform(), "Flame", flameMaterial, {0, 0, 0}, {0.03f, 0.07f, 0.03f}, false);
  lamp.LanternLight = light;
  return lamp;
}

CandleItem& BuildCandle(Build& b, Transform* switcher) {
  GameObject* hand = HandObject(b, switcher, "Candle", "CandleGO");
  AddHandClips(*hand, "CandleGO", nullptr);
  // The blow-out clip lowers the candle after the breath that puts it out.
  auto blowOut = std::make_shared<engine::AnimationClip>("BlowOut", 0.8f);
  blowOut->AddCurve("CandleGO", engine::CurveProperty::Position,
                    {{0.0f, kHeldAt}, {0.4f, kHeldAt}, {0.8f, kLoweredAt}});
  blowOut->AddEvent(0.3f, "BlowOut_Event");
  hand->GetComponent<engine::Animation>()->AddClip(blowOut);
  auto& candle = *hand->AddComponent<CandleItem>();
  candle.InventoryID = 26;
  candle.DrawAnimation = "Draw";
  candle.HideAnimation = "Hide";
  candle.BlowOutAnimation = "BlowOut";
  candle.IdleAnimation = "Idle";
  candle.reductionRate = 0.004f;
  candle.minScale = 0.25f;
  candle.scaleKeepCandle = 0.6f;
  candle.BlowOut = engine::AudioClip::Silent("candle_blow_whisper", 0.4f);
  Transform* model = hand->transform()->Find("CandleGO");
  candle.CandleGO = model->gameObject();
  // The body's pivot is its foot, so it shrinks downwards; the wick's place rides on its top.
  GameObject* body = b.scene.CreateGameObject("Body", model);
  body->transform()->localPosition = {0, -0.08f, 0};
  // Wax shows a little of its own flame's glow through it.
  auto wax = std::make_shared<engine::Material>("CandleWax");
  wax->setColor({0.95f, 0.92f, 0.82f, 1.0f});
  wax->SetColor(engine::MaterialProperty::EmissionColor, {0.22f, 0.18f, 0.12f, 1.0f});
  Box(b, body->transform(), "Wax", wax, {0, 0.08f, 0}, {0.03f, 0.16f, 0.03f}, false);
  candle.Candle = body->transform();
  GameObject* wick = b.scene.CreateGameObject("Wick", body->transform());
  wick->transform()->localPosition = {0, 0.17f, 0};
  candle.FlamePosition = wick->transform();
  auto flameMaterial = std::make_shared<engine::Material>("CandleFlame");
  flameMaterial->SetColor(engine::MaterialProperty::EmissionColor, {1.0f, 0.6f, 0.2f, 1.0f});
  candle.CandleFlame = Box(b, model, "Flame", flameMaterial, {0, 0.1f, 0}, {0.015f, 0.03f, 0.015f}, false);
  engine::Light* light = PointLight(b, model, "CandleLight", {0, 0.12f, 0}, 4.0f);
  light->intensity = 0.7f;
  candle.CandleLight = light->gameObject();
  return candle;
}

engine::Image* Gauge(Build& b, const std::string& name, Transform* panel, engine::Vector2 at) {
  GameObject* object = b.scene.CreateGameObject(name, panel);
  object->AddComponent<engine::RectTransform>()->Place({0.0f, 0.0f}, at, {64.0f, 64.0f});
  auto* image = object->AddComponent<engine::Image>();
  image->color = {1.0f, 1.0f, 1.0f, 0.0f};  // the light fades it in when drawn
  image->raycastTarget = false;
  image->preserveAspect = true;
  return image;
}

}  // namespace

void BuildHandLights(Build& b, GameObject& player, VELK_GameManager& manager) {
  auto* camera = player.GetComponentInChildren<engine::Camera>(true);
  auto* scripts = camera ? camera->GetComponent<ScriptManager>() : nullptr;
  if (!scripts) {
    engine::Log::Error(player.name() + " has no script manager on its camera; the player carries no lights");
    return;
  }
  GameObject* holder = b.scene.CreateGameObject("ItemSwitcher", camera->transform());
  auto* switcher = holder->AddComponent<kit::ItemSwitcher>();
  scripts->bl_ItemSwitcher = switcher;
  Transform* s = holder->transform();
  switcher->ItemList = {BuildFlashlight(b, s).gameObject(), BuildLantern(b, s).gameObject(),
                        BuildCandle(b, s).gameObject(), b.scene.CreateGameObject("WeaponHolder", s)};
  Transform* panel = manager.MainGamePanel ? manager.MainGamePanel->transform() : nullptr;
  manager.BatteryRemaining = Gauge(b, "BatteryRemaining", panel, {60.0f, 110.0f})->gameObject();
  manager.OilRemaining = Gauge(b, "OilRemaining", panel, {130.0f, 110.0f})->gameObject();
}

}  // namespace content::school

namespace content {

std::string HandLightSummary(engine::Engine& engine) {
  const auto* switcher = engine.FindObjectOfType<kit::ItemSwitcher>();
  const engine::GameObject* hand = switcher && switcher->currentItem >= 0 &&
                                   switcher->currentItem < static_cast<int>(switcher->ItemList.size())
                               ? switcher->ItemList[static_cast<size_t>(switcher->currentItem)].get()
                               : nullptr;
  char line[64];
  if (const auto* light = hand ? hand->GetComponent<FlashlightScript>() : nullptr) {
    std::snprintf(line, sizeof line, "flashlight in hand, %.1f %%", light->batteryPercentage);
  } else if (const auto* lamp = hand ? hand->GetComponent<LanternItem>() : nullptr) {
    std::snprintf(line, sizeof line, "lantern in hand, oil %.1f %%", lamp->oilPercentage);
  } else if (const auto* candle = hand ? hand->GetComponent<CandleItem>() : nullptr) {
    std::snprintf(line, sizeof line, "candle in hand, %.0f %% left", candle->CandleScale() * 100.0f);
  } else {
    return "no light in hand";
  }
  return line;
}

}  // namespace content
