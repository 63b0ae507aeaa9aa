// The things the player picks up to look at or carry: the note and a battery
// on the staff room desk, examined in front of the eye, and books lying on
// desks of a classroom, carried and thrown; and the janitor's valve and
// drawer, worked by taps and the look. All of them sit on the Interact layer;
// the examine, drag and tap code tell them apart by their tags.
#include <string>

#include "content/PlayerInteraction.h"
#include "content/SchoolParts.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/VELK_GameManager.h"
#include "interaction/DragSound.h"
#include "interaction/DynamicObject.h"
#include "interaction/ExamineItem.h"
#include "interaction/InventoryItem.h"
#include "yandere/markup/AIRoom.h"

namespace content::school {

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr const char* kStaffDesk = "StaffDesk";
constexpr const char* kBookRoom = "B3";
constexpr const char* kBatteryTemplate = "BatteryDrop";
constexpr const char* kWorksRoom = "Janitor";
/// Seconds of turning that close the janitor's valve; units a drawer comes out.
constexpr float kValveTurnSeconds = 3.0f;
constexpr float kDrawerTravel = 0.35f;
constexpr const char* kValveClosedHint = "阀门拧紧了，水管里的声音停了。";
constexpr const char* kNoteText =
    "如果你读到这张纸条，说明她又把人带回来了。\n"
    "她看不见你的时候，会蹲在课桌后面等。别在教室里停太久。\n"
    "钥匙在她手里的时候，门是锁着的；电源在储藏室。\n"
    "(If you are reading this, she has brought someone back again. When she cannot see you she crouches "
    "behind the desks and waits. Do not stay long in the classrooms. The power is in the storage room.)";

/// A loose thing on the Interact layer: a body around a drawn box, its collider a little larger to aim at.
GameObject* Loose(Build& b, const std::string& name, const std::string& tag, const Vector3& at, const Vector3& size,
                  const std::shared_ptr<engine::Material>& material) {
  GameObject* thing = b.scene.CreateGameObject(name, b.places);
  thing->transform()->setPosition(at);
  thing->setTag(tag);
  thing->setLayer(kInteractLayer);
  thing->AddComponent<engine::BoxCollider>()->size = size + Vector3(0.04f, 0.04f, 0.04f);
  thing->AddComponent<engine::Rigidbody>();
  Box(b, thing->transform(), "Model", material, engine::Vec3::zero, size, false);
  return thing;
}

void PlaceNote(Build& b, const Vector3& deskTop) {
  const auto paper = Glowing("Paper", {0.86f, 0.84f, 0.78f, 1}, {0.3f, 0.29f, 0.26f, 1});
  GameObject* note = Loose(b, "Note", "Paper", deskTop + Vector3(0, 0.01f, -0.25f), {0.21f, 0.004f, 0.3f}, paper);
  // A paper keeps still on the desk: it goes back kinematic when put down.
  note->GetComponent<engine::Rigidbody>()->setIsKinematic(true);
  auto* item = note->AddComponent<ExamineItem>();
  item->examineType = ExamineItem::type::Paper;
  item->examineDistance = 0.45f;
  item->examineObjectName = "便条";
  item->paperReadText = kNoteText;
  item->textSize = 24;
  // Flat on the desk: its face turns up towards the eye.
  item->paperRotation = {-90.0f, 0.0f, 0.0f};
}

/// The battery lying on the desk is looked at before it is taken.
void PlaceBattery(Build& b, const Vector3& deskTop) {
  engine::Engine& engine = *b.scene.engine();
  GameObject* battery = engine.Instantiate(engine.prefabs().Find(kBatteryTemplate), deskTop + Vector3(0, 0.05f, 0.3f),
                                           engine::Quat::identity, b.places);
  if (!battery) return;
  // Not one of the loose batteries of the spots: this one is looked at first.
  battery->setName("ExaminedBattery");
  battery->setTag("Examine");
  // Taken, it hides and is saved so, as the pickups of the spots are.
  if (auto* pickup = battery->GetComponent<InventoryItem>()) pickup->disableType = InventoryItem::DisableType::Disable;
  MarkSaved(*battery, SaveType::RendererActive, "pickup ExaminedBattery");
  auto* item = battery->AddComponent<ExamineItem>();
  item->examineDistance = 0.4f;
  item->examineObjectName = "电池";
  item->isUsable = true;
  item->examineSound = engine::AudioClip::Silent("item_pickup", 0.3f);
}

void PlaceBooks(Build& b) {
  auto room = b.roomByName.find(kBookRoom);
  engine::Transform* desks = room != b.roomByName.end() ? room->second->transform()->Find("Desks") : nullptr;
  if (!desks || desks->childCount() < 3) {
    engine::Log::Warning("School: the books' classroom has too few desks; no books lie there");
    return;
  }
  const auto cover = Glowing("BookCover", {0.45f, 0.12f, 0.1f, 1}, {0.03f, 0.008f, 0.006f, 1});
  // A thrown book moves farther in one physics step than a floor slab is thick.
  auto swept = [](GameObject* thing) {
    thing->GetComponent<engine::Rigidbody>()->setCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    return thing;
  };
  const Vector3 book{0.17f, 0.04f, 0.24f};
  // Beside the middle of the top, where a loose key may lie.
  auto onDesk = [&](int index) { return desks->GetChild(index)->position() + Vector3(0.3f, 0.8f, 0.0f); };
  swept(Loose(b, "Book", "Grab", onDesk(0), book, cover));
  GameObject* loud = swept(Loose(b, "Book", "Grab", onDesk(1), book, cover));
  auto* sound = loud->AddComponent<DragSound>();
  sound->dragSound = engine::AudioClip::Silent("item_pickup", 0.3f);
  sound->dragVolume = 0.6f;
  swept(Loose(b, "Dictionary", "OnlyGrab", onDesk(2), book + Vector3(0, 0.04f, 0), cover))
      ->GetComponent<engine::Rigidbody>()
      ->setMass(2.0f);
}

/// A mouse-driven dynamic object of `type` on the Interact layer, worked by the tap controller.
DynamicObject& MouseWorked(GameObject& object, Type_Dynamic type) {
  object.setLayer(kInteractLayer);
  object.setTag(kDynamicObjectTag);
  auto* dynamic = object.AddComponent<DynamicObject>();
  dynamic->dynamicType = type;
  dynamic->interactType = Type_Interact::Mouse;
  return *dynamic;
}

/// The janitor's water valve on the east wall, and a cabinet whose drawer is pulled out by the look.
void PlaceJanitorWorks(Build& b) {
  auto room = b.roomByName.find(kWorksRoom);
  if (room == b.roomByName.end()) {
    engine::Log::Warning("School: no janitor's room; its valve and drawer are not built");
    return;
  }
  engine::Transform* t = room->second->transform();
  const float floorY = b.layout.FloorY(1);
  GameObject* valve = BoxAtWorld(b, t, "Valve", b.palette.steel, {63.86f, floorY + 1.3f, 21.0f}, {0.45f, 0.45f, 0.06f});
  valve->transform()->setRotation(engine::Quat::LookRotation(engine::Vec3::left));
  DynamicObject& wheel = MouseWorked(*valve, Type_Dynamic::Valve);
  wheel.valveTurnSpeed = 15.0f;
  wheel.valveTurnTime = kValveTurnSeconds;
  wheel.valveSoundAfter = 0.6f;
  wheel.valveTurnSounds = {engine::AudioClip::Silent("valve_turn_1", 0.4f), engine::AudioClip::Silent("valve_turn_2", 0.4f)};
  wheel.InteractEvent.AddListener([] {
    if (VELK_GameManager::instance) VELK_GameManager::instance->ShowHint(kValveClosedHint);
  });

  GameObject* cabinet = BoxAtWorld(b, t, "JanitorCabinet", b.palette.desk, {57.5f, floorY + 0.45f, 27.6f}, {0.8f, 0.9f, 0.6f});
  cabinet->transform()->setRotation(engine::Quat::LookRotation(engine::Vec3::back));
  // The drawer slides in a slot on the cabinet's face whose z runs out into the room.
  GameObject* slot = b.scene.CreateGameObject("DrawerSlot", t);
  slot->transform()->SetPositionAndRotation({57.5f, floorY + 0.7f, 27.28f}, engine::Quat::LookRotation(engine::Vec3::back));
  GameObject* front = b.scene.CreateGameObject("Drawer", slot->transform());
  front->AddComponent<engine::BoxCollider>()->size = {0.7f, 0.25f, 0.06f};
  Box(b, front->transform(), "Front", b.palette.desk, engine::Vec3::zero, {0.7f, 0.25f, 0.06f}, false);
  DynamicObject& drawer = MouseWorked(*front, Type_Dynamic::Drawer);
  drawer.minMaxMove = {0.0f, kDrawerTravel};
  drawer.Open = engine::AudioClip::Silent("drawer_slide_out", 0.5f);
  drawer.Close = engine::AudioClip::Silent("drawer_slide_in", 0.5f);
}

}  // namespace

void PlaceHandledThings(Build& b) {
  if (engine::Transform* desk = b.places->Find(kStaffDesk)) {
    const Vector3 top = desk->position() + Vector3(0, desk->localScale.y * 0.5f, 0);
    PlaceNote(b, top);
    PlaceBattery(b, top);
  } else {
    engine::Log::Warning("School: the layout has no staff desk; there is no note to read");
  }
  PlaceBooks(b);
  PlaceJanitorWorks(b);
}

}  // namespace content::school
