/*
 * Plays an animation, and its sound at the animated object, on the player's first entry.
 */
#include "level/TriggerAnimation.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "level/TrapPlayer.h"

void TriggerAnimation::OnTriggerEnter(engine::Collider& other) {
  if (isPlayed || !other.CompareTag(kPlayerTag)) return;
  // Set before the object check, so an entry without an AnimationObject counts too.
  isPlayed = true;
  if (!AnimationObject) return;
  AnimationObject->Play();
  if (AnimationSound) {
    engine::AudioSource::PlayClipAtPoint(*engine(), AnimationSound, AnimationObject->transform()->position(), Volume);
  }
}
