#pragma once
// The main menu, build index 0: the title page, the difficulty page that
// starts the first level, the load list and the language page.
namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kMainMenuScene = "MainMenu";

void BuildMainMenu(engine::Scene& scene);

}  // namespace content
