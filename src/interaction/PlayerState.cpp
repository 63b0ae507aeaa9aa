/*
 * Follows the game manager to its Player object and body afresh on each call, so no pointer is
 * kept between levels.
 */
#include "interaction/PlayerState.h"

#include "game/VELK_GameManager.h"
#include "player/body/PlayerController.h"

namespace interaction {

PlayerController* ThePlayer() {
  VELK_GameManager* game = VELK_GameManager::instance;
  return game && game->Player ? game->Player->GetComponent<PlayerController>() : nullptr;
}

bool PlayerAttackedOrFallen() {
  const PlayerController* player = ThePlayer();
  // Without a player the answer is false.
  return player && (player->attacked || player->fellDown);
}

}  // namespace interaction
