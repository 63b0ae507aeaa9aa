// The school's markup between the rooms: hall tiles (cut along the rooms beside
// them, so the tiles in front of a classroom's windows know that room), the
// room manager and its light sets, the named places later mechanisms attach
// to, and the waypoint and stalk point groups.
#include <algorithm>
#include <cmath>

#include "content/PlayerInteraction.h"
#include "content/SchoolParts.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "interaction/DynamicObject.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"
#include "yandere/markup/AIRoomManager.h"
#include "yandere/markup/CustomTag.h"
#include "yandere/markup/StalkPoint.h"
#include "yandere/markup/StalkPointGroup.h"
#include "yandere/markup/Waypoint.h"
#include "yandere/markup/WaypointGroup.h"

namespace content::school {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

/// Widest step between two waypoints along a hall, and how far from a hall's end the last one stands (units).
constexpr float kHallWaypointGap = 8.0f;
constexpr float kHallEndMargin = 2.0f;
constexpr float kStartPadSize = 2.0f;
constexpr float kStartPadWidth = 3.0f;
/// Clear of the wall, so the pad never pokes through it.
constexpr float kStartPadMargin = 0.15f;

/// The room on one side of a stretch of hall, when one covers it whole.
const LayoutRoom* RoomBeside(const Build& b, const LayoutHall& hall, float x0, float x1, bool southSide) {
  for (const LayoutRoom& room : b.layout.rooms) {
    if (room.floor != hall.floor || room.rect.x0 > x0 + 0.01f || room.rect.x1 < x1 - 0.01f) continue;
    const float edge = southSide ? room.rect.z1 : room.rect.z0;
    if (std::abs(edge - (southSide ? hall.rect.z0 : hall.rect.z1)) < 0.01f) return &room;
  }
  return nullptr;
}

void HallTile(Build& b, const LayoutHall& hall, const LayoutRect& r, const LayoutRoom* beside, int number) {
  const AIFloor kind = hall.kind == HallKind::Hall ? AIFloor::Hall : AIFloor::Normal;
  CustomTag* tile = FloorTile(b, b.tiles, "Floor " + hall.name + " " + std::to_string(number),
                              b.At(r.centre(), hall.floor, -0.1f), {r.width(), 0.2f, r.depth()}, kind);
  tile->Tag = hall.name;
  tile->lightSetIndex = hall.lightSet;
  tile->cameraRecordTag = hall.camera;
  tile->tileFlag = hall.flag;
  if (!beside) return;
  if (!beside->windows.empty()) {
    tile->tileFlag = TileFlag::Window;
    tile->outSideOfRoom = b.roomByName.at(beside->name);
  } else if (beside->dragRoute) {
    tile->tileFlag = TileFlag::Drag;
    tile->outSideOfRoom = b.roomByName.at(beside->name);
  }
}

/// The points along a hall where a room beside it starts or ends.
std::vector<float> CutsAlong(const Build& b, const LayoutHall& hall) {
  std::vector<float> cuts = {hall.rect.x0, hall.rect.x1};
  for (const LayoutRoom& room : b.layout.rooms) {
    if (room.floor != hall.floor) continue;
    for (float x : {room.rect.x0, room.rect.x1}) {
      if (x > hall.rect.x0 + 0.01f && x < hall.rect.x1 - 0.01f) cuts.push_back(x);
    }
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end(), [](float l, float r) { return std::abs(l - r) < 0.01f; }), cuts.end());
  return cuts;
}

/// Where along a hall her waypoints stand: in front of the main door of every
/// room beside it, so that a room's own waypoint is her nearest next step when
/// she searches the room the player is in; near both ends; and never further
/// apart than kHallWaypointGap.
std::vector<float> WaypointStops(const Build& b, const LayoutHall& hall) {
  const LayoutRect& r = hall.rect;
  std::vector<float> stops;
  for (const LayoutRoom& room : b.layout.rooms) {
    if (room.floor != hall.floor || room.doors.empty()) continue;
    const Vector2 door = room.doors.front().at;
    const bool onHallEdge = std::abs(door.y - r.z0) < 0.01f || std::abs(door.y - r.z1) < 0.01f;
    if (onHallEdge && door.x > r.x0 && door.x < r.x1) stops.push_back(door.x);
  }
  const auto near = [&](float x) {
    return std::any_of(stops.begin(), stops.end(), [&](float stop) { return std::abs(stop - x) < kHallEndMargin + 1.0f; });
  };
  for (float end : {r.x0 + kHallEndMargin, r.x1 - kHallEndMargin})
    if (!near(end)) stops.push_back(end);
  std::sort(stops.begin(), stops.end());
  // Doors facing each other across the hall share one stop.
  stops.erase(std::unique(stops.begin(), stops.end(), [](float l, float x) { return x - l < 0.5f; }), stops.end());
  std::vector<float> filled;
  for (size_t i = 0; i < stops.size(); ++i) {
    if (i > 0) {
      const float gap = stops[i] - stops[i - 1];
      const int extra = static_cast<int>(std::ceil(gap / kHallWaypointGap)) - 1;
      for (int k = 1; k <= extra; ++k) filled.push_back(stops[i - 1] + gap * static_cast<float>(k) / static_cast<float>(extra + 1));
    }
    filled.push_back(stops[i]);
  }
  return filled;
}

void HallWaypoints(Build& b, const LayoutHall& hall) {
  int number = 0;
  for (float x : WaypointStops(b, hall)) {
    GameObject* point = b.scene.CreateGameObject("Waypoint " + hall.name + " " + std::to_string(number++), b.waypoints);
    point->transform()->setPosition(b.At({x, hall.rect.centre().y}, hall.floor));
    point->AddComponent<Waypoint>();
  }
}

/// The power lever on the storage room's wall: a handle on a hinge that goes up and down.
void BuildPowerSwitch(Build& b, GameObject& place) {
  GameObject* hinge = b.scene.CreateGameObject("Hinge", place.transform());
  Box(b, hinge->transform(), "Handle", b.palette.steel, {0, 0.15f, -0.1f}, {0.05f, 0.3f, 0.05f}, false);
  auto up = std::make_shared<engine::AnimationClip>("LeverUp", 0.4f);
  up->AddCurve("Hinge", engine::CurveProperty::Rotation, {{0.0f, {60, 0, 0}}, {0.4f, {-60, 0, 0}}});
  auto down = std::make_shared<engine::AnimationClip>("LeverDown", 0.4f);
  down->AddCurve("Hinge", engine::CurveProperty::Rotation, {{0.0f, {-60, 0, 0}}, {0.4f, {60, 0, 0}}});
  auto* animation = place.AddComponent<engine::Animation>();
  animation->AddClip(up);
  animation->AddClip(down);
  auto* lever = place.AddComponent<DynamicObject>();
  lever->dynamicType = Type_Dynamic::Lever;
  lever->useAnim = lever->useAnim2 = "LeverUp";
  lever->backUseAnim = lever->backUseAnim2 = "LeverDown";
  lever->m_Animation = animation;
  AddAutoTitle(place);
  lever->LeverUpSound = engine::AudioClip::Silent("power_lever_switch_up", 0.4f);
  MarkSaved(place, SaveType::Lever, "power lever");
  auto* marker = place.AddComponent<AIInteractibleObject>();
  marker->dynamicObj = lever;
  marker->powerSwitch = lever;
  if (auto it = b.roomByName.find("Storage"); it != b.roomByName.end()) marker->room = it->second;
  GameObject* spot = b.scene.CreateGameObject("Spot Front", place.transform());
  spot->transform()->setPosition(place.transform()->position() + Vector3(-0.9f, -place.transform()->position().y, 0));
  marker->pointsOfInteraction.emplace_back(spot);
}

/// The staff room's "Start" pad where the player wakes: from behind the chair
/// to the wall it faces, so that the player watching the monitors there still
/// stands on it (her stare into a camera is for a player at the monitors).
void BuildStartTile(Build& b, const LayoutPlace& chair) {
  for (const LayoutRoom& room : b.layout.rooms) {
    if (room.type != RoomType::StaffRoom) continue;
    const float back = chair.at.z - kStartPadSize * 0.5f;
    const float front = room.rect.z1 - kStartPadMargin;
    CustomTag* tile = FloorTile(b, b.tiles, "Floor Start", {chair.at.x, chair.at.y + 0.01f, (back + front) * 0.5f},
                                {kStartPadWidth, 0.02f, front - back}, AIFloor::Room);
    tile->Tag = CustomTag::kStartTag;
    tile->room = b.roomByName.at(room.name);
    tile->lightSetIndex = room.lightSet;
  }
}

}  // namespace

void BuildHallTiles(Build& b, const LayoutHall& hall) {
  const std::vector<float> cuts = CutsAlong(b, hall);
  const float middle = hall.rect.centre().y;
  int number = 0;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const float x0 = cuts[i], x1 = cuts[i + 1];
    HallTile(b, hall, {x0, hall.rect.z0, x1, middle}, RoomBeside(b, hall, x0, x1, true), number++);
    HallTile(b, hall, {x0, middle, x1, hall.rect.z1}, RoomBeside(b, hall, x0, x1, false), number++);
  }
  // Her patrol stays inside the building: the yard behind the exit door is the player's way out.
  if (hall.kind == HallKind::Hall) HallWaypoints(b, hall);
}

StalkPoint* MakeStalkPoint(Build& b, AIRoom* room, const std::string& name, Vector3 at, Vector3 watch, Vector3 lean) {
  GameObject* object = b.scene.CreateGameObject(name, b.stalkPoints);
  object->transform()->setPosition(at);
  auto* point = object->AddComponent<StalkPoint>();
  GameObject* mid = b.scene.CreateGameObject("Mid", object->transform());
  mid->transform()->setPosition(at + lean * 0.45f + watch * 0.2f + Vector3(0, 1.7f, 0));
  GameObject* pointer = b.scene.CreateGameObject("Pointer", object->transform());
  pointer->transform()->SetPositionAndRotation(at + Vector3(0, 1.7f, 0), engine::Quat::LookRotation(watch));
  point->midPoint = mid->transform();
  point->pointer = pointer->transform();
  point->roomStalkPoint = room;
  b.stalkPointList.push_back(point);
  return point;
}

void BuildHallCornerStalkPoints(Build& b, const LayoutStairs& stairs) {
  // Where a hall ends at a staircase she waits against the stair's wall and
  // leans out into the hall; her fallback is a few steps up or down the flight.
  const float d = static_cast<float>(stairs.direction);
  const Vector3 watch{-d, 0, 0};
  const float bottom = b.layout.FloorY(0), top = b.layout.FloorY(1);
  struct Corner {
    const char* storey;
    Vector3 at, back;
  };
  const Corner corners[] = {
      {"Ground", {stairs.x - d * 0.5f, bottom, stairs.z + 3.5f}, {stairs.x + d * 1.25f, bottom + 0.6f, stairs.z + 1.0f}},
      {"Upper", {stairs.x - d * 0.5f, top, stairs.z + 0.5f}, {stairs.x + d * 1.25f, top - 0.4f, stairs.z + 3.0f}},
  };
  for (const Corner& corner : corners) {
    const Vector3 right = engine::Quat::LookRotation(watch) * Vector3(1, 0, 0);
    const Vector3 towardHall{0, 0, stairs.z + 2.0f - corner.at.z};
    const bool leansRight = glm::dot(right, towardHall) > 0;
    const Vector3 lean = leansRight ? right : -right;
    const std::string name = "StalkPoint Stairs " + stairs.name + " " + corner.storey + (leansRight ? " Right" : " Left");
    StalkPoint* front = MakeStalkPoint(b, nullptr, name, corner.at, watch, lean);
    StalkPoint* back = MakeStalkPoint(b, nullptr, name + " Back", corner.back, watch, lean);
    front->hideBackStalkPoint.emplace_back(back);
    back->hideBackStalkPoint.emplace_back(front);
  }
}

void BuildRoomManager(Build& b) {
  GameObject* object = b.scene.CreateGameObject("AIRoomManager");
  auto* manager = object->AddComponent<AIRoomManager>();
  for (AIRoom* room : b.roomOrder) {
    manager->rooms.emplace_back(room);
    manager->lightControlRooms.emplace_back(room);
  }
  for (const auto& set : b.layout.lightSets) {
    RoomSet roomSet;
    for (const std::string& name : set) {
      const auto it = std::find(b.roomOrder.begin(), b.roomOrder.end(), b.roomByName.at(name));
      roomSet.roomsIndexs.push_back(static_cast<int>(it - b.roomOrder.begin()));
    }
    manager->roomsSets.push_back(std::move(roomSet));
  }
}

void BuildPlaces(Build& b) {
  for (const LayoutPlace& place : b.layout.places) {
    GameObject* object = nullptr;
    if (place.box.x > 0) {
      object = Box(b, b.places, place.name, b.palette.Named(place.material), place.at, place.box);
    } else {
      object = b.scene.CreateGameObject(place.name, b.places);
      object->transform()->setPosition(place.at);
    }
    if (place.name == "powerswitch") BuildPowerSwitch(b, *object);
    if (place.name == "Chair") {
      BuildRegistryChair(b, *object);
      BuildStartTile(b, place);
    }
  }
}

void BuildGroups(Build& b) {
  auto* waypoints = b.waypoints->gameObject()->AddComponent<WaypointGroup>();
  for (Transform* child : b.waypoints->children()) waypoints->Waypoints.emplace_back(child);
  auto* stalkPoints = b.stalkPoints->gameObject()->AddComponent<StalkPointGroup>();
  for (StalkPoint* point : b.stalkPointList) stalkPoints->StalkPoints.emplace_back(point);
}

}  // namespace content::school
