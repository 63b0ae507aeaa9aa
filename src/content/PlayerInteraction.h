#pragma once
// What lets the player use the school: the script manager and the interaction
// ray on the main camera, and the inventory (the shipped item catalogue, its
// slot grid on the HUD's tab panel) on the game manager's object.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class VELK_GameManager;

namespace content {

/// The layer of every usable collider the interaction ray answers to.
inline constexpr int kInteractLayer = 8;
inline constexpr const char* kInteractLayerName = "Interact";
/// The layer an examined object is drawn on, in front of the eye.
inline constexpr int kExamineLayer = 9;
inline constexpr const char* kExamineLayerName = "Examine";
/// The tag of the dynamic objects worked by taps and the look (valves, dragged drawers).
inline constexpr const char* kDynamicObjectTag = "DynamicObject";

/// A title beside the use prompt that follows the object's state (a door, drawer, lever, lamp or light switch).
void AddAutoTitle(engine::GameObject& object);

/// Wires the ray and the inventory of `player` to `manager`.
void AddPlayerInteraction(engine::Scene& scene, VELK_GameManager& manager, engine::GameObject& player);

}  // namespace content
