#pragma once
// What her mind reads of the player that lives outside the player's body (the
// floor tile, room and locker the footsteps last recorded) and the condition
// flags of the body's attack reactions: drugged, dragged, caught in a dark
// room, on a stair trap, the key held.
class AIInteractibleObject;
class AIRoom;
class CustomTag;
class PlayerController;

namespace YanderePlayerView {

/// The floor tile the player last stood on, or none.
CustomTag* FloorTag(const PlayerController& player);
/// The room the player is in, or none.
AIRoom* Room(const PlayerController& player);
/// The locker the player is in, or none.
AIInteractibleObject* Locker(const PlayerController& player);
bool IsDrugged(const PlayerController& player);
bool IsDragged(const PlayerController& player);
bool IsTrappedInDarkRoom(const PlayerController& player);
bool CanDropFromStairs(const PlayerController& player);
bool HoldsKey(const PlayerController& player, int keyId);

}  // namespace YanderePlayerView
