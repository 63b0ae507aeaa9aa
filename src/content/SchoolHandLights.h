#pragma once
// The school's hand lights and the pickups that go with them: the item switcher
// under the player's camera with the flashlight, the lantern and the candle,
// the HUD's battery and oil gauges, the catalogue's drop templates and the
// templates of the health bottles, the first-aid kit and the shoes, and where
// the school's lights, batteries, oil and candles lie.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Prefab.h"

namespace engine {
class Engine;
class GameObject;
class Material;
}  // namespace engine
class VELK_GameManager;

namespace content {

namespace school {
struct Build;
}

// Templates the door-and-key placement and Kurune's gift take by name.
inline constexpr const char* kAntidoteBottleTemplate = "AntidoteBottle";
inline constexpr const char* kFirstAidKitTemplate = "FirstAidKit";
inline constexpr const char* kHealthBottleTemplate = "HealthBottle";
inline constexpr const char* kShoesTemplate = "Shoes";

/// Positions in the switcher's ItemList, as the item catalogue names them.
inline constexpr int kFlashlightHand = 0, kLanternHand = 1, kCandleHand = 2, kWeaponHand = 3;

/// How a pickup looks: a box of `material` and `size`.
struct Look {
  std::shared_ptr<engine::Material> material;
  engine::Vector3 size;
};
/// A drop of catalogue item `itemId`; its pickup notification names the item by its title.
engine::Prefab DropTemplate(const std::string& name, int itemId, const std::string& title, Look look,
                            bool markLightObject);

/// Registers the catalogue's drop templates of the lights and their parts, the
/// sack of several, and the templates above, with the engine's prefabs.
void RegisterPickupTemplates(engine::Engine& engine);

/// "flashlight in hand, 43.3 %" for the light in the player's hand, "no light in hand" otherwise.
std::string HandLightSummary(engine::Engine& engine);

namespace school {
/// The switcher with the three hand lights under the camera of `player`, and the gauges on the HUD.
void BuildHandLights(Build& b, engine::GameObject& player, VELK_GameManager& manager);
/// The flashlight by the chair, batteries, the lantern and oil in utility rooms, candles.
void PlacePickups(Build& b);
/// Template `templateName` at the place `places`, or at every place `places` + " " + index counting from 0;
/// a pickup placed so is saved under "pickup " + its place's name.
void PlaceAll(Build& b, const char* templateName, const std::string& places, bool numbered);
}  // namespace school

}  // namespace content
