#include "yandere/ai/YanderePlayerView.h"

#include "engine/core/GameObject.h"
#include "player/body/PlayerController.h"
#include "player/footsteps/Footsteps.h"
#include "yandere/markup/CustomTag.h"

namespace YanderePlayerView {

namespace {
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

// The attack reactions add these flags to the body; none of them exists yet.
bool IsDrugged(const PlayerController&) { return false; }
bool IsDragged(const PlayerController&) { return false; }
bool IsTrappedInDarkRoom(const PlayerController&) { return false; }
bool CanDropFromStairs(const PlayerController&) { return false; }
bool HoldsKey(const PlayerController&, int) { return false; }

}  // namespace YanderePlayerView
