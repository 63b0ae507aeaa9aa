// The building's power: the lever in the storage room switches it, the lamp
// beside the lever and the two puzzle indicators show it, every room's switch
// works its lamps only while it is on, and the halls keep a few lamps of their
// own so the dark start can be walked.
#include <string>

#include "content/PlayerInteraction.h"
#include "content/SchoolParts.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "game/VELK_GameManager.h"
#include "interaction/DynamicObject.h"
#include "kit/SaveHelper.h"
#include "level/ElectricPuzzle.h"
#include "level/ElectricPuzzleSwitch.h"
#include "level/Electricity.h"
#include "level/Lamp.h"
#include "level/LightSwitch.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"

namespace content::school {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Makes a new material on every call, even for a name used before, so objects share one only when
// the caller passes the same pointer along. A black glow leaves the surface with no light of its
// own.
std::shared_ptr<engine::Material> Lit(const std::string& name, engine::Color colour, engine::Color glow) {
  auto material = std::make_shared<engine::Material>(name);
  material->setColor(colour);
  material->SetColor(engine::MaterialProperty::EmissionColor, glow);
  return material;
}

// The centre is in the parent's frame and the size becomes the object's scale, so anything
// parented under the result is scaled with it. No collider is added; a part the player must aim at
// needs its own.
GameObject* Drawn(Build& b, Transform* parent, const std::string& name, const std::shared_ptr<engine::Material>& material,
                  Vector3 centre, Vector3 size) {
  GameObject* object = b.scene.CreateGameObject(name, parent);
  object->transform()->localPosition = centre;
  object->transform()->localScale = size;
  object->AddComponent<engine::MeshRenderer>()->setSharedMaterial(0, material);
  return object;
}

engine::Light* AddLight(GameObject& object, engine::Color colour, float intensity, float range) {
  auto* light = object.AddComponent<engine::Light>();
  light->type = engine::LightType::Point;
  light->color = colour;
  light->intensity = intensity;
  light->range = range;
  return light;
}

// Turns the marker a room already carries into its switch, so the rooms must be built first; a
// room without a marker gets none. The save name comes from roomName, so two rooms of one name
// would ask for the same key.
void AddLightSwitches(Build& b, Electricity& power) {
  for (AIRoom* room : b.roomOrder) {
    AIInteractibleObject* marker = room->lightSwitch.get();
    if (!marker) continue;
    marker->gameObject()->setLayer(kInteractLayer);
    auto* lightSwitch = marker->gameObject()->AddComponent<LightSwitch>();
    lightSwitch->electricity = &power;
    AddAutoTitle(*marker->gameObject());
    lightSwitch->switchLight = room->lights;
    lightSwitch->SwitchOn = engine::AudioClip::Silent("light_switch_on", 0.15f);
    lightSwitch->SwitchOff = engine::AudioClip::Silent("light_switch_off", 0.15f);
    lightSwitch->OnColor = {1.0f, 0.95f, 0.85f, 1};
    lightSwitch->OffColor = engine::Color::black();
    marker->gameObject()->AddComponent<kit::SaveHelper>();
    MarkSaved(*marker->gameObject(), SaveType::SaveHelper, "switch " + room->roomName);
  }
}

/// The lever's lamp, and the two lamps that tell whether the puzzle is solved (0 with power, 1 without).
void BuildIndicators(Build& b, GameObject& lever, Electricity& power, ElectricPuzzle& puzzle) {
  Transform* wall = lever.transform()->parent();
  const Vector3 at = lever.transform()->position();
  GameObject* lamp = Drawn(b, wall, "LampIndicator", Lit("LampIndicator", {0.9f, 0.9f, 0.7f, 1}, engine::Color::black()),
                           at + Vector3(-0.05f, 0.55f, 0), {0.08f, 0.08f, 0.08f});
  GameObject* bulb = b.scene.CreateGameObject("Light", lamp->transform());
  // Disabled at the start, so the lamp throws no light until something enables it. The power is
  // handed the lamp object, with this light as its child.
  AddLight(*bulb, {1.0f, 0.9f, 0.7f, 1}, 0.6f, 3.0f)->setEnabled(false);
  power.LampIndicator = lamp;
  const engine::Color colours[] = {{0.2f, 1.0f, 0.3f, 1}, {1.0f, 0.6f, 0.1f, 1}};
  // Index 0 is green at z -0.12 from the lever and index 1 orange at -0.12 + 0.24 = +0.12. The
  // index carries the meaning, so colour, name and array slot must keep the same order.
  for (int i = 0; i < 2; ++i) {
    GameObject* indicator = Drawn(b, wall, "MainSwitchIndicator " + std::to_string(i), Lit("Indicator", colours[i], colours[i]),
                                  at + Vector3(-0.05f, 0.4f, -0.12f + 0.24f * static_cast<float>(i)), {0.05f, 0.05f, 0.05f});
    indicator->SetActive(false);
    puzzle.mainSwitchIndicators[static_cast<size_t>(i)] = indicator;
  }
}

/// Six switches in two rows on the puzzle's panel, each with the LED its pair's colour lights.
ElectricPuzzle* BuildElectricPuzzle(Build& b) {
  // Without this place in the layout the result is null: the power then has no puzzle and the
  // indicators are not built, but the lever is still wired.
  const LayoutPlace* place = b.layout.FindPlace("ElectricPuzzle");
  if (!place) return nullptr;
  GameObject* object = b.scene.CreateGameObject("ElectricPuzzleSwitches", b.places);
  // The panel hangs on the storage room's east wall; its switches face west, into the room.
  object->transform()->SetPositionAndRotation(place->at + Vector3(-0.06f, 0, 0), engine::Quat::LookRotation({-1, 0, 0}));
  auto* puzzle = object->AddComponent<ElectricPuzzle>();
  puzzle->electricPuzzleSource = object->AddComponent<engine::AudioSource>();
  puzzle->switchPress = engine::AudioClip::Silent("puzzle_switch_press", 0.15f);
  puzzle->puzzleSuccess = engine::AudioClip::Silent("puzzle_success", 1.0f);
  puzzle->puzzleFail = engine::AudioClip::Silent("puzzle_fail", 0.8f);
  // Indexed by pair in the loop below, so it needs at least kPairCount colours.
  const engine::Color leds[] = {{1.0f, 0.15f, 0.1f, 1}, {0.15f, 0.5f, 1.0f, 1}, {1.0f, 0.9f, 0.1f, 1}};
  for (int pair = 0; pair < ElectricPuzzle::kPairCount; ++pair)
    puzzle->puzzleLed[static_cast<size_t>(pair)] = Lit("PuzzleLed " + std::to_string(pair), leds[pair], leds[pair]);
  const auto body = Lit("PuzzleSwitch", {0.75f, 0.75f, 0.7f, 1}, {0.03f, 0.03f, 0.03f, 1});
  for (int i = 0; i < ElectricPuzzle::kSwitchCount; ++i) {
    GameObject* lever = b.scene.CreateGameObject("PuzzleSwitch " + std::to_string(i), object->transform());
    // i % 3 picks the column and i / 3 the row, counted from the top. Switch 4 is column 1, row 1:
    // x = -0.45 + 0.3 = -0.15, y = 0.18 - 0.36 = -0.18.
    lever->transform()->localPosition = {-0.45f + 0.3f * static_cast<float>(i % 3), 0.18f - 0.36f * static_cast<float>(i / 3), 0};
    lever->setLayer(kInteractLayer);
    auto* collider = lever->AddComponent<engine::BoxCollider>();
    collider->size = {0.16f, 0.2f, 0.1f};
    collider->isTrigger = true;
    // Local z is the panel's forward, turned to face the room, so 0.02 brings the toggle and the
    // LED out from the panel.
    Drawn(b, lever->transform(), "Toggle", body, {0, 0, 0.02f}, {0.08f, 0.14f, 0.04f});
    GameObject* led = Drawn(b, lever->transform(), "Led", body, {0, 0.11f, 0.02f}, {0.04f, 0.04f, 0.04f});
    led->SetActive(false);
    auto* each = lever->AddComponent<ElectricPuzzleSwitch>();
    // Switch and puzzle point at each other; index must equal the slot in puzzle->switches.
    each->puzzle = puzzle;
    each->index = i;
    each->switchLed = led;
    puzzle->switches[static_cast<size_t>(i)] = each;
  }
  return puzzle;
}

/// Dim lamps along the halls, on from the start and on no switch.
void BuildHallLamps(Build& b) {
  const auto fitting = Lit("HallLamp", {0.9f, 0.9f, 0.85f, 1}, engine::Color::white());
  int number = 0;
  for (const LayoutHall& hall : b.layout.halls) {
    if (hall.kind != HallKind::Hall) continue;
    const float length = std::max(hall.rect.width(), hall.rect.depth());
    // One lamp for each full 16 units of length, and at least one: 40 units give 2, and 10 units
    // give 0, raised to 1.
    const int lamps = std::max(1, static_cast<int>(length / 16.0f));
    for (int i = 0; i < lamps; ++i) {
      // Centres each lamp in its equal share of the hall. With 2 lamps f is 0.25 and 0.75, so a 40
      // unit hall has them at 10 and 30.
      const float f = (static_cast<float>(i) + 0.5f) / static_cast<float>(lamps);
      const bool alongX = hall.rect.width() >= hall.rect.depth();
      const engine::Vector2 at = alongX ? engine::Vector2(hall.rect.x0 + hall.rect.width() * f, hall.rect.centre().y)
                                        : engine::Vector2(hall.rect.centre().x, hall.rect.z0 + hall.rect.depth() * f);
      // The number runs on across halls because the name is also the save key. Adding a hall or
      // changing the spacing renumbers the lamps after it.
      GameObject* lampObject = Drawn(b, b.places, "Lamp " + std::to_string(number++), fitting, b.At(at, hall.floor, 3.7f),
                                     {0.3f, 0.05f, 0.3f});
      auto* lamp = lampObject->AddComponent<Lamp>();
      // The light hangs under places, not under the fitting, whose flattened scale it would
      // inherit. It sits 0.2 below the fitting.
      lamp->switchLight = AddLight(*b.scene.CreateGameObject("Light", b.places), {0.75f, 0.8f, 1.0f, 1}, 0.35f, 7.0f);
      lamp->switchLight->transform()->setPosition(b.At(at, hall.floor, 3.5f));
      lamp->isOn = true;
      MarkSaved(*lampObject, SaveType::Light, lampObject->name());
    }
  }
}

}  // namespace

// Runs after the player is built, since that makes the game manager; without one even the hall
// lamps are left out. Electricity comes first because the switches and the lever's events hold its
// pointer, and the puzzle comes before the lever because the indicators need both.
void BuildPowerAndLights(Build& b) {
  if (!b.gameManager) return;
  auto* power = b.gameManager->gameObject()->AddComponent<Electricity>();
  AddLightSwitches(b, *power);
  ElectricPuzzle* puzzle = BuildElectricPuzzle(b);
  power->electricPuzzle = puzzle;
  if (Transform* leverObject = b.places->Find(DynamicName::PowerSwitch)) {
    auto* lever = leverObject->gameObject()->GetComponent<DynamicObject>();
    leverObject->gameObject()->setLayer(kInteractLayer);
    power->powerSwitch = lever;
    // The methods are bound by name, so renaming them in Electricity means changing these strings
    // too. The lever's place must already carry its DynamicObject.
    lever->InteractEvent.AddCall(power, "SwitcherUp");
    lever->DisabledEvent.AddCall(power, "SwitcherDown");
    if (puzzle) BuildIndicators(b, *leverObject->gameObject(), *power, *puzzle);
  }
  BuildHallLamps(b);
}

}  // namespace content::school
