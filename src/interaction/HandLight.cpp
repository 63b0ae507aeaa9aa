/*
 * Gives a light in hand its links to the player's services, its toggle key and its gauge.
 * FindServices fills the references that ToggleKey tests each frame, so a missing input manager,
 * switcher or inventory leaves the key without effect. The gauge works in two steps: coroutines
 * change gaugeFade_, and PaintGauge copies that colour to the image, so a fade is visible only
 * while PaintGauge keeps being called.
 */
#include "interaction/HandLight.h"

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/ScriptManager.h"
#include "game/VELK_GameManager.h"
#include "interaction/Inventory.h"
#include "kit/ItemSwitcher.h"
#include "player/bindings/InputController.h"

HandServices FindHandServices(const engine::Component& hand) {
  HandServices found;
  found.scriptManager = hand.transform()->root()->GetComponentInChildren<ScriptManager>(true);
  if (!found.scriptManager) {
    engine::Log::Error(hand.name() + ": no ScriptManager below the player's root; the hand object cannot be used");
    return found;
  }
  found.inputManager = found.scriptManager->GetScript<InputController>();
  found.gameManager = found.scriptManager->GetScript<VELK_GameManager>();
  found.inventory = found.scriptManager->GetScript<Inventory>();
  found.switcher = found.scriptManager->GetScript<kit::ItemSwitcher>();
  if (!found.switcher) {
    engine::Log::Error(hand.name() + ": the script manager has no item switcher; the hand object cannot be taken out");
    // The services found so far are still returned, with switcherID left at -1.
    return found;
  }
  found.switcherID = found.switcher->IndexOf(hand.gameObject());
  if (found.switcherID < 0) engine::Log::Error(hand.name() + ": not in the item switcher's ItemList");
  return found;
}

void HandLight::FindServices() {
  const HandServices found = FindHandServices(*this);
  scriptManager = found.scriptManager;
  inputManager = found.inputManager;
  gameManager = found.gameManager;
  inventory = found.inventory;
  switcher = found.switcher;
  switcherID = found.switcherID;
}

engine::Image* HandLight::TakeGauge(engine::GameObject* gauge, const char* field) {
  auto* image = gauge ? gauge->GetComponent<engine::Image>() : nullptr;
  if (!image) {
    engine::Log::Warning(name() + ": the game manager's " + field + " has no image; the light shows no gauge");
    return nullptr;
  }
  gaugeFade_.fadeColor = image->color;
  return image;
}

void HandLight::FadeGauge(bool in) {
  // One fade at a time: two running together would both write to gaugeFade_.
  StopCoroutine("gaugeFade");
  StartCoroutine("gaugeFade",
                 in ? gaugeFade_.FadeIn(kGaugeFadeSpeed, time()) : gaugeFade_.FadeOut(kGaugeFadeSpeed, time()));
}

void HandLight::ShowGaugeAtOnce() {
  StopCoroutine("gaugeFade");
  gaugeFade_.fadeColor.a = 1.0f;
  gaugeFade_.isFaded = true;
}

void HandLight::PaintGauge(engine::Image* gauge, const engine::Color* tint) const {
  if (!gauge) return;
  engine::Color colour = tint ? *tint : gaugeFade_.fadeColor;
  // The tint's own alpha is dropped: a tint of alpha 1 on a gauge faded to 0.3 is drawn at 0.3.
  colour.a = gaugeFade_.fadeColor.a;
  gauge->color = colour;
}

void HandLight::ToggleKey(int heldItem, bool inHand, bool blocked) {
  UseItemKey = inputManager ? inputManager->GetInput(kToggleAction) : engine::KeyCode::None;
  if (UseItemKey == engine::KeyCode::None || !input().GetKey(UseItemKey)) {
    // Only a frame without the key down rearms it, so holding the key acts once.
    isPressed = false;
    return;
  }
  if (!switcher || !inventory || blocked || switcher->currentLightObject != switcherID) return;
  // A refusal here does not set isPressed, so a key pressed during a clip and still held acts once
  // the clip has ended.
  if (!inventory->CheckItemIDInventory(heldItem) || Animating() || isPressed) return;
  isPressed = true;
  if (switcher->currentItem == switcherID) {
    switcher->DeselectItems();
  } else if (inHand) {
    Deselect();  // in hand while the switcher has moved on: its put-away is still owed
  } else {
    switcher->selectItem(switcherID);
  }
}

// The flashlight's hide and refill coroutines wait on this too; without clips it is false, so they
// are not held up.
bool HandLight::Animating() const {
  // The idle clip loops for as long as the light is held; it never holds the key up.
  engine::Animation* clips = HandClips();
  return clips && clips->isPlaying() && !clips->IsPlaying(IdleClip());
}

void HandLight::PlayClip(const std::string& clip) const {
  if (engine::Animation* clips = HandClips()) clips->Play(clip);
}

void SetClipSpeeds(const engine::Component& hand, engine::Animation* clips,
                   std::initializer_list<std::pair<std::string, float>> speeds) {
  if (!clips) {
    engine::Log::Error(hand.name() + ": the hand object has no clips; drawing and hiding play no animation");
    return;
  }
  for (const auto& [clip, speed] : speeds) {
    // A name without a state is skipped; the speed stays on the state, so later plays use it as
    // well.
    if (engine::AnimationState* state = (*clips)[clip]) state->speed = speed;
  }
}
