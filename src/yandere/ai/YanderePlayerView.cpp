/*
 * Answers questions about the player by looking the values up afresh on each call, so nothing here
 * can go stale. Places come from the footsteps component on the player's own object; conditions
 * are read straight from the controller.
 */
#include "yandere/ai/YanderePlayerView.h"

#include "engine/core/GameObject.h"
#include "player/body/PlayerController.h"
#include "player/footsteps/Footsteps.h"
#include "yandere/markup/CustomTag.h"

namespace YanderePlayerView {

namespace {
// May be null; the three lookups below then answer null, just as they do for an unset reference.
Footsteps* StepsOf(const PlayerController& player) { return player.gameObject()->GetComponent<Footsteps>(); }
}  // namespace

CustomTag* FloorTag(const PlayerController& player) {
  Footsteps* steps = StepsOf(player);
  return steps ? steps->lastFloorTag.get() : nullptr;
}

AIRoom* Room(const PlayerController& player) {
  Footsteps* steps = StepsOf(player);
  return steps ? steps->currentRoom.get() : nullptr;
}

AIInteractibleObject* Locker(const PlayerController& player) {
  Footsteps* steps = StepsOf(player);
  return steps ? steps->currentLocker.get() : nullptr;
}

bool IsDrugged(const PlayerController& player) { return player.isDrugged; }
bool IsDragged(const PlayerController& player) { return player.isDragged; }
bool IsTrappedInDarkRoom(const PlayerController& player) { return player.isTrapped; }
bool CanDropFromStairs(const PlayerController& player) { return player.canDropFromStairs; }
// The id counts only while a key is in hand, so an id left over without a key does not match.
bool HoldsKey(const PlayerController& player, int keyId) {
  return player.hasKeyInHand && player.currentKeyIdInHand == keyId;
}

}  // namespace YanderePlayerView
