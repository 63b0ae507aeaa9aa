#pragma once
// The player's condition as doors and the interaction ray read it: through the
// level's game manager and the body on its Player object.
class PlayerController;

namespace interaction {
/// The player's body, or null when the level has no game manager or body.
PlayerController* ThePlayer();
/// The player is in an attack's quick-time event or lying fallen.
bool PlayerAttackedOrFallen();
}  // namespace interaction
