/*
 * Runs a hand-held candle from lighting to putting away. Messages such as Select and Deselect
 * start clips and coroutines, and Light starts the burning that shrinks the body. The ways of
 * ending with a clip meet in IsPressed: once it is set and no clip but the idle one plays, Update
 * calls PutAway, which hides the candle and tells the switcher. spentCandle_ follows whether a
 * candle was taken from the inventory, so that BlowOut_Event can give back at most one.
 */
#include "interaction/CandleItem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "game/ScriptManager.h"
#include "interaction/HandLight.h"
#include "interaction/Inventory.h"
#include "kit/ItemSwitcher.h"
#include "kit/SaveHelper.h"
#include "player/bindings/InputController.h"

namespace {
constexpr const char* kSavedScale = "candleScale";
constexpr const char* kBurning = "burning";
}  // namespace

void CandleItem::Start() {
  if (!CandleAnimation) CandleAnimation = GetComponent<engine::Animation>();
  const HandServices found = FindHandServices(*this);
  scriptManager = found.scriptManager;
  inputManager = found.inputManager;
  inventory = found.inventory;
  switcher = found.switcher;
  switcherID_ = found.switcherID;
  SetClipSpeeds(*this, CandleAnimation.get(), {{DrawAnimation, DrawSpeed}, {HideAnimation, HideSpeed}});
  // A candle marked as selected from the start goes through Select like any other, so it also
  // takes one from the inventory.
  if (isSelected) {
    Select();
  } else if (CandleGO) {
    CandleGO->SetActive(false);
  }
}

float CandleItem::CandleScale() const { return Candle ? Candle->localScale.y : 0.0f; }

void CandleItem::SetFlame(bool lit) {
  if (CandleFlame) CandleFlame->SetActive(lit);
  if (CandleLight) CandleLight->SetActive(lit);
}

void CandleItem::PlayClip(const std::string& clip) {
  if (CandleAnimation) CandleAnimation->Play(clip);
}

bool CandleItem::Animating() const {
  // The idle clip loops while the candle is held; it never holds the key up.
  return CandleAnimation && CandleAnimation->isPlaying() && !CandleAnimation->IsPlaying(IdleAnimation);
}

void CandleItem::ForgetLightObject() {
  if (switcher) switcher->currentLightObject = -1;
}

void CandleItem::StopBurning() { StopCoroutine(kBurning); }

// --- the switcher's messages ------------------------------------------------

void CandleItem::Light(const std::string& clip) {
  // Ends a put-away still in progress. Together with clearing IsPressed, this keeps Update from
  // hiding the candle that is just being drawn.
  StopAllCoroutines();
  IsPressed = false;
  isSelected = true;
  if (CandleGO) CandleGO->SetActive(true);
  PlayClip(clip);
  SetFlame(true);
  if (candleReduction) StartCoroutine(kBurning, burning());
}

void CandleItem::Select() {
  // A candle lit from the inventory is spent; blowing it out may give it back.
  spentCandle_ = inventory && inventory->CheckItemIDInventory(InventoryID);
  if (spentCandle_) inventory->RemoveItem(InventoryID);
  Light(DrawAnimation);
  if (switcher) switcher->currentLightObject = switcherID_;
}

void CandleItem::LoaderSetItemEnabled() {
  // The candle in hand of a saved game was spent when it was lit.
  spentCandle_ = true;
  // Starts in the idle pose without the draw clip, and leaves the inventory alone.
  Light(IdleAnimation);
}

// Blows the candle out rather than just lowering it. Stopping the coroutines ends the burning, so
// the length stays fixed while the clip runs.
void CandleItem::Deselect() {
  if (!CandleGO || !CandleGO->activeSelf()) return;
  ForgetLightObject();
  StopAllCoroutines();
  StartCoroutine(blowOutAndPutAway());
}

engine::Routine CandleItem::blowOutAndPutAway() {
  PlayClip(BlowOutAnimation);
  co_await engine::WaitWhile([this] { return Animating(); });
  // Only marks the candle as ready; the hiding itself happens in Update through PutAway.
  IsPressed = true;
}

// Lowers the candle with the hide clip instead of blowing it out. IsPressed can be set at once
// because Update waits for the clip to end anyway.
void CandleItem::DeselectHide() {
  if (!CandleGO || !CandleGO->activeSelf()) return;
  ForgetLightObject();
  StopAllCoroutines();
  PlayClip(HideAnimation);
  IsPressed = true;
}

// The immediate way out: no clip is played and the switcher is not told.
void CandleItem::Disable() {
  StopAllCoroutines();
  SetFlame(false);
  IsPressed = false;
  isSelected = false;
  if (CandleGO) CandleGO->SetActive(false);
}

// --- burning and blowing out ------------------------------------------------

engine::Routine CandleItem::burning() {
  while (Candle && Candle->localScale.y >= minScale) {
    // Shrinks by a share of the present length, so burning slows as the candle gets shorter. At a
    // rate of 0.01, going from 1.0 to 0.1 takes about 230 seconds.
    Candle->localScale.y *= 1.0f - time().deltaTime() * reductionRate;
    co_await engine::NextFrame{};
  }
  SetFlame(false);
  spentCandle_ = false;  // burnt down: nothing left to give back
  co_await engine::WaitForSeconds(kBurntOutWait);
  PlayClip(HideAnimation);
  co_await engine::WaitWhile([this] { return Animating(); });
  IsPressed = true;
}

void CandleItem::BlowOut_Event() {
  engine::Camera* camera = engine::Camera::main(*engine());
  if (BlowOut && camera)
    engine::AudioSource::PlayClipAtPoint(*engine(), BlowOut, camera->transform()->position(), kBlowOutVolume);
  SetFlame(false);
  // The length must be above the limit, not equal to it: with scaleKeepCandle 0.5, a candle at 0.6
  // is kept and one at 0.5 is not.
  const bool keep = blowOutKeepCandle && spentCandle_ && CandleScale() > scaleKeepCandle;
  // Cleared whatever the outcome, so a second clip event cannot give back another candle.
  spentCandle_ = false;
  // With no free slot the candle is lost.
  if (keep && inventory && inventory->CheckInventorySpace()) inventory->AddItem(InventoryID, 1);
}

void CandleItem::FlameBurnOut() { SetFlame(false); }

// --- every frame ------------------------------------------------------------

void CandleItem::Update() {
  if (CandleFlame && FlamePosition) CandleFlame->transform()->setPosition(FlamePosition->position());
  BlowOutKey = inputManager ? inputManager->GetInput(HandLight::kToggleAction) : engine::KeyCode::None;
  const bool pressed = BlowOutKey != engine::KeyCode::None && input().GetKeyDown(BlowOutKey);
  // Ignores the key while a draw, hide or blow-out clip is playing or a put-away is already
  // pending.
  if (pressed && isSelected && !Animating() && !IsPressed) {
    PlayClip(BlowOutAnimation);
    StopBurning();
    IsPressed = true;
    // Returning here means the put-away check first runs a frame after the clip was requested.
    return;
  }
  if (IsPressed && !Animating()) PutAway();
}

void CandleItem::PutAway() {
  if (CandleGO) CandleGO->SetActive(false);
  IsPressed = false;
  isSelected = false;
  // Put away on its own: the switcher must know it is no longer in hand.
  if (switcher) switcher->ItemPutAway(switcherID_);
}

// --- saved game -------------------------------------------------------------

void CandleItem::OnSave() {
  if (auto* save = GetComponent<kit::SaveHelper>()) save->SetValue(kSavedScale, CandleScale());
}

void CandleItem::OnLoad(const nlohmann::json& token) {
  const auto it = token.find(kSavedScale);
  if (it == token.end() || !it->is_number() || !Candle) {
    engine::Log::Warning(name() + ": the saved candle has no " + kSavedScale + "; it keeps its length");
    return;
  }
  // Negative lengths become 0. A value below minScale is accepted, and burning then ends without
  // shrinking the candle further.
  Candle->localScale.y = std::max(0.0f, it->get<float>());
}

engine::MessageTable CandleItem::Messages() const {
  static const engine::MessageEntry table[] = {
      engine::Message<&CandleItem::Select>(kit::HandMessage::Select),
      engine::Message<&CandleItem::Deselect>(kit::HandMessage::Deselect),
      engine::Message<&CandleItem::DeselectHide>("DeselectHide"),
      engine::Message<&CandleItem::Disable>(kit::HandMessage::Disable),
      engine::Message<&CandleItem::LoaderSetItemEnabled>(kit::HandMessage::LoaderSetItemEnabled),
      engine::Message<&CandleItem::BlowOut_Event>("BlowOut_Event"),
      engine::Message<&CandleItem::FlameBurnOut>("FlameBurnOut"),
      engine::Message<&CandleItem::OnSave>(kit::SaveMessage::OnSave),
      engine::Message<&CandleItem::OnLoad>(kit::SaveMessage::OnLoad),
  };
  return table;
}
