/*
 * Runs the battery light as a small state machine: messages set isOn, isSelected and isReloading,
 * and Update turns them into beam, drain and gauge every frame. Hiding and refilling are
 * coroutines that start a clip, wait on Animating() and only then commit their result. Select and
 * the refill do not light the beam themselves; the clips' event does so by toggling isOn, which is
 * why hiding and refilling put isOn down first.
 */
#include "interaction/FlashlightScript.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Resources.h"
#include "game/VELK_GameManager.h"
#include "kit/ItemSwitcher.h"
#include "kit/SaveHelper.h"

namespace {
constexpr const char* kSavedCharge = "batteryPercentage";
}

void FlashlightScript::Awake() {
  if (!AnimationComp) AnimationComp = GetComponent<engine::Animation>();
  if (!audioS) audioS = GetComponent<engine::AudioSource>();
  // Only the child is hidden; this component keeps updating, so the toggle key is still read while
  // the light is away.
  SetShown(false);
}

void FlashlightScript::Start() {
  FindServices();
  BatterySprites.Load(engine()->System<engine::Resources>());
  if (gameManager) BatterySpriteUI = gameManager->BatteryRemaining;
  BatterySprite = TakeGauge(BatterySpriteUI.get(), "BatteryRemaining");
  SetClipSpeeds(*this, HandClips(), {{DrawAnim, DrawSpeed}, {HideAnim, HideSpeed}, {ReloadAnim, ReloadSpeed}});
  // Copies the charge as it stands here, so a refill returns to this value and not necessarily to
  // 100.
  defaultLightPercentagle = batteryPercentage;
}

bool FlashlightScript::Shown() const { return FlashlightGO && FlashlightGO->activeSelf(); }

void FlashlightScript::SetShown(bool shown) {
  if (FlashlightGO) FlashlightGO->SetActive(shown);
}

void FlashlightScript::Click() {
  if (audioS && ClickSound) audioS->PlayOneShot(ClickSound);
}

bool FlashlightScript::CanReload() const {
  return Shown() && isSelected && !isReloading && batteryPercentage < canReloadPercent;
}

// --- the switcher's messages ------------------------------------------------

void FlashlightScript::Select() {
  deselectAfterReload_ = false;
  // A hide still waiting on its clip would otherwise finish later and switch the freshly drawn
  // light off.
  StopCoroutine("deselectFlashlight");
  FadeGauge(true);
  SetShown(true);
  PlayClip(DrawAnim);
  isSelected = true;
}

void FlashlightScript::Deselect() {
  if (!Shown()) return;
  if (isReloading) {
    // The refill is left to finish; reloadFlashlight then sees the flag and calls Deselect again.
    deselectAfterReload_ = true;
    return;
  }
  FadeGauge(false);
  StartCoroutine("deselectFlashlight", deselectFlashlight());
}

engine::Routine FlashlightScript::deselectFlashlight() {
  PlayClip(HideAnim);
  isOn = false;
  Click();
  co_await engine::WaitWhile([this] { return Animating(); });
  isSelected = false;
  SetShown(false);
}

void FlashlightScript::Disable() {
  // Also ends the gauge fade and a running refill, so no coroutine writes to the state reset
  // below; an interrupted refill adds no charge.
  StopAllCoroutines();
  deselectAfterReload_ = false;
  isReloading = false;
  isOn = false;
  isSelected = false;
  gaugeFade_.fadeColor.a = 0.0f;
  SetShown(false);
}

void FlashlightScript::LoaderSetItemEnabled() {
  SetShown(true);
  PlayClip(IdleAnim);
  // No draw clip plays here, so no event would light the beam.
  isOn = true;
  isSelected = true;
  ShowGaugeAtOnce();
}

// --- refill -----------------------------------------------------------------

void FlashlightScript::Reload() {
  if (!CanReload()) return;
  isReloading = true;
  StartCoroutine("reloadFlashlight", reloadFlashlight());
}

engine::Routine FlashlightScript::reloadFlashlight() {
  PlayClip(ReloadAnim);
  isOn = false;
  Click();
  co_await engine::WaitWhile([this] { return Animating(); });
  // Must be cleared before the Deselect below, which would otherwise only set the flag again and
  // never hide the light.
  isReloading = false;
  batteryPercentage = defaultLightPercentagle;
  if (deselectAfterReload_) {
    deselectAfterReload_ = false;
    Deselect();
  }
}

void FlashlightScript::Event_FlashlightOn() {
  isOn = !isOn;
  Click();
}

// --- every frame ------------------------------------------------------------

void FlashlightScript::Update() {
  ToggleKey(FlashlightInventoryID, isSelected, isReloading);
  Drain();
  ShowCharge();
}

void FlashlightScript::Drain() {
  if (LightObject) LightObject->setEnabled(isOn);
  // With a life of 300 s, a 0.02 s frame takes 100 / 300 * 0.02, about 0.0067 percent. A life of
  // zero or less means no drain.
  if (isOn && batteryLifeInSec > 0.0f) batteryPercentage -= 100.0f / batteryLifeInSec * time().deltaTime();
  batteryPercentage = std::clamp(batteryPercentage, 0.0f, 100.0f);
}

void FlashlightScript::ShowCharge() {
  const int band = BatteryBand(batteryPercentage);
  const bool flat = band == 0;
  PaintGauge(BatterySprite.get(), flat ? &lowBatteryColour : nullptr);
  if (BatterySprite) BatterySprite->sprite = BatterySprites.ForBand(band);
  if (!LightObject) return;
  const float target = static_cast<float>(band) / 100.0f;
  // Closes a share of the remaining gap each frame: from 1.0 toward band 50 (0.5), 0.02 s gives
  // 1.0 - 0.5 * 0.02 = 0.99. A flat battery dims twice as fast, and the cap at 1 keeps a long
  // frame from overshooting.
  const float factor = std::min(1.0f, (flat ? 2.0f : 1.0f) * time().deltaTime());
  LightObject->intensity += (target - LightObject->intensity) * factor;
}

// --- saved game -------------------------------------------------------------

void FlashlightScript::OnSave() {
  if (auto* save = GetComponent<kit::SaveHelper>()) save->SetValue(kSavedCharge, batteryPercentage);
}

void FlashlightScript::OnLoad(const nlohmann::json& token) {
  const auto it = token.find(kSavedCharge);
  if (it == token.end() || !it->is_number()) {
    engine::Log::Warning(name() + ": the saved flashlight has no " + kSavedCharge + "; its charge stays");
    return;
  }
  batteryPercentage = std::clamp(it->get<float>(), 0.0f, 100.0f);
}

engine::MessageTable FlashlightScript::Messages() const {
  static const engine::MessageEntry table[] = {
      engine::Message<&FlashlightScript::Select>(kit::HandMessage::Select),
      engine::Message<&FlashlightScript::Deselect>(kit::HandMessage::Deselect),
      engine::Message<&FlashlightScript::Disable>(kit::HandMessage::Disable),
      engine::Message<&FlashlightScript::LoaderSetItemEnabled>(kit::HandMessage::LoaderSetItemEnabled),
      engine::Message<&FlashlightScript::Reload>(ReloadableRole::kReloadMessage),
      engine::Message<&FlashlightScript::Event_FlashlightOn>("Event_FlashlightOn"),
      engine::Message<&FlashlightScript::OnSave>(kit::SaveMessage::OnSave),
      engine::Message<&FlashlightScript::OnLoad>(kit::SaveMessage::OnLoad),
  };
  return table;
}
