/*
 * Runs the lantern as a small state machine driven by messages and by Update. isSelecting is set
 * as soon as it is drawn, isSelected once its light is up; both must be false before Update hides
 * it. Coroutines move the light over time, while BurnOil lowers the oil and triggers the dimming
 * steps. reduceIntensity is the light of the current step and oldIntensity the light the next draw
 * rises to, so a change of step has to reach both sooner or later.
 */
#include "interaction/LanternItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Resources.h"
#include "game/VELK_GameManager.h"
#include "kit/ItemSwitcher.h"
#include "kit/SaveHelper.h"

namespace {
// OnSave and OnLoad share these keys; after a rename, a game saved under the old key is turned
// down by OnLoad.
constexpr const char* kSavedOil = "lightPercentage";
constexpr const char* kSavedIntensity = "lightIntensity";
constexpr const char* kSavedFlameAlpha = "flameAlpha";

// Removes the drift of repeated small subtractions: 0.8499 becomes 0.85.
float RoundTo2(float value) { return std::round(value * 100.0f) / 100.0f; }
}  // namespace

void LanternItem::Start() {
  if (!anim) anim = GetComponent<engine::Animation>();
  if (!audioS) audioS = GetComponent<engine::AudioSource>();
  FindServices();
  if (gameManager) OilSprite = TakeGauge(gameManager->OilRemaining.get(), "OilRemaining");
  SetClipSpeeds(*this, HandClips(), {{DrawAnim, DrawSpeed}, {HideAnim, HideSpeed}, {ReloadAnim, ReloadSpeed}});
  defaultOilPercentagle = oilPercentage;
  if (!LanternLight) {
    engine::Log::Error(name() + ": LanternItem has no LanternLight; the lantern gives no light");
  } else {
    // The scene's intensity has to be read before the light is put out below; it is the level a
    // refill returns to.
    fullIntnesity = oldIntensity = reduceIntensity = LanternLight->intensity;
    if (LanternLight->transform()->childCount() > 0)
      flame_ = LanternLight->transform()->GetChild(0)->gameObject()->GetComponent<engine::Renderer>();
  }
  if (engine::Material* material = flame_ ? flame_->material() : nullptr)
    FlameTint = material->GetColor(engine::MaterialProperty::TintColor);
  FlameTint.a = 0.0f;
  if (LanternLight) LanternLight->intensity = 0.0f;
  SetOilStep();
  // A draw or a load may have come before Start, and then the lantern stays visible.
  if (!isSelected && !isSelecting) SetShown(false);
}

bool LanternItem::Shown() const { return LanternGO && LanternGO->activeSelf(); }

void LanternItem::SetShown(bool shown) {
  if (LanternGO) LanternGO->SetActive(shown);
  if (LanternLight) LanternLight->gameObject()->SetActive(shown);
}

void LanternItem::PlaySound(const engine::AudioClipPtr& clip, float volume) const {
  if (audioS && clip) audioS->PlayOneShot(clip, volume);
}

bool LanternItem::CanReload() const {
  // The comparison is strict: with canReloadPercent at 0 even an empty lantern, clamped to 0,
  // cannot be refilled.
  return Shown() && isSelected && !isReloading && oilPercentage < canReloadPercent;
}

float LanternItem::Intensity() const { return LanternLight ? LanternLight->intensity : 0.0f; }

// Start sets both light and alpha to zero, so equal deltas let the flame fade in and out with its
// light.
void LanternItem::ChangeBrightness(float delta) {
  if (LanternLight) LanternLight->intensity += delta;
  FlameTint.a += delta;
}

void LanternItem::SetBrightness(float value) {
  if (LanternLight) LanternLight->intensity = value;
  FlameTint.a = value;
}

void LanternItem::SetOilStep() {
  // The gauge shows the last step the oil passed (a multiple of the rate), so a
  // loaded 57.3 % shows "Oil_60" and dims next at 55.
  const float step = lightReductionRate > 0.0f ? std::ceil(oilPercentage / lightReductionRate) * lightReductionRate
                                               : oilPercentage;
  currentSprite = spritePrefix + std::to_string(std::lround(step));
  // At a rate of 5, oil 57.3 gives ceil(11.46) = 12 steps, so the gauge reads 60 and the next
  // level is 55. A rate of 0 uses the oil itself as the step and avoids the division.
  reductionFactor = std::clamp(step - lightReductionRate, 0.0f, 100.0f);
}

// --- the switcher's messages ------------------------------------------------

void LanternItem::Select() {
  deselectAfterReload_ = false;
  StopCoroutine("putAwayLantern");
  // isSelecting alone keeps Update from hiding the lantern during the draw; oil burns only once
  // drawLantern has set isSelected.
  showSprite = isSelecting = true;
  SetShown(true);
  PlayClip(DrawAnim);
  PlaySound(ShowSound, ShowVolume);
  FadeGauge(true);
  StartCoroutine("drawLantern", drawLantern());
}

engine::Routine LanternItem::drawLantern() {
  while (Intensity() <= oldIntensity) {
    ChangeBrightness(hideIntensitySpeed * time().deltaTime());
    co_await engine::NextFrame{};
  }
  // The loop overshoots by part of a frame, so the exact value is set at the end.
  SetBrightness(oldIntensity);
  isSelected = true;
}

void LanternItem::Deselect() {
  // A refill is not cut short: the request is remembered and reloadLantern carries it out when it
  // ends.
  if (isReloading) {
    deselectAfterReload_ = true;
    return;
  }
  // Either routine would go on changing the light against the fade to dark.
  StopCoroutine("drawLantern");
  StopCoroutine("dimLantern");
  // Put away mid-draw or mid-dim, it comes back at the light it was heading for.
  if (isSelected) oldIntensity = RoundTo2(reduceIntensity);
  isSelecting = false;
  PlaySound(HideSound, HideVolume);
  if (!Shown()) return;
  FadeGauge(false);
  PlayClip(HideAnim);
  StartCoroutine("putAwayLantern", putAwayLantern());
}

engine::Routine LanternItem::putAwayLantern() {
  while (Intensity() >= 0.01f) {
    ChangeBrightness(-hideIntensitySpeed * time().deltaTime());
    co_await engine::NextFrame{};
  }
  SetBrightness(0.0f);
  co_await engine::WaitWhile([this] { return Animating(); });
  // Cleared only after the clip has ended, because Update hides the lantern as soon as both
  // selection flags are false.
  showSprite = isSelected = false;
}

void LanternItem::Disable() {
  // Puts the lantern away without clip or fade. A stopped refill can no longer clear isReloading
  // itself, and left set it would block later refills and put off each Deselect.
  StopAllCoroutines();
  deselectAfterReload_ = false;
  isReloading = false;
  SetBrightness(0.0f);
  isSelecting = showSprite = isSelected = false;
  gaugeFade_.fadeColor.a = 0.0f;
}

void LanternItem::LoaderSetItemEnabled() {
  SetShown(true);
  PlayClip(IdleAnim);
  isSelected = isSelecting = showSprite = true;
  // Lit at once at the saved light, not dark until the next dimming step.
  if (LanternLight) LanternLight->intensity = oldIntensity;
  ShowGaugeAtOnce();
}

// --- refill -----------------------------------------------------------------

void LanternItem::Reload() {
  if (!CanReload()) return;
  isReloading = true;
  // A dimming step still running would pull against the rise of the refill.
  StopCoroutine("dimLantern");
  StartCoroutine("reloadLantern", reloadLantern());
}

engine::Routine LanternItem::reloadLantern() {
  PlayClip(ReloadAnim);
  co_await engine::WaitForSeconds(timeWaitToReload);
  PlaySound(ReloadOilSound, ReloadVolume);
  // Only the light rises here; the flame's alpha jumps to its full value with SetBrightness below.
  // The oil is restored after the rise, so a refill stopped earlier adds none.
  while (Intensity() <= fullIntnesity && LanternLight) {
    LanternLight->intensity += oilReloadSpeed * time().deltaTime();
    co_await engine::NextFrame{};
  }
  oilPercentage = defaultOilPercentagle;
  SetOilStep();
  reduceIntensity = fullIntnesity;
  SetBrightness(fullIntnesity);
  // Must come before the Deselect below, which would otherwise just postpone itself again.
  isReloading = false;
  if (deselectAfterReload_) {
    deselectAfterReload_ = false;
    Deselect();
  }
}

// --- every frame ------------------------------------------------------------

void LanternItem::Update() {
  ToggleKey(lanternInventoryID, isSelected, false);
  if (!isSelected && !isSelecting && Shown()) SetShown(false);
  if (isSelected) BurnOil();
  // Burning may carry the oil slightly below zero within a frame, so the clamp follows it.
  oilPercentage = std::clamp(oilPercentage, 0.0f, 100.0f);
  reductionFactor = std::clamp(reductionFactor, 0.0f, 100.0f);
  ShowOil();
  if (engine::Material* material = flame_ ? flame_->material() : nullptr)
    material->SetColor(engine::MaterialProperty::TintColor, FlameTint);
}

void LanternItem::BurnOil() {
  // An empty lantern neither burns nor dims any further.
  if (oilPercentage <= 0.0f || oilLifeInSec <= 0.0f) return;
  // With 300 seconds of life a third of a percent burns each second, so a 5 percent step takes 15
  // seconds.
  oilPercentage -= 100.0f / oilLifeInSec * time().deltaTime();
  if (oilPercentage <= reductionFactor) DimOneStep();
}

void LanternItem::DimOneStep() {
  // The drop is a fixed amount, not a share of the present light: at a rate of 5, 1.0 goes to
  // 0.95, then 0.90.
  reduceIntensity = std::max(0.0f, reduceIntensity - lightReductionRate / 100.0f);
  // The gauge names the level just passed, so it is kept before the next is set: at 95 the picture
  // is "Oil_95" and the next step waits at 90.
  const float stepped = reductionFactor;
  reductionFactor -= lightReductionRate;
  currentSprite = spritePrefix + std::to_string(std::lround(stepped));
  if (!isSelecting) {
    // Being put away: the fade to dark goes on, and the next draw comes back at the new step.
    oldIntensity = RoundTo2(reduceIntensity);
    return;
  }
  StopCoroutine("dimLantern");
  StartCoroutine("dimLantern", dimLantern());
}

engine::Routine LanternItem::dimLantern() {
  while (Intensity() >= reduceIntensity && LanternLight) {
    ChangeBrightness(-kDimSpeed * time().deltaTime());
    co_await engine::NextFrame{};
  }
  if (LanternLight) LanternLight->intensity = RoundTo2(reduceIntensity);
}

void LanternItem::ShowOil() {
  PaintGauge(OilSprite.get());
  // PaintGauge runs every frame, but a picture is loaded only when its name changes.
  if (!OilSprite || loadedSprite_ == currentSprite) return;
  OilSprite->sprite = engine()->System<engine::Resources>().LoadSprite(kOilSpriteFolder + currentSprite);
  loadedSprite_ = currentSprite;
}

// --- saved game -------------------------------------------------------------

void LanternItem::OnSave() {
  auto* save = GetComponent<kit::SaveHelper>();
  if (!save) return;
  // In hand, the light to return to is the current step's, not the last draw's.
  save->SetValue(kSavedOil, oilPercentage);
  save->SetValue(kSavedIntensity, isSelected ? RoundTo2(reduceIntensity) : oldIntensity);
  save->SetValue(kSavedFlameAlpha, FlameTint.a);
}

void LanternItem::OnLoad(const nlohmann::json& token) {
  // All three values are checked before the first is written, so an incomplete save changes
  // nothing.
  for (const char* key : {kSavedOil, kSavedIntensity, kSavedFlameAlpha}) {
    if (!token.contains(key) || !token[key].is_number()) {
      engine::Log::Warning(name() + ": the saved lantern has no " + key + "; it keeps its oil and light");
      return;
    }
  }
  oilPercentage = std::clamp(token[kSavedOil].get<float>(), 0.0f, 100.0f);
  // The light itself is left alone; the next draw or LoaderSetItemEnabled brings it to
  // oldIntensity.
  oldIntensity = reduceIntensity = std::max(0.0f, token[kSavedIntensity].get<float>());
  FlameTint.a = token[kSavedFlameAlpha].get<float>();
  // The gauge step and next dimming level are not saved but worked out from the loaded oil.
  SetOilStep();
}

engine::MessageTable LanternItem::Messages() const {
  static const engine::MessageEntry table[] = {
      engine::Message<&LanternItem::Select>(kit::HandMessage::Select),
      engine::Message<&LanternItem::Deselect>(kit::HandMessage::Deselect),
      engine::Message<&LanternItem::Disable>(kit::HandMessage::Disable),
      engine::Message<&LanternItem::LoaderSetItemEnabled>(kit::HandMessage::LoaderSetItemEnabled),
      engine::Message<&LanternItem::Reload>(ReloadableRole::kReloadMessage),
      engine::Message<&LanternItem::OnSave>(kit::SaveMessage::OnSave),
      engine::Message<&LanternItem::OnLoad>(kit::SaveMessage::OnLoad),
  };
  return table;
}
