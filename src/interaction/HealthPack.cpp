/*
 * Settles a bottle's effect once in Start, then applies it when the object hears "UseObject". A
 * use is either refused with a hint, which leaves the object in place, or goes through Restore,
 * which changes the player's state and destroys the object.
 */
#include "interaction/HealthPack.h"

#include "engine/core/Engine.h"
#include "interaction/InteractionRoles.h"
#include "interaction/PickupPlayer.h"
#include "player/body/PlayerController.h"

void HealthPack::Start() {
  // An effect that is already set, such as Antidote, is kept and never redrawn.
  if (!isHealthBottle || bottleEffect != BottleEffect::None) return;
  PlayerController* player = PlayerOfMainCamera(*this);
  if (!player) return;
  auto* run = engine()->FindObjectOfType<RunDataRole>();
  bottleEffect = DrawBottleEffect(player->numberOfTimesUsedBottles, run && run->EasyDifficulty());
}

void HealthPack::UseObject() {
  PlayerController* player = PlayerOfMainCamera(*this);
  if (!player) return;
  // A bottle counts as used even when it is refused below.
  if (isHealthBottle) ++player->numberOfTimesUsedBottles;
  // At 100 health only a pack without an effect is refused. A drugged or poisoned bottle still
  // goes through, and an antidote is judged by illness below.
  if (player->GetHealth() == 100.0f && bottleEffect == BottleEffect::None) {
    ShowPickupHint(kFullHealthHint);
    return;
  }
  if (bottleEffect == BottleEffect::Antidote) {
    if (!player->isDrugged && !player->isPoisoned) {
      ShowPickupHint(kNoIllnessHint);
      return;
    }
    ShowPickupHint(kCuredHint);
  } else {
    ShowPickupHint(kHealedHint);
  }
  Restore(*player);
}

void HealthPack::Restore(PlayerController& player) {
  if (PickupSoundsRole* sounds = PickupSounds(*this)) sounds->PlayHealthPack();
  if (bottleEffect == BottleEffect::Antidote) {
    player.GetsCured();
  } else {
    player.RestoreHealth(healthToRestore);
    if (bottleEffect == BottleEffect::Drugged) player.GetsDrugged();
    if (bottleEffect == BottleEffect::Poison) player.GetsPoisoned();
  }
  engine()->Destroy(gameObject());
}

engine::MessageTable HealthPack::Messages() const {
  static const engine::MessageEntry table[] = {engine::Message<&HealthPack::UseObject>("UseObject")};
  return table;
}
