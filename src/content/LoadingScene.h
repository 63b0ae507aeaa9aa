#pragma once
// The loading scene, build index 1: every level is opened through it. It shows
// the level's name and description over its background, a spinner, tips and, once
// the level is ready, the prompt to press any key.
namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kLoadingScene = "Loading";
/// The prompt shown once the level is ready.
inline constexpr const char* kLoadingPrompt = "按任意键继续";

void BuildLoadingScene(engine::Scene& scene);

}  // namespace content
