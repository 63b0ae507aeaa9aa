// The level's own words that the language manager swaps for the chosen
// language: a name plate on the hall side of every room door (beside the door,
// on the side of the room's middle, so the player can tell rooms apart in the
// dark) and the notes the note reader shows. A language's `roomSigns` lists its
// words in the order of the sign table below, its `messages` in note order.
#include <cmath>
#include <iterator>
#include <string_view>

#include "content/SchoolParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/TextMesh.h"
#include "menus/LanguageManagerGame.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"

namespace content::school {

using engine::GameObject;
using engine::Vector3;

namespace {

struct RoomSign {
  std::string_view room;
  std::string_view words;
};

constexpr RoomSign kRoomSigns[] = {
    {"A1", "A1 教室"},   {"A2", "A2 教室"},      {"A3", "A3 教室"},     {"B1", "B1 教室"},     {"B2", "B2 教室"},
    {"B3", "B3 教室"},   {"C1", "C1 教室"},      {"C2", "C2 教室"},     {"C3", "C3 教室"},     {"D1", "D1 教室"},
    {"D2", "D2 教室"},   {"D3", "D3 教室"},      {"Main", "大厅"},      {"Exit", "出口"},      {"Infirmary", "医务室"},
    {"Registry", "教务处"}, {"Storage", "储藏室"}, {"Cafeteria", "食堂"}, {"Cooking", "烹饪室"}, {"Meeting", "会议室"},
    {"Washroom", "洗手间"}, {"Library", "图书馆"}, {"Security", "保安室"}, {"Archive", "档案室"}, {"Counsel", "心理咨询室"},
    {"Art", "美术室"},   {"Music", "音乐室"},    {"Janitor", "杂物间"},
};

constexpr const char* kNotes[] = {
    "她又来了。每天放学后，她都站在走廊尽头看着我。我跟老师说过，可是没有人相信我。",
    "停电时，先把储藏室里的电路接好，总电闸才合得上。——校工",
    "出口的密码分成四个数字，写在四间锁着的教室的黑板上。",
    "别在同一个柜子里躲两次。她记得。",
};

/// Where in the table a room's sign is; -1 for a room without one.
int SignIndex(std::string_view room) {
  for (std::size_t i = 0; i < std::size(kRoomSigns); ++i)
    if (kRoomSigns[i].room == room) return static_cast<int>(i);
  return -1;
}

constexpr float kHeight = 1.75f;         // of the plate's middle above the floor (units)
constexpr float kBesideDoor = 1.15f;     // from the door's middle along the wall (units)
constexpr float kPlateWidth = 0.95f, kPlateHeight = 0.3f, kPlateDepth = 0.03f;
constexpr float kCharacterSize = 0.0038f;  // world units per font pixel: letters about 0.18 high
constexpr engine::Color kLetters{0.93f, 0.92f, 0.86f, 1.0f};

float Sign(float v) { return v < 0.0f ? -1.0f : 1.0f; }

/// The plate and its words beside `door`, whose forward looks into the room.
engine::TextMesh* PlateBeside(Build& b, const engine::Transform& door, const LayoutRoom& room, int index,
                              std::string_view words) {
  const Vector3 inward = door.forward(), along = door.right();
  const Vector3 middle = b.At({(room.rect.x0 + room.rect.x1) * 0.5f, (room.rect.z0 + room.rect.z1) * 0.5f}, room.floor);
  const float side = Sign(glm::dot(middle - door.position(), along));
  const Vector3 plate = door.position() + along * (side * kBesideDoor) + Vector3(0, kHeight, 0) -
                        inward * (kWallThickness * 0.5f + kPlateDepth * 0.5f);
  const Vector3 size = Vector3(std::abs(along.x), 0, std::abs(along.z)) * kPlateWidth + Vector3(0, kPlateHeight, 0) +
                       Vector3(std::abs(inward.x), 0, std::abs(inward.z)) * kPlateDepth;
  const std::string name = "Sign " + room.name + " " + std::to_string(index);
  BoxAtWorld(b, b.structure, name, b.palette.board, plate, size, false);
  GameObject* label = b.scene.CreateGameObject(name + " Text", b.structure);
  // Text reads along its forward, so it looks where the viewer in the hall looks: into the room.
  label->transform()->SetPositionAndRotation(plate - inward * (kPlateDepth * 0.5f + 0.01f), door.rotation());
  auto* text = label->AddComponent<engine::TextMesh>();
  text->text = std::string(words);
  text->color = kLetters;
  text->characterSize = kCharacterSize;
  return text;
}

}  // namespace

void BuildSignsAndNotes(Build& b) {
  LanguageManagerGame* languages = nullptr;
  for (engine::Component* c : b.scene.ComponentsOfType<LanguageManagerGame>()) languages = static_cast<LanguageManagerGame*>(c);
  if (languages) {
    languages->messages.assign(std::begin(kNotes), std::end(kNotes));
  } else {
    engine::Log::Warning("School: no language manager; the room signs stay as they are and the notes have no text");
  }
  for (const LayoutRoom& room : b.layout.rooms) {
    const int sign = SignIndex(room.name);
    auto found = b.roomByName.find(room.name);
    if (sign < 0 || found == b.roomByName.end()) {
      engine::Log::Warning("School: room " + room.name + " has no sign");
      continue;
    }
    int index = 0;
    for (const engine::Ref<AIInteractibleObject>& door : found->second->door) {
      if (!door) continue;
      engine::TextMesh* text = PlateBeside(b, *door->transform(), room, index++, kRoomSigns[sign].words);
      if (!languages) continue;
      languages->roomSigns.emplace_back(text);
      languages->roomSignMapping.push_back(sign);
    }
  }
}

}  // namespace content::school
