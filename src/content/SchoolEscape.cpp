// The school's way out. The door-and-key placement gets its rooms, templates
// and items; the classroom, infirmary and staff room doors open with keys and
// the exit only through the keypad; the power lever drives the building's
// power, whose switches work the room lamps; the electric puzzle stands beside
// the lever, the letters boards in the classrooms and the keypad by the exit.
#include <string>

#include "content/PlayerInteraction.h"
#include "content/SchoolHandLights.h"
#include "content/SchoolParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/TextMesh.h"
#include "game/EndGameTrigger.h"
#include "game/EndingSequenceController.h"
#include "game/VELK_GameManager.h"
#include "interaction/DynamicObject.h"
#include "interaction/InventoryItem.h"
#include "interaction/KeyNameTag.h"
#include "interaction/ShoesSpawnPoints.h"
#include "interaction/placement/DoorAndKeyManager.h"
#include "level/ElectricPuzzle.h"
#include "level/ElectricPuzzleSwitch.h"
#include "level/Electricity.h"
#include "level/Keypad.h"
#include "level/KeypadButton.h"
#include "level/Lamp.h"
#include "level/LettersPuzzleBoard.h"
#include "level/LettersPuzzleManager.h"
#include "level/LightSwitch.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"
#include "yandere/markup/AIRoomManager.h"

namespace content::school {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

/// Item ids of the shipped catalogue.
/// The spare key of the staff room, and the infirmary's key.
constexpr int kOfficeKeyId = 11;
constexpr int kInfirmaryKeyId = 13;
/// World units per font pixel of a key's label and of the keypad's display.
constexpr float kLabelCharacterSize = 0.0015f;
constexpr float kDisplayCharacterSize = 0.0012f;

/// A picture on a surface: the renderer draws the named image from the assets.
std::shared_ptr<engine::Material> Picture(const std::string& name, const std::string& image) {
  auto material = std::make_shared<engine::Material>(name);
  material->setMainTexture(image);
  return material;
}

/// A drawn box the interaction ray answers to (a trigger, so nobody bumps into it).
GameObject* UsableBox(engine::Scene& scene, Transform* parent, const std::string& name,
                      const std::shared_ptr<engine::Material>& material, Vector3 centre, Vector3 size) {
  GameObject* object = scene.CreateGameObject(name, parent);
  object->transform()->localPosition = centre;
  object->setLayer(kInteractLayer);
  auto* collider = object->AddComponent<engine::BoxCollider>();
  collider->size = size;
  collider->isTrigger = true;
  GameObject* look = scene.CreateGameObject("Look", object->transform());
  look->transform()->localScale = size;
  look->AddComponent<engine::MeshRenderer>()->setSharedMaterial(0, material);
  return object;
}

GameObject* PlainBox(engine::Scene& scene, Transform* parent, const std::string& name,
                     const std::shared_ptr<engine::Material>& material, Vector3 centre, Vector3 size) {
  GameObject* object = scene.CreateGameObject(name, parent);
  object->transform()->localPosition = centre;
  object->transform()->localScale = size;
  object->AddComponent<engine::MeshRenderer>()->setSharedMaterial(0, material);
  return object;
}

/// A pickup that enters the inventory as `itemId` and leaves the world.
InventoryItem* MakePickup(GameObject& object, int itemId, InventoryItem::MessageType message) {
  auto* pickup = object.AddComponent<InventoryItem>();
  pickup->ItemType = InventoryItem::Type::InventoryItem;
  pickup->InventoryID = itemId;
  pickup->messageType = message;
  pickup->disableType = InventoryItem::DisableType::Destroy;
  pickup->PickupSound = engine::AudioClip::Silent("pickup_key", 0.3f);
  return pickup;
}

/// A key: its label (the first child) names its room; a hint says what was found.
GameObject* MakeKey(engine::Scene& scene, const std::shared_ptr<engine::Material>& look) {
  GameObject* key = UsableBox(scene, nullptr, "Key", look, {0, 0, 0}, {0.16f, 0.04f, 0.07f});
  key->GetComponent<engine::BoxCollider>()->size = {0.35f, 0.2f, 0.35f};  // easy to aim at
  GameObject* label = scene.CreateGameObject("Label", key->transform());
  label->transform()->SetSiblingIndex(0);
  label->transform()->localPosition = {0, 0.12f, 0};
  auto* text = label->AddComponent<engine::TextMesh>();
  text->characterSize = kLabelCharacterSize;
  text->color = {1.0f, 0.85f, 0.45f, 1};
  MakePickup(*key, -1, InventoryItem::MessageType::Hint);
  key->AddComponent<KeyNameTag>();
  return key;
}

engine::Prefab KeyTemplate(std::shared_ptr<engine::Material> look) {
  return engine::Prefab(DoorAndKeyManager::kKeyPrefabName, [look](engine::Scene& scene) { return MakeKey(scene, look); });
}

/// A key of the level's own, already named.
GameObject* PlacedKey(Build& b, const engine::Prefab& key, int id, const std::string& roomName, Vector3 at) {
  GameObject* object = key.Build(b.scene);
  object->transform()->SetParent(b.places, false);
  object->transform()->setPosition(at);
  object->GetComponent<InventoryItem>()->InventoryID = id;
  object->GetComponent<InventoryItem>()->message = "你找到 " + roomName + " 门钥匙!";
  auto* tag = object->GetComponent<KeyNameTag>();
  tag->textMesh = object->transform()->children().front()->gameObject()->GetComponent<engine::TextMesh>();
  tag->SetKey(id, roomName);
  return object;
}

Vector3 PlaceAt(const Build& b, const std::string& name) {
  const LayoutPlace* place = b.layout.FindPlace(name);
  return place ? place->at : Vector3(0, 0, 0);
}

GameObject* PlaceObject(Build& b, const std::string& name) {
  Transform* found = b.places->Find(name);
  return found ? found->gameObject() : nullptr;
}

void SetDoorKeys(const AIRoom& room, Type_Key keyType, int keyId, bool locked) {
  for (const auto& door : room.door) {
    DynamicObject* dynamic = door ? door->dynamicObj.get() : nullptr;
    if (!dynamic) continue;
    dynamic->keyType = keyType;
    dynamic->keyID = keyId;
    if (locked) dynamic->useType = Type_Use::Locked;
  }
}

// --- the placement ------------------------------------------------------------

/// Every sink stands in a fixture of its own: the blood goes into the fixture of the sink it chose.
void BuildSinkFixtures(Build& b, DoorAndKeyManager& keys) {
  for (int i = 0; i < 4; ++i) {
    GameObject* sink = PlaceObject(b, "Sink " + std::to_string(i));
    if (!sink) continue;
    GameObject* fixture = b.scene.CreateGameObject("SinkFixture " + std::to_string(i), b.places);
    fixture->transform()->setPosition(sink->transform()->position());
    sink->transform()->SetParent(fixture->transform(), true);
    keys.bloodSinks.emplace_back(sink->GetComponent<engine::MeshRenderer>());
  }
  keys.bloodySinkMat = std::make_shared<engine::Material>("BloodySink");
  keys.bloodySinkMat->setColor({0.55f, 0.16f, 0.14f, 1});
  if (GameObject* blood = PlaceObject(b, "BloodInSink")) {
    PlainBox(b.scene, blood->transform(), "Blood", Glowing("Blood", {0.35f, 0.02f, 0.02f, 1}, {0.05f, 0, 0, 1}),
             {0, 0.46f, 0}, {0.6f, 0.02f, 0.4f});
    keys.bloodInSink = blood->transform();
  }
}

void BuildItems(Build& b, DoorAndKeyManager& keys, const engine::Prefab& key) {
  // The healing items and the shoes act where they lie; their templates come with the pickups.
  const engine::PrefabRegistry& prefabs = b.scene.engine()->prefabs();
  keys.firstAidKitPrefab = prefabs.Find(kFirstAidKitTemplate);
  keys.antidoteBottlePrefab = prefabs.Find(kAntidoteBottleTemplate);
  GameObject* extraKit = keys.firstAidKitPrefab.Build(b.scene);
  extraKit->transform()->SetParent(b.places, false);
  extraKit->transform()->setPosition(PlaceAt(b, "StaffWardrobe") + Vector3(0, 1.0f, 0.1f));
  keys.firstAidKit = extraKit;
  MarkSaved(*extraKit, SaveType::ObjectActive, "first-aid kit");  // used up, it stays so in a saved game
  keys.shoes = prefabs.Find(kShoesTemplate).Build(b.scene);
  keys.shoes->transform()->SetParent(b.places, false);
  for (int group = 0; group < 2; ++group) {
    auto* points = b.scene.CreateGameObject("ShoesSpawnPoints " + std::to_string(group), b.places)->AddComponent<ShoesSpawnPoints>();
    for (int i = 0; i < DoorAndKeyManager::kShoesPointsUsed; ++i) {
      if (GameObject* point = PlaceObject(b, "ShoesSpawnPoints " + std::to_string(group) + " " + std::to_string(i)))
        points->points.emplace_back(point->transform());
    }
    keys.shoesSpawnPoints.emplace_back(points);
  }
  keys.infirmaryKey = PlacedKey(b, key, kInfirmaryKeyId, "Infirmary", PlaceAt(b, "InfirmaryKeySpawn"));
  keys.infirmaryKeySpawns = PlaceObject(b, "InfirmaryKeySpawn")->transform();
  keys.officeRoomKey = PlacedKey(b, key, kOfficeKeyId, "Registry", PlaceAt(b, "Chair"));
  // The first key is used up on the registry's door; a capture locks the player in again,
  // and the second phase leaves this spare one by the chair to get out with.
  GameObject* spare = PlacedKey(b, key, kOfficeKeyId, "Registry", PlaceAt(b, "Chair") + Vector3(0.6f, 0, 0.3f));
  spare->setName("SpareRegistryKey");
  spare->SetActive(false);
  if (b.gameManager) b.gameManager->objectsToApearLater.emplace_back(spare);
}

/// Classrooms, the infirmary and the staff room open with keys; the exit with the keypad only.
void SetDoorLocks(Build& b) {
  for (AIRoom* room : b.roomOrder) {
    if (room->roomType == RoomType::ClassRoom) SetDoorKeys(*room, Type_Key::Inventory, room->GetKeyID(), false);
    if (room->roomType == RoomType::Infirmary) SetDoorKeys(*room, Type_Key::Inventory, kInfirmaryKeyId, true);
    if (room->roomType == RoomType::StaffRoom) SetDoorKeys(*room, Type_Key::Inventory, kOfficeKeyId, false);
  }
  if (AIRoom* exit = b.roomByName.count("Exit") ? b.roomByName.at("Exit") : nullptr) {
    SetDoorKeys(*exit, Type_Key::Script, exit->GetKeyID(), true);
  }
}

DoorAndKeyManager& BuildPlacement(Build& b, LettersPuzzleManager& letters) {
  auto* keys = b.scene.CreateGameObject("DoorAndKeyManager")->AddComponent<DoorAndKeyManager>();
  for (GameObject* root : b.scene.GetRootGameObjects()) {
    if (auto* manager = root->GetComponent<AIRoomManager>()) keys->roomManager = manager;
  }
  keys->letterPuzzleManager = &letters;
  if (auto it = b.roomByName.find("Storage"); it != b.roomByName.end()) keys->storageRoom = it->second;
  if (GameObject* lever = PlaceObject(b, DynamicName::PowerSwitch)) keys->powerSwitch = lever->GetComponent<AIInteractibleObject>();
  const auto keyLook = Glowing("Key", {0.85f, 0.7f, 0.3f, 1}, {0.35f, 0.28f, 0.1f, 1});
  keys->keyPrefab = KeyTemplate(keyLook);
  keys->nonGlowKeyMat = Glowing("KeyNoGlow", {0.6f, 0.5f, 0.25f, 1}, engine::Color::black());
  // A key dropped from the inventory is built from the same template.
  b.scene.engine()->prefabs().Register(keys->keyPrefab);
  BuildSinkFixtures(b, *keys);
  BuildItems(b, *keys, keys->keyPrefab);
  SetDoorLocks(b);
  return *keys;
}

// --- the letters boards and the keypad -------------------------------------------

LettersPuzzleManager& BuildLettersBoards(Build& b) {
  auto* letters = b.scene.CreateGameObject("LettersPuzzleManager")->AddComponent<LettersPuzzleManager>();
  for (int d = 0; d < 10; ++d) {
    letters->materials[static_cast<size_t>(d)] = Picture("Digit " + std::to_string(d), "Digits/" + std::to_string(d) + ".png");
  }
  const auto blank = std::make_shared<engine::Material>("BoardSlot");
  blank->setColor({0.16f, 0.26f, 0.2f, 1});
  for (AIRoom* room : b.roomOrder) {
    Transform* board = room->transform()->Find("LettersBoard " + room->roomName);
    if (!board) continue;
    // The slots hang in front of the board, unscaled by it, turned to face the
    // way a picture reads: along their forward, which points into the wall.
    GameObject* slots = b.scene.CreateGameObject("LettersSlots", room->transform());
    slots->transform()->SetPositionAndRotation(board->position(), board->rotation() * engine::Quat::Euler(0, 180, 0));
    auto* letterBoard = slots->AddComponent<LettersPuzzleBoard>();
    for (int k = 0; k < LettersPuzzleManager::kCodeLength; ++k) {
      GameObject* holder = PlainBox(b.scene, slots->transform(), "Slot " + std::to_string(k), blank,
                                    {-1.05f + 0.7f * static_cast<float>(k), 0, -0.04f}, {0.5f, 0.7f, 0.01f});
      letterBoard->holders.emplace_back(holder->GetComponent<engine::MeshRenderer>());
    }
  }
  return *letters;
}

void BuildKeypad(Build& b, LettersPuzzleManager& letters) {
  const LayoutPlace* place = b.layout.FindPlace("Keypad");
  if (!place) return;
  GameObject* panel = b.scene.CreateGameObject("KeypadPanel", b.places);
  // The keys face into the vestibule, away from the exit door's wall.
  panel->transform()->SetPositionAndRotation(place->at + Vector3(0, 0, 0.04f), engine::Quat::identity);
  auto* keypad = panel->AddComponent<Keypad>();
  letters.keyPad = keypad;
  MarkSaved(*panel, SaveType::Keypad, "keypad");
  const auto keyLook = Glowing("KeypadKey", {0.7f, 0.7f, 0.72f, 1}, {0.05f, 0.05f, 0.06f, 1});
  for (int number = 0; number <= Keypad::kConfirm; ++number) {
    // Rows of 1-2-3 from the top; the last row erase, 0, confirm.
    const int slot = number == 0 ? 10 : number == Keypad::kErase ? 9 : number == Keypad::kConfirm ? 11 : number - 1;
    const Vector3 at{-0.08f + 0.08f * static_cast<float>(slot % 3), 0.06f - 0.07f * static_cast<float>(slot / 3), 0.02f};
    GameObject* key = UsableBox(b.scene, panel->transform(), "KeypadKey " + std::to_string(number), keyLook, at, {0.06f, 0.05f, 0.02f});
    key->AddComponent<KeypadButton>()->number = number;
  }
  GameObject* display = b.scene.CreateGameObject("KeypadDisplay", panel->transform());
  // Text reads along its forward: the display's looks back at the keypad's front.
  display->transform()->localPosition = {0, 0.13f, 0.04f};
  display->transform()->localRotation = engine::Quat::Euler(0, 180, 0);
  keypad->AccessCodeText = display->AddComponent<engine::TextMesh>();
  keypad->AccessCodeText->characterSize = kDisplayCharacterSize;
  keypad->LedOff = Glowing("LedOff", {0.15f, 0.15f, 0.15f, 1}, engine::Color::black());
  keypad->LedRedOn = Glowing("LedRedOn", {1, 0.1f, 0.1f, 1}, {1, 0.1f, 0.1f, 1});
  keypad->LedGreenOn = Glowing("LedGreenOn", {0.1f, 1, 0.2f, 1}, {0.1f, 1, 0.2f, 1});
  keypad->LedRed = PlainBox(b.scene, panel->transform(), "LedRed", keypad->LedRedOn, {-0.1f, 0.175f, 0.03f}, Vector3(0.03f))
                       ->GetComponent<engine::MeshRenderer>();
  keypad->LedGreen = PlainBox(b.scene, panel->transform(), "LedGreen", keypad->LedOff, {0.1f, 0.175f, 0.03f}, Vector3(0.03f))
                         ->GetComponent<engine::MeshRenderer>();
  keypad->enterCode = engine::AudioClip::Silent("keypad_beep", 0.12f);
  keypad->accessGranted = engine::AudioClip::Silent("keypad_granted", 0.8f);
  keypad->accessDenied = engine::AudioClip::Silent("keypad_denied", 0.8f);
  // The right code is the only way through the exit.
  AIRoom* exit = b.roomByName.count("Exit") ? b.roomByName.at("Exit") : nullptr;
  DynamicObject* exitDoor = exit && !exit->door.empty() && exit->door.front() ? exit->door.front()->dynamicObj.get() : nullptr;
  if (!exitDoor) {
    engine::Log::Warning("School: no exit door for the keypad to open");
    return;
  }
  keypad->OnAccessGranted.AddListener([door = engine::Ref<DynamicObject>(exitDoor)] {
    if (DynamicObject* d = door.get()) d->UnlockDoor();
  });
}

/// The escape's cut-scene outside: a camera looking back at the exit and the
/// player's figure running away from it.
void BuildEndingScene(Build& b, const Transform& exit) {
  GameObject* scene = b.scene.CreateGameObject("EndingSequence");
  auto* ending = scene->AddComponent<EndingSequenceController>();
  GameObject* place = b.scene.CreateGameObject("EndingCamPlace", scene->transform());
  const Vector3 eye = exit.position() + Vector3(4.0f, 1.6f, -4.0f);
  place->transform()->SetPositionAndRotation(eye, engine::Quat::LookRotation(exit.position() - eye));
  ending->camPositions = {place->transform()};
  GameObject* camera = b.scene.CreateGameObject("EndingCam", scene->transform());
  ending->endingCam = camera->AddComponent<engine::Camera>();
  camera->SetActive(false);
  const auto cloth = std::make_shared<engine::Material>("RunnerCloth");
  cloth->setColor({0.2f, 0.22f, 0.3f, 1});
  // The cut-scene's root stands at the origin, so the figure's local place is its world place.
  GameObject* runner = PlainBox(b.scene, scene->transform(), "EndPlayerRunner", cloth,
                                exit.position() + Vector3(0.0f, 0.9f, -2.0f), {0.5f, 1.8f, 0.4f});
  runner->SetActive(false);
  ending->endPlayerRunner = runner;
}

/// Where the player walks out: a trigger volume beyond the exit door, which
/// ends the game well once the door is open.
void BuildExitTrigger(Build& b) {
  GameObject* exit = PlaceObject(b, "ExitTrigger");
  if (!exit) return;
  auto* volume = exit->AddComponent<engine::BoxCollider>();
  volume->size = {4.0f, 2.0f, 3.0f};
  volume->isTrigger = true;
  AIRoom* room = b.roomByName.count("Exit") ? b.roomByName.at("Exit") : nullptr;
  auto* trigger = exit->AddComponent<EndGameTrigger>();
  trigger->exitDoor = room && !room->door.empty() && room->door.front() ? room->door.front()->dynamicObj.get() : nullptr;
  BuildEndingScene(b, *exit->transform());
}

}  // namespace

void BuildEscape(Build& b) {
  LettersPuzzleManager& letters = BuildLettersBoards(b);
  BuildKeypad(b, letters);
  BuildPlacement(b, letters);
  BuildExitTrigger(b);
  BuildPowerAndLights(b);
}

}  // namespace content::school
