#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace content {

/// One line about the player: "player at (x, y, z), <posture>, health <n>";
/// empty when the scene has no player.
std::string PlaySummary(engine::Engine& engine);

}  // namespace content
