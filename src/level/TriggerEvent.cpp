/*
 * Fires triggerEvent when the player enters; isPlayed blocks repeats, and leaving clears it only
 * in MoreTimes mode.
 */
#include "level/TriggerEvent.h"

#include "level/TrapPlayer.h"

void TriggerEvent::OnTriggerEnter(engine::Collider& other) {
  if (isPlayed || !other.CompareTag(kPlayerTag)) return;
  isPlayed = true;
  triggerEvent.Invoke();
}

void TriggerEvent::OnTriggerExit(engine::Collider& other) {
  if (Mode == modes::MoreTimes && other.CompareTag(kPlayerTag)) isPlayed = false;
}
