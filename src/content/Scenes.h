#pragma once
// The game's build list. The menu, loading and school scenes join it as they
// are built; until then the build list holds the demo yard, a small scene that
// shows the engine running.
#include <string>

namespace engine {
class Engine;
}

namespace content {

/// Adds every scene of the game to the engine's build list, in build order.
void RegisterScenes(engine::Engine& engine);
/// The scene a new run starts in.
std::string FirstScene();

}  // namespace content
