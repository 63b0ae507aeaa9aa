/*
 * Puts the shoes on the player and then removes the pickup. Hint, sound and body display are
 * extras: the shoes go on even when the level lacks them.
 */
#include "interaction/Shoes.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "interaction/InteractionRoles.h"
#include "interaction/PickupPlayer.h"
#include "player/body/PlayerController.h"
#include "player/body/PlayerRoles.h"

void Shoes::UseObject() {
  PlayerController* player = PlayerOfMainCamera(*this);
  // Without a player the shoes stay where they lie and can be used again.
  if (!player) return;
  ShowPickupHint(kShoesHint);
  if (PickupSoundsRole* sounds = PickupSounds(*this)) sounds->PutShoesOnSound();
  player->PutShoesOn();
  if (auto* cameraMotion = engine()->FindObjectOfType<CameraMotionControllerRole>()) {
    cameraMotion->ToggleBodyParts(true, true);
  } else if (!noCameraMotionNoted_) {
    noCameraMotionNoted_ = true;
    engine::Log::Warning(name() + ": no camera motion controller in the level; the body does not show the shoes");
  }
  // Comes last, since the steps above still use this object.
  engine()->Destroy(gameObject());
}

engine::MessageTable Shoes::Messages() const {
  static const engine::MessageEntry table[] = {engine::Message<&Shoes::UseObject>("UseObject")};
  return table;
}
