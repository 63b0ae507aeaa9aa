// One room of the school: its floor tile, the AIRoom with every spot the
// yandere uses, its doors and lockers (legacy clips, interaction spots, nodes
// on both sides), desks, tables she slides over, shelves and the cabinet that
// carry the key spawn points, its lamps and light switch.
#include <algorithm>
#include <cmath>

#include "content/PlayerInteraction.h"
#include "content/SchoolParts.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/OffMeshLink.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Visibility.h"
#include "interaction/DynamicNode.h"
#include "interaction/DynamicObject.h"
#include "kit/BreakableWindow.h"
#include "level/WallLamp.h"
#include "player/functions/HideBehind.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"
#include "yandere/markup/CustomTag.h"
#include "yandere/markup/KeyPointsInRoom.h"
#include "yandere/markup/StalkPoint.h"
#include "yandere/markup/Waypoint.h"

namespace content::school {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kDoorWidth = 1.2f;
constexpr float kSpotDistance = 0.9f;
constexpr float kSwing = 0.8f;          // seconds to open or close a door
constexpr float kDeskTop = 0.76f;
/// Height above the floor of a crouch spot beside a desk.
constexpr float kHideSpotHeight = 0.5f;
constexpr float kLockerSize = 1.2f;
constexpr float kLockerHeight = 2.5f;
constexpr float kLampHeight = 3.6f;
/// How far in from the main door the room's centre waypoint lies (clear of the furniture).
constexpr float kRoomPointDepth = 2.5f;
/// How far from its room's walls a spot she stands at lies at least, clear of the
/// strip along the walls that the navigation mesh leaves out (units).
constexpr float kSpotWallMargin = 0.6f;

/// Where an opening is and which way is into the room.
struct DoorFrame {
  Vector3 position;
  Vector3 inward;
  Vector3 along;
};

DoorFrame FrameOf(const Build& b, const LayoutRoom& room, const LayoutOpening& opening) {
  constexpr float eps = 0.01f;
  Vector3 inward{0, 0, 0};
  if (std::abs(opening.at.y - room.rect.z0) < eps) inward = {0, 0, 1};
  else if (std::abs(opening.at.y - room.rect.z1) < eps) inward = {0, 0, -1};
  else if (std::abs(opening.at.x - room.rect.x0) < eps) inward = {1, 0, 0};
  else inward = {-1, 0, 0};
  // The door's own right: its hinge stands at -along, the leaf swings in along +inward.
  return {b.At(opening.at, room.floor), inward, engine::Quat::LookRotation(inward) * Vector3(1, 0, 0)};
}

bool ClearOfTheWalls(const LayoutRoom& room, const Vector3& p) { return room.rect.Contains({p.x, p.z}, kSpotWallMargin); }

/// A spot she stands at inside the room: one that a door near a corner would put
/// against or through a wall is moved back onto the room's floor.
Vector3 InsideRoom(const LayoutRoom& room, Vector3 p) {
  p.x = std::clamp(p.x, room.rect.x0 + kSpotWallMargin, room.rect.x1 - kSpotWallMargin);
  p.z = std::clamp(p.z, room.rect.z0 + kSpotWallMargin, room.rect.z1 - kSpotWallMargin);
  return p;
}

GameObject* Marker(Build& b, Transform* parent, const std::string& name, Vector3 world) {
  GameObject* object = b.scene.CreateGameObject(name, parent);
  object->transform()->setPosition(world);
  return object;
}

/// Which animation events a swing's clips carry: none, the open and close events
/// of doors and lockers, or those and a door's slam (a door she kicks open hits
/// whoever stands behind it, as the leaf flies, before it counts as open).
enum class SwingEvents { None, OpenClose, OpenCloseSlam };
/// Seconds into the opening clip at which a kicked door hits.
constexpr float kSlamAt = 0.05f;

/// A hinge swing of `degrees` about the child "Hinge", and back.
void AddSwingClips(GameObject& object, const std::string& open, const std::string& close, float degrees, SwingEvents events) {
  auto opening = std::make_shared<engine::AnimationClip>(open, kSwing);
  opening->AddCurve("Hinge", engine::CurveProperty::Rotation, {{0.0f, {0, 0, 0}}, {kSwing, {0, degrees, 0}}});
  auto closing = std::make_shared<engine::AnimationClip>(close, kSwing);
  closing->AddCurve("Hinge", engine::CurveProperty::Rotation, {{0.0f, {0, degrees, 0}}, {kSwing, {0, 0, 0}}});
  if (events == SwingEvents::OpenCloseSlam) opening->AddEvent(kSlamAt, "SlamOpenDoorEvent");
  if (events != SwingEvents::None) {
    opening->AddEvent(0.1f, "DoorOpenEvent");
    closing->AddEvent(kSwing, "DoorCloseEvent");
  }
  auto* animation = object.AddComponent<engine::Animation>();
  animation->AddClip(opening);
  animation->AddClip(closing);
}

/// `sound` ("door", "locker") starts the clip names: the desktop's sound maker
/// makes each clip from its name, so the name says what is heard.
DynamicObject* SwingingDoor(GameObject& object, const std::string& open, const std::string& close,
                            const std::string& sound) {
  auto* dynamic = object.AddComponent<DynamicObject>();
  dynamic->dynamicType = Type_Dynamic::Door;
  dynamic->interactType = Type_Interact::Animation;
  dynamic->useAnim = dynamic->useAnim2 = open;
  dynamic->backUseAnim = dynamic->backUseAnim2 = close;
  dynamic->m_Animation = object.GetComponent<engine::Animation>();
  dynamic->Open = engine::AudioClip::Silent(sound + "_open", kSwing);
  dynamic->Close = engine::AudioClip::Silent(sound + "_close", 0.5f);
  dynamic->LockedTry = engine::AudioClip::Silent(sound + "_locked_rattle", 0.6f);
  dynamic->UnlockSound = engine::AudioClip::Silent(sound + "_unlock", 0.5f);
  return dynamic;
}

/// A thin trigger just off one face of a leaf (`face` -1 or 1 along the
/// leaf's z) that hands the player's use on to what the leaf belongs to. Her
/// rays pass through triggers, so she still meets the leaf and its name.
DynamicNode* UseNode(Build& b, GameObject& leaf, DynamicObject& target, const std::string& name, float face, bool isSide) {
  GameObject* node = b.scene.CreateGameObject(name, leaf.transform());
  node->setLayer(kInteractLayer);  // what the player's interaction ray answers to
  node->transform()->localPosition = {0, 0, 0.6f * face};
  node->transform()->localScale = {1, 1, 0.2f};
  node->AddComponent<engine::BoxCollider>()->isTrigger = true;
  auto* dynamicNode = node->AddComponent<DynamicNode>();
  dynamicNode->door = &target;
  dynamicNode->isSide = isSide;
  AddAutoTitle(*node);
  return dynamicNode;
}

/// A door in its opening: the leaf swings into the room on its hinge; the
/// spot on each side is where she stands to use it.
AIInteractibleObject* BuildDoor(Build& b, AIRoom& room, const LayoutRoom& layoutRoom, const LayoutOpening& opening, int index) {
  const DoorFrame frame = FrameOf(b, layoutRoom, opening);
  GameObject* door = b.scene.CreateGameObject("door " + layoutRoom.name + " " + std::to_string(index), room.transform());
  door->transform()->SetPositionAndRotation(frame.position, engine::Quat::LookRotation(frame.inward));
  door->AddComponent<engine::NavMeshModifier>()->ignoreFromBuild = true;  // she opens doors; the mesh runs through them
  auto* obstacle = door->AddComponent<engine::NavMeshObstacle>();
  obstacle->center = {-kDoorWidth * 0.5f, kDoorHeight * 0.5f, kDoorWidth * 0.5f};  // the open leaf
  obstacle->size = {0.1f, kDoorHeight, kDoorWidth};

  GameObject* hinge = b.scene.CreateGameObject("Hinge", door->transform());
  hinge->transform()->localPosition = {-kDoorWidth * 0.5f, 0, 0};
  // The leaf is what her door ray meets, so it carries the name she looks for.
  GameObject* leaf = Box(b, hinge->transform(), YandereAI::kDoorName, b.palette.door, {kDoorWidth * 0.5f, kDoorHeight * 0.5f, 0},
                         {kDoorWidth - 0.04f, kDoorHeight - 0.02f, 0.05f});
  AddSwingClips(*door, "DoorOpen", "DoorClose", -95.0f, SwingEvents::OpenCloseSlam);
  DynamicObject* dynamic = SwingingDoor(*door, "DoorOpen", "DoorClose", "door");
  MarkSaved(*door, SaveType::Door, door->name());

  auto* marker = door->AddComponent<AIInteractibleObject>();
  marker->room = &room;
  marker->dynamicObj = dynamic;
  // Spot 0's forward points away from the door: she faces the door along its reverse.
  GameObject* outside = Marker(b, door->transform(), "Spot Outside", frame.position - frame.inward * kSpotDistance);
  outside->transform()->setRotation(engine::Quat::LookRotation(-frame.inward));
  marker->pointsOfInteraction.emplace_back(outside);
  marker->pointsOfInteraction.emplace_back(Marker(b, door->transform(), "Spot Inside", frame.position + frame.inward * kSpotDistance));
  // The leaf's face towards the room (+z) opens the door the other way.
  marker->childrenNodes.emplace_back(UseNode(b, *leaf, *dynamic, "Node Outside", -1.0f, false));
  marker->childrenNodes.emplace_back(UseNode(b, *leaf, *dynamic, "Node Inside", 1.0f, true));
  auto* gap = door->AddComponent<engine::VisibilityPortal>();
  gap->box = GapIn(b, layoutRoom, opening, 0, kDoorHeight);
  gap->door = hinge->transform();
  if (opening.glass) {
    leaf->GetComponent<engine::MeshRenderer>()->setSharedMaterial(1, b.palette.glass);
    GameObject* pane = Box(b, leaf->transform(), "Glass", b.palette.glass, {0.15f, 0.22f, 0}, {0.4f, 0.3f, 1.3f}, false);
    marker->glassWindow = pane->AddComponent<kit::BreakableWindow>();
    gap->pane = pane->GetComponent<engine::MeshRenderer>()->bounds();
  }
  return marker;
}

/// A locker: a steel cabinet open at the front, its door "locker" on a hinge
/// (the leaf her locker ray meets bears the name too),
/// the spots in front, beside and inside, and the tile inside it.
AIInteractibleObject* BuildLocker(Build& b, AIRoom& room, const LayoutRoom& layoutRoom, const LayoutLocker& entry, int index) {
  GameObject* cabinet = b.scene.CreateGameObject("Locker " + layoutRoom.name + " " + std::to_string(index), room.transform());
  const Vector3 front{entry.facing.x, 0, entry.facing.y};
  cabinet->transform()->SetPositionAndRotation(b.At(entry.at, layoutRoom.floor), engine::Quat::LookRotation(front));
  Transform* t = cabinet->transform();
  const float h = kLockerHeight, s = kLockerSize, wall = 0.1f;
  Box(b, t, "Back", b.palette.locker, {0, h * 0.5f, -(s - wall) * 0.5f}, {s, h, wall});
  Box(b, t, "Left", b.palette.locker, {-(s - wall) * 0.5f, h * 0.5f, 0}, {wall, h, s});
  Box(b, t, "Right", b.palette.locker, {(s - wall) * 0.5f, h * 0.5f, 0}, {wall, h, s});
  Box(b, t, "Top", b.palette.locker, {0, h - wall * 0.5f, 0}, {s, wall, s});

  GameObject* door = b.scene.CreateGameObject("locker", t);
  door->transform()->localPosition = {0, 0, s * 0.5f};
  door->AddComponent<engine::NavMeshModifier>()->ignoreFromBuild = true;
  GameObject* hinge = b.scene.CreateGameObject("Hinge", door->transform());
  hinge->transform()->localPosition = {-(s - 2 * wall) * 0.5f, 0, 0};
  GameObject* leaf = Box(b, hinge->transform(), YandereAI::kLockerName, b.palette.locker,
                         {(s - 2 * wall) * 0.5f, (h - wall) * 0.5f, 0}, {s - 2 * wall, h - wall, 0.04f});
  // The closing clip's event is what sounds the locker shut.
  AddSwingClips(*door, "LockerOpen", "LockerClose", -100.0f, SwingEvents::OpenClose);
  DynamicObject* dynamic = SwingingDoor(*door, "LockerOpen", "LockerClose", "locker");
  MarkSaved(*door, SaveType::Door, "locker " + layoutRoom.name + " " + std::to_string(index));
  // The player uses the locker from in front, and from inside once in it,
  // so a locker shut on the player opens again.
  UseNode(b, *leaf, *dynamic, "Node Front", 1.0f, false);
  UseNode(b, *leaf, *dynamic, "Node Inside", -1.0f, true);

  auto* marker = door->AddComponent<AIInteractibleObject>();
  marker->isLocker = true;
  marker->room = &room;
  marker->dynamicObj = dynamic;
  auto spot = [&](const char* name, Vector3 local) {
    GameObject* point = b.scene.CreateGameObject(name, t);
    point->transform()->localPosition = local;
    marker->pointsOfInteraction.emplace_back(point);
  };
  spot("Spot Front", {0, 0, s * 0.5f + 0.8f});
  // Beside it on the side the room goes on: a locker in a corner has a wall on its right.
  const Vector3 besideRight{s, 0, s * 0.5f + 0.6f};
  spot("Spot Beside", ClearOfTheWalls(layoutRoom, t->TransformPoint(besideRight)) ? besideRight
                                                                                : Vector3{-s, besideRight.y, besideRight.z});
  spot("Spot Inside", {0, 0, 0});

  CustomTag* tile = FloorTile(b, t, "LockerFloor", {0, 0.01f, 0}, {s - 2 * wall, 0.02f, s - 2 * wall}, AIFloor::Locker);
  tile->room = &room;
  tile->locker = marker;
  tile->lightSetIndex = layoutRoom.lightSet;
  return marker;
}

// Crouch spots on the four sides of a desk, low enough that its top hides her.
void AddHidingSpots(Build& b, AIRoom& room, GameObject& desk) {
  auto* spots = desk.AddComponent<HideBehind>();
  const Vector3 around[] = {{0, kHideSpotHeight, 0.65f}, {0, kHideSpotHeight, -0.65f},
                            {0.8f, kHideSpotHeight, 0}, {-0.8f, kHideSpotHeight, 0}};
  for (const Vector3& local : around) {
    GameObject* point = b.scene.CreateGameObject("HidePoint", desk.transform());
    point->transform()->localPosition = local;
    spots->points.emplace_back(point->transform());
  }
  room.hidingSpots.emplace_back(spots);
}

void BuildDesk(Build& b, AIRoom& room, Transform* parent, Vector3 at, int number) {
  GameObject* desk = b.scene.CreateGameObject("Desk " + std::to_string(number), parent);
  desk->transform()->setPosition(at);
  auto* body = desk->AddComponent<engine::BoxCollider>();  // one solid block: nobody crawls under a desk
  body->center = {0, 0.38f, 0};
  body->size = {1.0f, 0.76f, 0.55f};
  Box(b, desk->transform(), "Top", b.palette.desk, {0, 0.74f, 0}, {1.0f, 0.04f, 0.55f}, false);
  Box(b, desk->transform(), "Legs", b.palette.steel, {0, 0.36f, 0}, {0.94f, 0.72f, 0.04f}, false);
  AddHidingSpots(b, room, *desk);
}

/// The cabinet whose top carries the last key spawn point: a hollow shell
/// (its first child), the door of its lower compartment (its second child,
/// where something can be hidden) and the drawer above it.
Transform* BuildCabinet(Build& b, Transform* parent, Vector3 at, Vector3 facing, const std::string& roomName) {
  GameObject* cabinet = b.scene.CreateGameObject("Cabinet " + roomName, parent);
  cabinet->transform()->SetPositionAndRotation(at, engine::Quat::LookRotation(facing));
  GameObject* shell = b.scene.CreateGameObject("Shell", cabinet->transform());
  Transform* t = shell->transform();
  constexpr float w = 1.0f, h = 0.9f, d = 0.5f, side = 0.03f;
  Box(b, t, "Back", b.palette.desk, {0, h * 0.5f, -(d - side) * 0.5f}, {w, h, side});
  Box(b, t, "Left", b.palette.desk, {-(w - side) * 0.5f, h * 0.5f, 0}, {side, h, d});
  Box(b, t, "Right", b.palette.desk, {(w - side) * 0.5f, h * 0.5f, 0}, {side, h, d});
  Box(b, t, "Top", b.palette.desk, {0, h - side * 0.5f, 0}, {w, side, d});
  Box(b, t, "Bottom", b.palette.desk, {0, side * 0.5f, 0}, {w, side, d});
  Box(b, t, "Shelf", b.palette.desk, {0, 0.5f, 0}, {w, side, d});

  GameObject* door = b.scene.CreateGameObject("CabinetDoor", cabinet->transform());
  door->transform()->localPosition = {0, 0, d * 0.5f};
  GameObject* hinge = b.scene.CreateGameObject("Hinge", door->transform());
  hinge->transform()->localPosition = {-(w - 2 * side) * 0.5f, 0, 0};
  const Vector3 leafSize{w - 2 * side, 0.46f, 0.02f};
  GameObject* leaf = Box(b, hinge->transform(), "Leaf", b.palette.desk, {leafSize.x * 0.5f, 0.26f, 0}, leafSize, false);
  AddSwingClips(*door, "CabinetOpen", "CabinetClose", -100.0f, SwingEvents::None);
  DynamicObject* dynamic = SwingingDoor(*door, "CabinetOpen", "CabinetClose", "cabinet");
  UseNode(b, *leaf, *dynamic, "Node Front", 1.0f, false);

  GameObject* drawer = b.scene.CreateGameObject("draws", cabinet->transform());
  drawer->transform()->localPosition = {0, 0.7f, 0.26f};
  const Vector3 front{0.9f, 0.3f, 0.03f};
  Box(b, drawer->transform(), "Front", b.palette.desk, {0, 0, 0}, front, false);
  // The player's interaction ray meets the drawer itself; a trigger, as the
  // cabinet's shell already stops whatever walks or falls against it.
  drawer->setLayer(kInteractLayer);
  auto* drawerHandle = drawer->AddComponent<engine::BoxCollider>();
  drawerHandle->size = front;
  drawerHandle->isTrigger = true;
  auto open = std::make_shared<engine::AnimationClip>("DrawerOpen", 0.5f);
  open->AddCurve("", engine::CurveProperty::Position, {{0.0f, {0, 0.7f, 0.26f}}, {0.5f, {0, 0.7f, 0.6f}}});
  auto close = std::make_shared<engine::AnimationClip>("DrawerClose", 0.5f);
  close->AddCurve("", engine::CurveProperty::Position, {{0.0f, {0, 0.7f, 0.6f}}, {0.5f, {0, 0.7f, 0.26f}}});
  auto* animation = drawer->AddComponent<engine::Animation>();
  animation->AddClip(open);
  animation->AddClip(close);
  auto* drawerObject = drawer->AddComponent<DynamicObject>();
  drawerObject->dynamicType = Type_Dynamic::Drawer;
  drawerObject->useAnim = drawerObject->useAnim2 = "DrawerOpen";
  drawerObject->backUseAnim = drawerObject->backUseAnim2 = "DrawerClose";
  drawerObject->m_Animation = animation;
  drawerObject->Open = engine::AudioClip::Silent("drawer_slide_out", 0.5f);
  drawerObject->Close = engine::AudioClip::Silent("drawer_slide_in", 0.5f);
  AddAutoTitle(*drawer);
  // One entry for the cabinet keeps its door and its drawer.
  MarkSaved(*cabinet, SaveType::Drawer, cabinet->name());
  return cabinet->transform();
}

void BuildTable(Build& b, Transform* parent, const LayoutRoom& room, const LayoutTable& entry, int number) {
  GameObject* table = b.scene.CreateGameObject("Table " + room.name + " " + std::to_string(number), parent);
  table->transform()->setPosition(b.At(entry.at, room.floor));
  Box(b, table->transform(), "Top", b.palette.desk, {0, 0.38f, 0}, {entry.size.x, 0.76f, entry.size.y});
  auto* modifier = table->AddComponent<engine::NavMeshModifier>();
  modifier->overrideArea = true;
  modifier->area = engine::NavArea::NotWalkable;
  // She slides over the table across its narrow side.
  auto* link = table->AddComponent<engine::OffMeshLink>();
  const bool acrossZ = entry.size.x >= entry.size.y;
  const float reach = (acrossZ ? entry.size.y : entry.size.x) * 0.5f + 0.6f;
  link->startPoint = acrossZ ? Vector3(0, 0, -reach) : Vector3(-reach, 0, 0);
  link->endPoint = -link->startPoint;
  link->area = engine::NavArea::Jump;
}

/// The wall opposite the main door: where boards, shelves and the cabinet stand.
struct BackWall {
  Vector3 centre;   // on the floor, against the wall
  Vector3 facing;   // away from the wall
  Vector3 along;
  float length;
};

BackWall BackWallOf(const Build& b, const LayoutRoom& room, const DoorFrame& mainDoor) {
  const Vector2 c = room.rect.centre();
  const float halfDepth = std::abs(mainDoor.inward.z) > 0.5f ? room.rect.depth() * 0.5f : room.rect.width() * 0.5f;
  const Vector3 centre = b.At(c, room.floor) + mainDoor.inward * (halfDepth - 0.45f);
  const float length = std::abs(mainDoor.inward.z) > 0.5f ? room.rect.width() : room.rect.depth();
  return {centre, -mainDoor.inward, mainDoor.along, length};
}

void BuildKeySpawns(Build& b, AIRoom& room, const LayoutRoom& layoutRoom, const BackWall& back,
                    const std::vector<Vector3>& deskTops) {
  auto* points = room.gameObject()->AddComponent<KeyPointsInRoom>();
  const int onCabinet = layoutRoom.cabinet ? 1 : 0;
  const int loose = layoutRoom.keySpawns - onCabinet;
  int shelf = 0;
  for (int i = 0; i < loose; ++i) {
    Vector3 at;
    if (i < static_cast<int>(deskTops.size())) {
      at = deskTops[static_cast<size_t>(i)];
    } else {
      // Shelves along the back wall, away from its middle where the board hangs.
      const float offset = (static_cast<float>(shelf % 2) * 2.0f - 1.0f) * (back.length * 0.5f - 1.9f - 1.2f * static_cast<float>(shelf / 2));
      const Vector3 base = back.centre + back.along * offset - back.facing * 0.2f;
      GameObject* shelfObject = BoxAtWorld(b, room.transform(), "Shelf " + std::to_string(shelf), b.palette.desk, base + Vector3(0, 0.5f, 0), {0.8f, 1.0f, 0.8f});
      shelfObject->transform()->setRotation(engine::Quat::LookRotation(back.facing));
      at = base + Vector3(0, 1.02f, 0);
      ++shelf;
    }
    points->keySpawnPoints.emplace_back(Marker(b, room.transform(), "KeySpawn " + std::to_string(i), at)->transform());
  }
  if (onCabinet) {
    const Vector3 at = back.centre + back.along * (back.length * 0.5f - 2.2f) + back.facing * 0.05f;
    Transform* cabinet = BuildCabinet(b, room.transform(), at, back.facing, layoutRoom.name);
    GameObject* point = b.scene.CreateGameObject("KeySpawn " + std::to_string(loose), cabinet);
    point->transform()->localPosition = {0, 0.92f, 0};
    points->keySpawnPoints.emplace_back(point->transform());
  }
  room.keypointSpawns = points;
  room.keySpawnPoints = points->keySpawnPoints;
}

/// Rows of desks facing the board, starting a few steps in from the main door.
std::vector<Vector3> BuildDesks(Build& b, AIRoom& room, const LayoutRoom& layoutRoom, const DoorFrame& mainDoor) {
  std::vector<Vector3> tops;
  if (layoutRoom.deskColumns <= 0 || layoutRoom.deskRows <= 0) return tops;
  GameObject* desks = b.scene.CreateGameObject("Desks", room.transform());
  const Vector3 doorLine = b.At(layoutRoom.rect.centre(), layoutRoom.floor) +
                           mainDoor.inward * (glm::dot(mainDoor.position - b.At(layoutRoom.rect.centre(), layoutRoom.floor), mainDoor.inward));
  const float span = std::abs(mainDoor.along.x) > 0.5f ? layoutRoom.rect.width() : layoutRoom.rect.depth();
  int number = 0;
  for (int row = 0; row < layoutRoom.deskRows; ++row) {
    for (int column = 0; column < layoutRoom.deskColumns; ++column) {
      const float across = span * ((static_cast<float>(column) + 1.0f) / static_cast<float>(layoutRoom.deskColumns + 1) - 0.5f);
      const Vector3 at = doorLine + mainDoor.inward * (4.5f + 2.5f * static_cast<float>(row)) + mainDoor.along * across;
      BuildDesk(b, room, desks->transform(), at, ++number);
      tops.push_back(at + Vector3(0, kDeskTop + 0.02f, 0));
    }
  }
  return tops;
}

void BuildLights(Build& b, AIRoom& room, const LayoutRoom& layoutRoom) {
  const LayoutRect& r = layoutRoom.rect;
  const int lamps = std::max(1, static_cast<int>(std::round(r.width() * r.depth() / 96.0f)));
  const bool alongX = r.width() >= r.depth();
  for (int i = 0; i < lamps; ++i) {
    const float f = (static_cast<float>(i) + 0.5f) / static_cast<float>(lamps);
    const Vector2 at = alongX ? Vector2(r.x0 + r.width() * f, r.centre().y) : Vector2(r.centre().x, r.z0 + r.depth() * f);
    // The fitting's second material is its glow; the light hangs just below it.
    GameObject* lamp = BoxAtWorld(b, room.transform(), "Lamp", b.palette.steel, b.At(at, layoutRoom.floor, kLampHeight), {1.2f, 0.05f, 0.25f}, false);
    lamp->GetComponent<engine::MeshRenderer>()->setSharedMaterial(1, b.palette.lamp);
    GameObject* bulb = b.scene.CreateGameObject("Light", room.transform());
    bulb->transform()->setPosition(b.At(at, layoutRoom.floor, kLampHeight - 0.1f));
    bulb->transform()->SetParent(lamp->transform(), true);
    bulb->AddComponent<WallLamp>();
    auto* light = bulb->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->color = {1.0f, 0.92f, 0.78f, 1};
    light->intensity = 0.9f;
    light->range = 9.0f;
    room.lights.emplace_back(light);
  }
}

void BuildWaitingSpots(Build& b, AIRoom& room, const LayoutRoom& layoutRoom, const DoorFrame& door) {
  Transform* t = room.transform();
  auto inside = [&](const char* name, Vector3 at) { return Marker(b, t, name, InsideRoom(layoutRoom, at))->transform(); };
  room.pointsForWaitingPlayer.emplace_back(Marker(b, t, "WaitOutside", door.position - door.inward * 1.2f)->transform());
  room.pointsForWaitingPlayer.emplace_back(inside("WaitBesideLeft", door.position + door.inward * 0.8f - door.along * 1.1f));
  room.pointsForWaitingPlayer.emplace_back(inside("WaitBesideRight", door.position + door.inward * 0.8f + door.along * 1.1f));
  room.pointsForWaitingInside.emplace_back(inside("WaitInside 0", door.position + door.inward * 1.6f + door.along * 1.5f));
  room.pointsForWaitingInside.emplace_back(inside("WaitInside 1", door.position + door.inward * 1.6f - door.along * 1.5f));
  room.pointToDrag = inside("DragPoint", door.position + door.inward * (kRoomPointDepth + 0.5f) + door.along * 1.0f);
}

/// Beside the main door, inside, on the side away from the hinge: she leans right
/// round the jamb to watch the hall; a second spot deeper in is her fallback.
void BuildDoorStalkPoints(Build& b, AIRoom& room, const DoorFrame& door, AIInteractibleObject* mainDoor) {
  const Vector3 jamb = door.position + door.along * 1.0f + door.inward * 0.5f;
  StalkPoint* front = MakeStalkPoint(b, &room, "StalkPoint " + room.roomName + " Right", jamb, -door.inward, -door.along);
  StalkPoint* back = MakeStalkPoint(b, &room, "StalkPoint " + room.roomName + " Back", jamb + door.inward * 2.0f, -door.inward, -door.along);
  front->hideBackStalkPoint.emplace_back(back);
  back->hideBackStalkPoint.emplace_back(front);
  if (mainDoor && mainDoor->glassWindow) front->glassDoor = mainDoor;
}

/// A strip of plain floor in a doorway without a door. Walking from one room's
/// floor straight onto another's keeps the first room as the player's, so the
/// strip between them lets the second room take over.
void BuildThreshold(Build& b, const LayoutRoom& room, const LayoutOpening& doorway) {
  const DoorFrame frame = FrameOf(b, room, doorway);
  const Vector3 across = glm::abs(frame.along) * doorway.width + glm::abs(frame.inward) * 0.8f;
  CustomTag* tile = FloorTile(b, b.tiles, "Floor Threshold " + room.name, frame.position + Vector3(0, 0.01f, 0),
                              {across.x, 0.02f, across.z}, AIFloor::Normal);
  tile->Tag = "Threshold";
}

}  // namespace

void BuildRoom(Build& b, const LayoutRoom& layoutRoom) {
  GameObject* object = b.scene.CreateGameObject(layoutRoom.name, b.rooms);
  object->transform()->setPosition(b.At(layoutRoom.rect.centre(), layoutRoom.floor));
  auto* room = object->AddComponent<AIRoom>();
  room->roomName = layoutRoom.name;
  room->roomType = layoutRoom.type;
  b.roomByName[layoutRoom.name] = room;
  b.roomOrder.push_back(room);

  CustomTag* floor = FloorTile(b, b.tiles, "Floor " + layoutRoom.name, b.At(layoutRoom.rect.centre(), layoutRoom.floor, -0.1f),
                               {layoutRoom.rect.width(), 0.2f, layoutRoom.rect.depth()}, AIFloor::Room);
  floor->room = room;
  floor->lightSetIndex = layoutRoom.lightSet;

  for (size_t i = 0; i < layoutRoom.doors.size(); ++i) {
    room->door.emplace_back(BuildDoor(b, *room, layoutRoom, layoutRoom.doors[i], static_cast<int>(i)));
  }
  for (size_t i = 0; i < layoutRoom.lockers.size(); ++i) {
    room->lockers.emplace_back(BuildLocker(b, *room, layoutRoom, layoutRoom.lockers[i], static_cast<int>(i)));
  }
  for (size_t i = 0; i < layoutRoom.tables.size(); ++i) BuildTable(b, object->transform(), layoutRoom, layoutRoom.tables[i], static_cast<int>(i));
  for (const LayoutOpening& doorway : layoutRoom.doorways) BuildThreshold(b, layoutRoom, doorway);
  for (const LayoutOpening& window : layoutRoom.windows) {
    const DoorFrame frame = FrameOf(b, layoutRoom, window);
    room->windowsPositions.emplace_back(Marker(b, object->transform(), "WindowSpot", frame.position - frame.inward * 1.2f)->transform());
  }

  const DoorFrame mainDoor = FrameOf(b, layoutRoom, layoutRoom.doors.front());
  const BackWall back = BackWallOf(b, layoutRoom, mainDoor);
  BuildKeySpawns(b, *room, layoutRoom, back, BuildDesks(b, *room, layoutRoom, mainDoor));
  if (layoutRoom.type == RoomType::ClassRoom) {
    GameObject* board = BoxAtWorld(b, object->transform(), "LettersBoard " + layoutRoom.name, b.palette.board,
                            back.centre + Vector3(0, 1.6f, 0) - back.facing * 0.32f, {3.0f, 1.2f, 0.05f}, false);
    board->transform()->setRotation(engine::Quat::LookRotation(back.facing));
  }
  BuildLights(b, *room, layoutRoom);

  // The switch sits on the hinge side of the main door, unless a corner leaves no room there.
  const Vector3 hingeSideSpot = mainDoor.position + mainDoor.inward * kSpotDistance - mainDoor.along;
  const Vector3 switchBeside = mainDoor.along * (ClearOfTheWalls(layoutRoom, hingeSideSpot) ? -1.0f : 1.0f);
  GameObject* lightSwitch = BoxAtWorld(b, object->transform(), "switch", b.palette.steel,
                                mainDoor.position + mainDoor.inward * 0.12f + switchBeside + Vector3(0, 1.3f, 0),
                                {0.1f, 0.15f, 0.1f});
  auto* switchMarker = lightSwitch->AddComponent<AIInteractibleObject>();
  switchMarker->room = room;
  // She reaches the switch standing on the floor just in front of it; the spot's
  // forward points away from the switch, so she faces it along its reverse.
  GameObject* switchSpot =
      Marker(b, object->transform(), "Spot Switch", mainDoor.position + mainDoor.inward * kSpotDistance + switchBeside);
  switchSpot->transform()->setRotation(engine::Quat::LookRotation(mainDoor.inward));
  switchMarker->pointsOfInteraction.emplace_back(switchSpot);
  room->lightSwitch = switchMarker;

  BuildWaitingSpots(b, *room, layoutRoom, mainDoor);
  GameObject* roomPoint = Marker(b, b.waypoints, "Waypoint " + layoutRoom.name, mainDoor.position + mainDoor.inward * kRoomPointDepth);
  auto* waypoint = roomPoint->AddComponent<Waypoint>();
  waypoint->type = WayPointType::Room;
  waypoint->room = room;
  room->roomPoint = waypoint;
  BuildDoorStalkPoints(b, *room, mainDoor, room->door.front().get());
}

}  // namespace content::school
