#pragma once
// What the main menu's two cameras look at: Kurune, as the school shows her,
// standing in a dark classroom corner under one lamp. Three figures of her,
// each posed by the menu's animator (animators/MenuFigure.json, with its four
// "…mode" triggers); the first holds the two knife props, one for Easy and
// one for Normal. The menu music plays from the start; each difficulty sets
// its pitch and the ambient light.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class MainMenuManager;

namespace content {

inline constexpr const char* kMenuFigureAnimator = "animators/MenuFigure.json";
/// The menu music's clip, under the assets folder: { "clips": { "menuMusic": {...} } }.
inline constexpr const char* kMenuMusicTable = "audio/MainMenu.json";

/// Builds the stage and gives `menu` its figures, knives, ambient colours and
/// music; `titleCamera` and `difficultyCamera` are placed to look at her.
void BuildMenuStage(engine::Scene& scene, MainMenuManager& menu, engine::GameObject& titleCamera,
                    engine::GameObject& difficultyCamera);

}  // namespace content
