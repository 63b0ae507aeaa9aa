/*
 * Builds in code what the player's hands need: an inventory with its panel, the interaction ray,
 * and the examine and drag handlers. AddPlayerInteraction drives it all. It finds the camera below
 * the player, hangs the inventory on the manager's object, then puts the script manager, the ray
 * and the handlers on the camera's object. The parts find each other through pointers stored in
 * the manager and the script manager, so each part is created before the pointer to it is stored.
 * The manager must already have its tab panel and input manager, because both are read while
 * building.
 */
#include "content/PlayerInteraction.h"

#include <string>

#include "content/SlotGrid.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Text.h"
#include "game/ScriptManager.h"
#include "game/UIObjectInfo.h"
#include "game/VELK_GameManager.h"
#include "interaction/DelayEffect.h"
#include "interaction/DragRigidbody.h"
#include "interaction/DynamicObjectController.h"
#include "interaction/ExamineManager.h"
#include "interaction/InteractManager.h"
#include "interaction/Inventory.h"
#include "interaction/InventoryItemData.h"
#include "interaction/InventoryScriptable.h"
#include "interaction/InventorySlot.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Scene;
using engine::Transform;
using engine::Vector2;

constexpr int kSlotCount = 8;
// Shared by the slot template and the inventory's slotNormal, so a fresh slot has the same colour
// as one set back to normal. Change it here and both follow.
constexpr Color kSlotColour{0.2f, 0.2f, 0.24f, 0.9f};

// The anchor is the middle of the parent, so `at` is an offset from there: {0, 180} in the 420
// high inventory panel lies 30 below its top edge.
GameObject* Widget(Scene& scene, const std::string& name, Transform* parent, Vector2 at, Vector2 size) {
  GameObject* object = scene.CreateGameObject(name, parent);
  object->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, at, size);
  return object;
}

// Adds only the text, so the caller gives the object its rectangle first. The returned pointer
// lets a caller keep the text in a field and change its words later.
engine::Text* Words(GameObject* object, const std::string& words, int fontSize, engine::TextAnchor alignment) {
  auto* text = object->AddComponent<engine::Text>();
  text->text = words;
  text->fontSize = fontSize;
  text->alignment = alignment;
  text->color = {0.92f, 0.9f, 0.88f, 1.0f};
  text->raycastTarget = false;  // a tap on a slot's amount is a tap on the slot
  return text;
}

// The function body runs for each slot built, so every slot gets its own object and components.
// The object is made without a parent and its rectangle is left unplaced, so whoever builds it
// must put it into the grid.
engine::Prefab SlotTemplate() {
  return engine::Prefab("Slot", [](Scene& scene) {
    GameObject* slot = scene.CreateGameObject("Slot");
    slot->AddComponent<engine::RectTransform>();
    slot->AddComponent<engine::Image>()->color = kSlotColour;
    slot->AddComponent<InventorySlot>();
    return slot;
  });
}

/// An entry fills its slot; its amount sits in the lower right corner.
engine::Prefab EntryTemplate() {
  return engine::Prefab("Entry", [](Scene& scene) {
    GameObject* entry = scene.CreateGameObject("Entry");
    entry->AddComponent<engine::RectTransform>()->Stretch();
    entry->AddComponent<engine::Image>();
    auto* data = entry->AddComponent<InventoryItemData>();
    // The amount is a child of the entry, so it moves and goes away with it. Its text starts
    // empty, and textAmount is the handle through which the number is written.
    GameObject* amount = scene.CreateGameObject("Amount", entry->transform());
    amount->AddComponent<engine::RectTransform>()->Stretch();
    data->textAmount = Words(amount, "", 18, engine::TextAnchor::LowerRight);
    return entry;
  });
}

// All buttons share the height -170, so a row differs only in `x`. The caption fills the button
// but takes no taps, because Words turns that off, which leaves them to the image behind it.
engine::Button* ItemButton(Scene& scene, const std::string& name, Transform* parent, float x, const std::string& words) {
  GameObject* object = Widget(scene, name, parent, {x, -170.0f}, {150.0f, 44.0f});
  auto* image = object->AddComponent<engine::Image>();
  image->color = {0.25f, 0.25f, 0.3f, 0.9f};
  auto* button = object->AddComponent<engine::Button>();
  button->targetGraphic = image;
  GameObject* label = scene.CreateGameObject("Text", object->transform());
  label->AddComponent<engine::RectTransform>()->Stretch();
  Words(label, words, 22, engine::TextAnchor::MiddleCenter);
  return button;
}

/// The inventory on the manager's object, its grid and buttons on the tab panel.
Inventory& AddInventory(Scene& scene, VELK_GameManager& manager, Transform* dropParent) {
  engine::Engine& engine = *scene.engine();
  auto& inventory = *manager.gameObject()->AddComponent<Inventory>();
  // The catalogue is read from the resources folder during building, so the engine's Resources
  // must already point at the right root.
  inventory.inventoryDatabase =
      InventoryScriptable::Load(engine.System<engine::Resources>().root() / InventoryScriptable::kAssetPath);
  inventory.inventorySlot = SlotTemplate();
  inventory.inventoryItem = EntryTemplate();
  inventory.slotAmout = kSlotCount;
  inventory.slotSelected = {1.0f, 0.8f, 0.0f, 1.0f};
  inventory.slotDisabled = {0.3f, 0.3f, 0.3f, 1.0f};
  inventory.slotNormal = kSlotColour;

  // A child of the tab panel, so it shows and hides with that panel. TabButtonPanel is used
  // without a check and must be set before this call.
  GameObject* panel = Widget(scene, "InventoryPanel", manager.TabButtonPanel->transform(), {0, 0}, {700.0f, 420.0f});
  Transform* p = panel->transform();
  Words(Widget(scene, "Title", p, {0.0f, 180.0f}, {600.0f, 44.0f}), "物品", 30, engine::TextAnchor::MiddleCenter);
  // The slots centre on -150 with a width of 312 and the texts on 180 with a width of 300. Half
  // widths of 156 and 150 take 306 of the 330 between them, leaving a gap of 24. Widen one and the
  // other has to move.
  GameObject* slots = Widget(scene, "Slots", p, {-150.0f, 10.0f}, {312.0f, 152.0f});
  slots->AddComponent<SlotGrid>();
  inventory.SlotsPanel = slots;
  inventory.ItemLabel = Words(Widget(scene, "Label", p, {180.0f, 60.0f}, {300.0f, 40.0f}), "", 26,
                              engine::TextAnchor::MiddleLeft);
  inventory.ItemDescription = Words(Widget(scene, "Description", p, {180.0f, -20.0f}, {300.0f, 120.0f}), "", 20,
                                    engine::TextAnchor::UpperLeft);
  // Buttons 150 wide at steps of 170 leave 20 between neighbours.
  inventory.UseButton = ItemButton(scene, "Use", p, -170.0f, "使用");
  inventory.DropButton = ItemButton(scene, "Drop", p, 0.0f, "丢弃");
  inventory.CombineButton = ItemButton(scene, "Combine", p, 170.0f, "组合");
  // The drop point hangs on the eye, so it turns with the look: 0.8 ahead of the view and 0.3
  // below it.
  GameObject* drop = scene.CreateGameObject("DropPoint", dropParent);
  drop->transform()->localPosition = {0.0f, -0.3f, 0.8f};
  inventory.inventoryDropPos = drop->transform();
  manager.inventoryScript = &inventory;
  return inventory;
}

/// Examining and dragging beside the interaction ray. There is no arms camera:
/// the main camera alone draws everything, the layer "Examine" included.
void AddHandling(engine::Engine& engine, GameObject& eye) {
  engine.System<engine::PhysicsWorld>().SetLayerName(kExamineLayer, kExamineLayerName);
  eye.AddComponent<ExamineManager>()->InteractLayer = kInteractLayerName;
  auto* drag = eye.AddComponent<DragRigidbody>();
  drag->GrabLayerName = kInteractLayerName;
  // The hand light stays in hand: putting it away would leave the player in the dark.
  drag->dragHideWeapon = false;
  auto* mouse = eye.AddComponent<DynamicObjectController>();
  mouse->DynamicObjectTag = kDynamicObjectTag;
  mouse->RayLength = 2.5f;
  // Half a unit more than the ray's length, so an object taken at the very end of the ray is not
  // already at the holding limit.
  mouse->MaxHoldDistance = 3.0f;
  // The search starts at the root because the player's DelayEffect sits on the arms, in a branch
  // beside the camera's. A search below the eye would not find it.
  mouse->delay = eye.transform()->root()->gameObject()->GetComponentInChildren<DelayEffect>(true);
}

}  // namespace

// Adds a UIObjectInfo without looking for an existing one, so call it once per object.
void AddAutoTitle(GameObject& object) { object.AddComponent<UIObjectInfo>()->autoObjectTitle = true; }

void AddPlayerInteraction(Scene& scene, VELK_GameManager& manager, GameObject& player) {
  engine::Engine& engine = *scene.engine();
  engine.System<engine::PhysicsWorld>().SetLayerName(kInteractLayer, kInteractLayerName);
  auto* camera = player.GetComponentInChildren<engine::Camera>(true);
  // Everything below hangs on the camera's object. Without one the manager's inventoryScript and
  // scriptManager keep their old values, and only the layer has been named.
  if (!camera) {
    engine::Log::Error(player.name() + " has no camera; the player gets no interaction ray");
    return;
  }
  GameObject* eye = camera->gameObject();
  Inventory& inventory = AddInventory(scene, manager, eye->transform());

  auto* scripts = eye->AddComponent<ScriptManager>();
  scripts->m_GameManager = &manager;
  // Takes the input manager as it is at this moment, so the manager must have it before this call.
  scripts->m_InputController = manager.inputManager;
  scripts->bl_Inventory = &inventory;
  auto* ray = eye->AddComponent<InteractManager>();
  ray->InteractLayer = kInteractLayerName;
  scripts->bl_InteractManager = ray;
  manager.scriptManager = scripts;
  AddHandling(engine, *eye);
}

}  // namespace content
