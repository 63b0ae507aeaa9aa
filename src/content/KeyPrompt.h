#pragma once
// The options screen's duplicate-key prompt, the same in the menu and in each
// level's pause menu: the question the bindings write into its first child,
// then the two answers, overwrite and cancel, each of which closes it. It
// lies hidden over the middle of the screen it belongs to.
namespace engine {
class Button;
class GameObject;
class Scene;
class Transform;
}  // namespace engine
class UICustomOptions;

namespace content {

struct MenuTextFields;

struct DuplicateKeyPrompt {
  engine::GameObject* prompt = nullptr;
  engine::Button* overwrite = nullptr;
  engine::Button* cancel = nullptr;
};

/// Builds the prompt under `parent`, hands it to `options` as its
/// `DuplicateInputGo` and puts its answers' words into `texts`.
DuplicateKeyPrompt BuildDuplicateKeyPrompt(engine::Scene& scene, engine::Transform* parent, UICustomOptions& options,
                                           MenuTextFields& texts);

}  // namespace content
