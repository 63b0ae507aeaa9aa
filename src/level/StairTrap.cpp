/*
 * Marks the player as able to drop and records this trap while they are inside; both fields are
 * set and cleared together.
 */
#include "level/StairTrap.h"

#include "level/TrapPlayer.h"

void StairTrap::OnTriggerEnter(engine::Collider& other) {
  PlayerController* player = TrapPlayer(other);
  if (!player) return;
  player->canDropFromStairs = true;
  player->currentStairTrap = this;
}

void StairTrap::OnTriggerExit(engine::Collider& other) {
  PlayerController* player = TrapPlayer(other);
  if (!player) return;
  player->canDropFromStairs = false;
  player->currentStairTrap.reset();
}
