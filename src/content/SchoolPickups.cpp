// The school's pickups: the catalogue's drop templates of the lights and their
// parts (what a dropped or placed item becomes in the world), the sack of
// several, the health bottles, the first-aid kit and the shoes; where the
// lights, batteries, oil and candles lie at the start.
#include <memory>
#include <string>

#include "content/PlayerInteraction.h"
#include "content/SchoolHandLights.h"
#include "content/SchoolParts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Resources.h"
#include "interaction/HealthPack.h"
#include "interaction/InventoryItem.h"
#include "interaction/InventoryScriptable.h"
#include "interaction/Shoes.h"

namespace content {

using engine::GameObject;
using engine::Scene;
using engine::Vector3;

namespace {

// Item ids of the shipped catalogue.
constexpr int kBatteryItem = 24, kOilItem = 25, kCandleItem = 26, kFlashlightItem = 27, kLanternItem = 28;
constexpr const char* kPickupSound = "item_pickup";

/// A usable object on the interaction layer: a box the ray finds, around a model of `look`.
GameObject* Usable(Scene& scene, const std::string& name, const Look& look) {
  GameObject* root = scene.CreateGameObject(name);
  root->setLayer(kInteractLayer);
  // The box the ray finds is larger than the model, so that small things are easy to aim at.
  root->AddComponent<engine::BoxCollider>()->size = look.size + Vector3(0.12f, 0.12f, 0.12f);
  GameObject* model = scene.CreateGameObject("Model", root->transform());
  model->transform()->localScale = look.size;
  model->AddComponent<engine::MeshRenderer>()->setSharedMaterial(0, look.material);
  return root;
}

engine::Prefab HealthPackTemplate(const std::string& name, Look look, BottleEffect effect, bool bottle) {
  return engine::Prefab(name, [=](Scene& scene) {
    GameObject* object = Usable(scene, name, look);
    auto* pack = object->AddComponent<HealthPack>();
    pack->bottleEffect = effect;
    pack->isHealthBottle = bottle;
    return object;
  });
}

}  // namespace

engine::Prefab DropTemplate(const std::string& name, int itemId, const std::string& title, Look look,
                            bool markLightObject) {
  return engine::Prefab(name, [=](Scene& scene) {
    GameObject* drop = Usable(scene, name, look);
    drop->AddComponent<engine::Rigidbody>();
    auto* pickup = drop->AddComponent<InventoryItem>();
    pickup->ItemType = InventoryItem::Type::InventoryItem;
    pickup->InventoryID = itemId;
    pickup->messageType = InventoryItem::MessageType::ItemName;
    pickup->message = title;
    pickup->disableType = InventoryItem::DisableType::Destroy;
    pickup->markLightObject = markLightObject;
    pickup->PickupSound = engine::AudioClip::Silent(kPickupSound, 0.3f);
    return drop;
  });
}

void RegisterPickupTemplates(engine::Engine& engine) {
  const auto catalogue =
      InventoryScriptable::Load(engine.System<engine::Resources>().root() / InventoryScriptable::kAssetPath);
  auto title = [&catalogue](int id) {
    const bool known = catalogue && id >= 0 && id < static_cast<int>(catalogue->ItemDatabase.size());
    return known ? catalogue->ItemDatabase[static_cast<size_t>(id)].Title : std::string();
  };
  // Each glows a little: the school is dark until the power is back.
  const auto steel = school::Glowing("PickupSteel", {0.3f, 0.3f, 0.33f, 1.0f}, {0.05f, 0.05f, 0.06f, 1.0f});
  const auto wax = school::Glowing("PickupWax", {0.95f, 0.92f, 0.82f, 1.0f}, {0.12f, 0.1f, 0.07f, 1.0f});
  const auto glass = school::Glowing("BottleGlass", {0.55f, 0.75f, 0.6f, 1.0f}, {0.04f, 0.12f, 0.06f, 1.0f});
  const auto kit = school::Glowing("FirstAidKit", {0.85f, 0.15f, 0.12f, 1.0f}, {0.15f, 0.02f, 0.02f, 1.0f});
  const auto cloth = school::Glowing("Canvas", {0.35f, 0.3f, 0.22f, 1.0f}, {0.03f, 0.03f, 0.02f, 1.0f});
  const Look bottle{glass, {0.07f, 0.18f, 0.07f}};
  engine::PrefabRegistry& prefabs = engine.prefabs();
  // The lights' drops make their item the light the key takes out.
  prefabs.Register(DropTemplate("FlashlightDrop", kFlashlightItem, title(kFlashlightItem),
                                {steel, {0.06f, 0.06f, 0.24f}}, true));
  prefabs.Register(
      DropTemplate("BatteryDrop", kBatteryItem, title(kBatteryItem), {steel, {0.04f, 0.04f, 0.1f}}, false));
  prefabs.Register(
      DropTemplate("LanternDrop", kLanternItem, title(kLanternItem), {steel, {0.14f, 0.22f, 0.14f}}, true));
  prefabs.Register(DropTemplate("OilDrop", kOilItem, title(kOilItem), {glass, {0.08f, 0.16f, 0.08f}}, false));
  prefabs.Register(
      DropTemplate("CandleDrop", kCandleItem, title(kCandleItem), {wax, {0.03f, 0.16f, 0.03f}}, false));
  // The sack of several takes its item from the inventory that drops it.
  prefabs.Register(DropTemplate("PackDrop", -1, "", {cloth, {0.25f, 0.2f, 0.25f}}, false));
  prefabs.Register(HealthPackTemplate(kAntidoteBottleTemplate, bottle, BottleEffect::Antidote, true));
  prefabs.Register(HealthPackTemplate(kHealthBottleTemplate, bottle, BottleEffect::None, true));
  prefabs.Register(HealthPackTemplate(kFirstAidKitTemplate, {kit, {0.3f, 0.12f, 0.22f}}, BottleEffect::None, false));
  prefabs.Register(engine::Prefab(kShoesTemplate, [look = Look{cloth, {0.3f, 0.12f, 0.3f}}](Scene& scene) {
    GameObject* shoes = Usable(scene, kShoesTemplate, look);
    shoes->AddComponent<Shoes>();
    return shoes;
  }));
}

namespace school {

namespace {

/// The place `name`, or every place `name` + " " + index counting from 0.
std::vector<engine::Transform*> PlacesNamed(Build& b, const std::string& name, bool numbered) {
  std::vector<engine::Transform*> found;
  if (!numbered) {
    if (engine::Transform* place = b.places->Find(name)) found.push_back(place);
  } else {
    while (engine::Transform* place = b.places->Find(name + " " + std::to_string(found.size()))) found.push_back(place);
  }
  if (found.empty()) engine::Log::Warning("School: the layout has no place " + name + "; nothing is put there");
  return found;
}

}  // namespace

void PlaceAll(Build& b, const char* templateName, const std::string& places, bool numbered) {
  engine::Engine& engine = *b.scene.engine();
  const engine::Prefab prefab = engine.prefabs().Find(templateName);
  for (engine::Transform* place : PlacesNamed(b, places, numbered)) {
    GameObject* object = engine.Instantiate(prefab, place->position(), engine::Quat::identity, b.places);
    auto* pickup = object ? object->GetComponent<InventoryItem>() : nullptr;
    if (!pickup) continue;
    // Taken, it stays hidden where it lay, so that a saved game keeps it taken; a drop of the
    // inventory is made during play, is never saved and leaves the world for good.
    pickup->disableType = InventoryItem::DisableType::Disable;
    MarkSaved(*object, SaveType::RendererActive, "pickup " + place->name());
  }
}

void PlacePickups(Build& b) {
  PlaceAll(b, "FlashlightDrop", "FlashlightSpot", false);
  PlaceAll(b, "BatteryDrop", "BatterySpot", true);
  PlaceAll(b, "LanternDrop", "LanternSpot", false);
  PlaceAll(b, "OilDrop", "OilSpot", true);
  PlaceAll(b, "CandleDrop", "CandleSpot", true);
}

}  // namespace school

}  // namespace content
