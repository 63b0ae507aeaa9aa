#pragma once
// What drinking a health bottle does besides healing, and how a bottle made
// later in the game is tainted by the bottles the player has already drunk.
#include <cstdint>

enum class BottleEffect : int32_t { None = 0, Drugged = 1, Antidote = 2, Poison = 3 };

/// Draws a bottle's effect from the engine's seeded random source, by the
/// number of bottles used so far: none at 0; at 1 drugged with chance 1/4; at
/// 2 poison 1/4, drugged 3/8, none 3/8; from 3 on drugged or poison, half each.
/// On the easy difficulty poison becomes drugged.
BottleEffect DrawBottleEffect(int usedBottles, bool easy);
