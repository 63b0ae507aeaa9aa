#pragma once
// A fingerprint of where a game stands: the player (place, view, health,
// posture, key in hand), Kurune (place, state, temper, anger), every door,
// drawer, lever and valve (open, locked, angle), every pickup in the world
// (which item, where, still there) and what the inventory holds, with the
// layout of the locked rooms' keys. A run ends by printing it, so a replay of
// the run's recorded input with the same seed can show it came out the same.
//
// Floats are hashed by their exact bits: a replay that drifts by the last bit
// is a different game, which is what the check is for.
#include <cstdint>
#include <string>

namespace engine {
class Engine;
}

namespace content {

uint64_t GameStateHash(engine::Engine& engine);
/// The hash as 16 hexadecimal digits.
std::string GameStateHashText(engine::Engine& engine);

}  // namespace content
