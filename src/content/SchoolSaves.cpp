// Saved games in the school: what is marked for saving, the autosave volumes
// along the way out, and the save handler.
#include <memory>

#include "content/SchoolHud.h"
#include "content/SchoolParts.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Resources.h"
#include "game/VELK_GameManager.h"
#include "kit/FadePanelControl.h"
#include "persistence/saves/Autosave.h"
#include "persistence/saves/DroppedItems.h"
#include "persistence/saves/SaveGameHandler.h"
#include "persistence/saves/SaveObject.h"

namespace content::school {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr const char* kSaveSettingsAsset = "persistence/SaveLoadScriptable.json";
constexpr float kVolumeHeight = 2.4f;

// Where the game saves by itself: the first steps out of the staff room, the
// main hall, the library upstairs and the storage room's door. A volume at a
// door stands in the hall before it; one in a room fills its middle.
struct AutosaveSpot {
  const char* name;
  const char* room;
  bool atDoor;
};
constexpr AutosaveSpot kAutosaves[] = {{"Autosave Registry", "Registry", true},
                                       {"Autosave Main", "Main", false},
                                       {"Autosave Library", "Library", false},
                                       {"Autosave Storage", "Storage", true}};

void BuildAutosave(Build& b, const AutosaveSpot& spot) {
  const LayoutRoom* room = b.layout.FindRoom(spot.room);
  if (!room || (spot.atDoor && room->doors.empty())) {
    engine::Log::Error(std::string("School: no room \"") + spot.room + "\" with a door for " + spot.name);
    return;
  }
  const Vector2 middle = room->rect.centre();
  Vector2 at = middle;
  Vector3 size{6.0f, kVolumeHeight, 6.0f};
  if (spot.atDoor) {
    const Vector2 door = room->doors.front().at;
    const Vector2 out = glm::normalize(door - middle);
    // Snapped to the wall the door is in, and two units out into the hall.
    const Vector2 across = std::abs(out.x) > std::abs(out.y) ? Vector2{out.x > 0 ? 1.0f : -1.0f, 0.0f}
                                                             : Vector2{0.0f, out.y > 0 ? 1.0f : -1.0f};
    at = door + across * 2.0f;
    size = {2.4f, kVolumeHeight, 2.4f};
  }
  GameObject* volume = b.scene.CreateGameObject(spot.name, b.places);
  volume->transform()->setPosition(b.At(at, room->floor, kVolumeHeight * 0.5f));
  auto* box = volume->AddComponent<engine::BoxCollider>();
  box->size = size;
  box->isTrigger = true;
  volume->AddComponent<Autosave>();
  MarkSaved(*volume, SaveType::AttributeSave, spot.name);
}

/// A clear full-screen panel over the HUD that darkens before a scene change.
kit::FadePanelControl* BuildFadePanel(Build& b) {
  GameObject* hud = b.scene.engine()->Find(kHudCanvasName);
  if (!hud) return nullptr;
  GameObject* panel = b.scene.CreateGameObject("FadePanel", hud->transform());
  panel->AddComponent<engine::RectTransform>()->Stretch();
  auto* image = panel->AddComponent<engine::Image>();
  image->color = {0.0f, 0.0f, 0.0f, 0.0f};
  image->raycastTarget = false;
  auto* fade = panel->AddComponent<kit::FadePanelControl>();
  fade->fadeImage = image;
  return fade;
}

}  // namespace

SaveObject* MarkSaved(GameObject& object, SaveType type, const std::string& uniqueName) {
  auto* saved = object.AddComponent<SaveObject>();
  saved->saveType = type;
  saved->uniqueName = uniqueName;
  return saved;
}

void BuildSaves(Build& b) {
  for (const AutosaveSpot& spot : kAutosaves) BuildAutosave(b, spot);
  if (!b.gameManager) {
    engine::Log::Error("School: no game manager; the level is neither saved nor restored");
    return;
  }
  b.scene.CreateGameObject("DroppedItems")->AddComponent<DroppedItems>();  // heard by the handler's restore
  auto* handler = b.gameManager->gameObject()->AddComponent<SaveGameHandler>();
  const auto asset = b.scene.engine()->System<engine::Resources>().root() / kSaveSettingsAsset;
  if (std::optional<SaveLoadScriptable> settings = SaveLoadScriptable::Load(asset)) {
    handler->SaveLoadSettings = std::make_shared<SaveLoadScriptable>(std::move(*settings));
  }
  handler->dataBetweenScenes = true;
  handler->fadeControl = BuildFadePanel(b);
}

}  // namespace content::school
