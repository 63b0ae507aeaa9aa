#pragma once
// The game's build list. Build index 0 is kept for the main menu, 1 is the
// loading scene and 2 the school, the first level, as the game loads them by
// index; until the menu exists, the demo yard holds its place.
#include <string>

namespace engine {
class Engine;
}

namespace content {

/// Readies a new engine for the game: the stores learn the application's
/// folders and every scene joins the build list.
void PrepareGame(engine::Engine& engine);
/// Adds every scene of the game to the engine's build list, in build order.
void RegisterScenes(engine::Engine& engine);
/// The scene a headless run starts in when none is asked: the school, as no one works a menu there.
std::string FirstScene();

}  // namespace content
