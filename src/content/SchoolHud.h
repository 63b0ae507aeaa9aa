#pragma once
// The school's game manager and heads-up display: "GAMEMANAGER" with its
// settings handler, the bindings (the shipped action table) and the game
// manager, and one HUD canvas holding every widget the manager shows and hides,
// laid out in units of the 1280 x 720 reference canvas.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class VELK_GameManager;

namespace content {

inline constexpr const char* kHudCanvasName = "HUD";
/// The HUD's pictures below assets/; the key prompts' mouse images are the manager's ("Mouse0" ...).
inline constexpr const char* kKeyCapSprite = "Icons/UI/KeyCap";
inline constexpr const char* kEmptySlotSprite = "Icons/UI/SlotEmpty";
inline constexpr const char* kItemSlotSprite = "Icons/UI/SlotItem";
inline constexpr const char* kSaveSprite = "Icons/UI/Save";
inline constexpr const char* kHeartSprite = "Icons/UI/Heart";

/// Builds the manager and its HUD for `player` (the body "FPSPLAYER").
VELK_GameManager& BuildGameManagerAndHud(engine::Scene& scene, engine::GameObject& player);

}  // namespace content
