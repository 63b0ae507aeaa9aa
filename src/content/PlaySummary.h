#pragma once
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace content {

/// One line about the player: "player at (x, y, z), <posture>, health <n>, <the light in hand>";
/// empty when the scene has no player.
std::string PlaySummary(engine::Engine& engine);

/// "inventory: <title> <amount>, ...; in the level <n> pickups and <k> keys" (those that can still be
/// taken); empty when the scene has no inventory.
std::string ItemsSummary(engine::Engine& engine);

/// Kurune's seconds per state so far, one line per state with the longest
/// first; empty when the scene does not keep her clock.
std::vector<std::string> KuruneStateTable(engine::Engine& engine);

/// What Kurune did to the player and how it ended; empty when the scene does not keep her clock.
std::string KuruneAttackSummary(engine::Engine& engine);

}  // namespace content
