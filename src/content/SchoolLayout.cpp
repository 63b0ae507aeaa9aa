/*
 * Turns the level's JSON text into a SchoolLayout, or into one error message that names the
 * source. LoadSchoolLayout reads the file and hands its text to ParseSchoolLayout, which parses it
 * and runs ReadLayout. The small readers check the shape of single values and pass a growing path
 * along, so a refusal can say where it happened. CheckLevel then runs over the filled layout for
 * the rules that span entries, such as names that must resolve. A failed check throws, so reading
 * ends at the first fault, and ParseSchoolLayout turns the exception into the result's error text.
 */
#include "content/SchoolLayout.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "engine/core/FileIO.h"
#include "yandere/markup/AIRoomManager.h"

namespace content {

using nlohmann::json;

namespace {

/// A refusal of the file, naming the entry at fault.
struct LayoutError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Leaves by exception, and [[noreturn]] records that. Callers rely on it: after a failed lookup
// they refuse and then dereference the iterator without a return in between.
[[noreturn]] void Refuse(const std::string& where, const std::string& why) { throw LayoutError(where + ": " + why); }

// Checks for an object first, so a list or number where an entry belongs is refused with its path.
// The reference returned points into the parsed document and lives only as long as that does.
const json& Field(const json& entry, const char* key, const std::string& where) {
  if (!entry.is_object() || !entry.contains(key)) Refuse(where, std::string("missing \"") + key + "\"");
  return entry.at(key);
}

// Accepts whole and fractional JSON numbers alike and narrows both to float, so integer fields
// such as keySpawns pass through float before their cast.
float Number(const json& value, const std::string& where) {
  if (!value.is_number()) Refuse(where, "expected a number, found " + value.dump());
  return value.get<float>();
}

// An empty string is refused like a wrong type, because names serve as lookup keys and as labels
// in later messages.
std::string Text(const json& value, const std::string& where) {
  if (!value.is_string() || value.get<std::string>().empty()) Refuse(where, "expected a name, found " + value.dump());
  return value.get<std::string>();
}

// The length must match exactly, so callers may index the result up to count - 1 without checks of
// their own. A bad element is reported under the path of the whole list.
std::vector<float> Numbers(const json& value, size_t count, const std::string& where) {
  if (!value.is_array() || value.size() != count) {
    Refuse(where, "expected " + std::to_string(count) + " numbers, found " + value.dump());
  }
  std::vector<float> numbers;
  for (const json& n : value) numbers.push_back(Number(n, where));
  return numbers;
}

// The second number is a z coordinate but lands in the vector's y member. Code that compares a
// point with a rectangle must therefore set y against z0 and z1.
engine::Vector2 Point(const json& value, const std::string& where) {
  const auto n = Numbers(value, 2, where);
  return {n[0], n[1]};
}

LayoutRect Rect(const json& value, const std::string& where) {
  const auto n = Numbers(value, 4, where);
  LayoutRect rect{n[0], n[1], n[2], n[3]};
  // Strict order keeps width and depth above zero. [0, 0, 8, 6] passes, while [8, 0, 0, 6] and the
  // flat [0, 0, 8, 0] are refused. Corners are not swapped into order.
  if (rect.x1 <= rect.x0 || rect.z1 <= rect.z0) Refuse(where, "a rectangle needs x0 < x1 and z0 < z1");
  return rect;
}

// Reads an optional list: a missing key gives an empty vector, a key that holds something else
// than a list is refused. The index goes into the path, so the third door of a room reads
// "...doors[2]". The reader may take only the value and its path; entries that also need the
// storey count are looped over in ReadLayout instead.
template <class T>
std::vector<T> List(const json& entry, const char* key, const std::string& where,
                    T (*read)(const json&, const std::string&)) {
  std::vector<T> items;
  if (!entry.contains(key)) return items;
  const json& list = entry.at(key);
  if (!list.is_array()) Refuse(where + "." + key, "expected a list");
  for (size_t i = 0; i < list.size(); ++i) items.push_back(read(list[i], where + "." + key + "[" + std::to_string(i) + "]"));
  return items;
}

// The match is exact and case-sensitive. A new room type has to be added to this table before a
// file can use it.
RoomType ReadRoomType(const json& value, const std::string& where) {
  static const std::map<std::string, RoomType> kinds = {{"ClassRoom", RoomType::ClassRoom},
                                                        {"StaffRoom", RoomType::StaffRoom},
                                                        {"SideRoom", RoomType::SideRoom},
                                                        {"UtilityRoom", RoomType::UtilityRoom},
                                                        {"Infirmary", RoomType::Infirmary}};
  const std::string name = Text(value, where);
  auto it = kinds.find(name);
  if (it == kinds.end()) Refuse(where, "unknown room type \"" + name + "\"");
  return it->second;
}

TileFlag ReadTileFlag(const json& value, const std::string& where) {
  static const std::map<std::string, TileFlag> flags = {
      {"None", TileFlag::None}, {"Window", TileFlag::Window}, {"Drag", TileFlag::Drag}, {"Exit", TileFlag::Exit}};
  const std::string name = Text(value, where);
  auto it = flags.find(name);
  if (it == flags.end()) Refuse(where, "unknown tile flag \"" + name + "\"");
  return it->second;
}

LayoutOpening ReadOpening(const json& entry, const std::string& where) {
  LayoutOpening opening;
  opening.at = Point(Field(entry, "at", where), where + ".at");
  if (entry.contains("width")) opening.width = Number(entry.at("width"), where + ".width");
  opening.glass = entry.value("glass", false);
  // Applies to doors, windows and doorways alike, since all three are read here. An entry without
  // "width" keeps the struct's default of 1.2 and passes.
  if (opening.width < 0.8f) Refuse(where, "an opening narrower than 0.8 lets nobody through");
  return opening;
}

// Translates a compass word into a unit step on the floor plan: north is +z, held in y, and east
// is +x.
LayoutLocker ReadLocker(const json& entry, const std::string& where) {
  static const std::map<std::string, engine::Vector2> facings = {
      {"north", {0, 1}}, {"south", {0, -1}}, {"east", {1, 0}}, {"west", {-1, 0}}};
  LayoutLocker locker;
  locker.at = Point(Field(entry, "at", where), where + ".at");
  const std::string facing = Text(Field(entry, "facing", where), where + ".facing");
  auto it = facings.find(facing);
  if (it == facings.end()) Refuse(where + ".facing", "unknown facing \"" + facing + "\" (north, south, east, west)");
  locker.facing = it->second;
  return locker;
}

LayoutTable ReadTable(const json& entry, const std::string& where) {
  return {Point(Field(entry, "at", where), where + ".at"), Point(Field(entry, "size", where), where + ".size")};
}

// Storeys count from 0, so with two floors 0 and 1 are valid and 2 is refused. The range is tested
// on the float before the cast, because casting a value that does not fit an int is undefined.
int ReadFloor(const json& entry, const std::string& where, size_t floors) {
  const float value = Number(Field(entry, "floor", where), where + ".floor");
  if (value < 0 || value >= static_cast<float>(floors)) Refuse(where + ".floor", "no such storey " + std::to_string(value));
  return static_cast<int>(value);
}

/// The room's walls an opening lies on; refused when it lies on none.
void CheckOnWall(const LayoutRect& rect, const LayoutOpening& opening, const std::string& where) {
  // Coordinates are compared with a tolerance, since decimal fractions from the file are seldom
  // exact in float.
  constexpr float kOnLine = 0.01f;
  const float half = opening.width * 0.5f;
  // The centre must sit on a z edge and the whole width must fit between the corners. In a room
  // [0, 0, 8, 6], a 1.2 wide door at [4, 6] spans x 3.4 to 4.6 and passes. At [0.5, 6] it would
  // start at -0.1, past the corner, and is refused.
  const bool onX = (std::abs(opening.at.y - rect.z0) < kOnLine || std::abs(opening.at.y - rect.z1) < kOnLine) &&
                   opening.at.x - half >= rect.x0 && opening.at.x + half <= rect.x1;
  // The same test for the walls running along z, with the roles of x and y exchanged.
  const bool onZ = (std::abs(opening.at.x - rect.x0) < kOnLine || std::abs(opening.at.x - rect.x1) < kOnLine) &&
                   opening.at.y - half >= rect.z0 && opening.at.y + half <= rect.z1;
  if (!onX && !onZ) Refuse(where, "lies on no wall of its room, so it touches no room");
}

// Reads the fields first and checks how they fit together afterwards, because the wall and locker
// tests need the finished rectangle. Optional fields that are absent keep the defaults of
// LayoutRoom.
LayoutRoom ReadRoom(const json& entry, const std::string& where, size_t floors) {
  LayoutRoom room;
  room.name = Text(Field(entry, "name", where), where + ".name");
  // From here on messages carry index and name together, as in rooms[3] "A1".doors[0], so the
  // entry can be found either way.
  const std::string named = where + " \"" + room.name + "\"";
  room.type = ReadRoomType(Field(entry, "type", named), named + ".type");
  room.floor = ReadFloor(entry, named, floors);
  room.rect = Rect(Field(entry, "rect", named), named + ".rect");
  room.doors = List(entry, "doors", named, ReadOpening);
  room.windows = List(entry, "windows", named, ReadOpening);
  room.doorways = List(entry, "doorways", named, ReadOpening);
  room.lockers = List(entry, "lockers", named, ReadLocker);
  room.tables = List(entry, "tables", named, ReadTable);
  if (entry.contains("desks")) {
    const auto grid = Numbers(entry.at("desks"), 2, named + ".desks");
    room.deskColumns = static_cast<int>(grid[0]);
    room.deskRows = static_cast<int>(grid[1]);
  }
  if (entry.contains("keySpawns")) room.keySpawns = static_cast<int>(Number(entry.at("keySpawns"), named + ".keySpawns"));
  room.cabinet = entry.value("cabinet", false);
  if (entry.contains("lightSet")) room.lightSet = static_cast<int>(Number(entry.at("lightSet"), named + ".lightSet"));
  room.dragRoute = entry.value("dragRoute", false);

  // BuildHallTiles places waypoints in front of a room's first door, so a room without doors would
  // get no stop of its own.
  if (room.doors.empty()) Refuse(named, "a room needs at least one door");
  for (size_t i = 0; i < room.doors.size(); ++i) CheckOnWall(room.rect, room.doors[i], named + ".doors[" + std::to_string(i) + "]");
  for (size_t i = 0; i < room.windows.size(); ++i) {
    CheckOnWall(room.rect, room.windows[i], named + ".windows[" + std::to_string(i) + "]");
  }
  for (size_t i = 0; i < room.doorways.size(); ++i) {
    CheckOnWall(room.rect, room.doorways[i], named + ".doorways[" + std::to_string(i) + "]");
  }
  for (size_t i = 0; i < room.lockers.size(); ++i) {
    // The margin applies to the locker's centre: in a room starting at x = 0, a locker at x = 0.5
    // is accepted and one at 0.4 is refused.
    if (!room.rect.Contains(room.lockers[i].at, 0.5f)) Refuse(named + ".lockers[" + std::to_string(i) + "]", "stands outside its room");
  }
  // The cabinet carries the room's last key spawn point, so at least one must exist.
  if (room.cabinet && room.keySpawns < 1) Refuse(named, "a cabinet needs a key spawn point on it");
  return room;
}

// An absent "kind" means Hall. The choice matters beyond the floor tiles: BuildHallTiles lays
// waypoints only for Hall, so a Normal stretch stays off her patrol.
LayoutHall ReadHall(const json& entry, const std::string& where, size_t floors) {
  LayoutHall hall;
  hall.name = Text(Field(entry, "name", where), where + ".name");
  const std::string named = where + " \"" + hall.name + "\"";
  const std::string kind = entry.value("kind", std::string("Hall"));
  if (kind != "Hall" && kind != "Normal") Refuse(named + ".kind", "unknown floor kind \"" + kind + "\" (Hall, Normal)");
  hall.kind = kind == "Hall" ? HallKind::Hall : HallKind::Normal;
  if (entry.contains("flag")) hall.flag = ReadTileFlag(entry.at("flag"), named + ".flag");
  hall.floor = ReadFloor(entry, named, floors);
  hall.rect = Rect(Field(entry, "rect", named), named + ".rect");
  if (entry.contains("lightSet")) hall.lightSet = static_cast<int>(Number(entry.at("lightSet"), named + ".lightSet"));
  if (entry.contains("camera")) hall.camera = static_cast<int>(Number(entry.at("camera"), named + ".camera"));
  hall.walls = entry.value("walls", false);
  hall.doorways = List(entry, "doorways", named, ReadOpening);
  return hall;
}

LayoutStairs ReadStairs(const json& entry, const std::string& where) {
  LayoutStairs stairs;
  stairs.name = Text(Field(entry, "name", where), where + ".name");
  const std::string named = where + " \"" + stairs.name + "\"";
  stairs.x = Number(Field(entry, "x", named), named + ".x");
  stairs.z = Number(Field(entry, "z", named), named + ".z");
  const float direction = Number(Field(entry, "direction", named), named + ".direction");
  // The value is used as a sign: BuildHallCornerStalkPoints multiplies its x offsets by it, so 0
  // would collapse them and 2 would stretch them. Both allowed values are exact in float, which
  // makes the plain comparison sound.
  if (direction != 1.0f && direction != -1.0f) Refuse(named + ".direction", "must be 1 (east) or -1 (west)");
  stairs.direction = static_cast<int>(direction);
  if (entry.contains("lightSet")) stairs.lightSet = static_cast<int>(Number(entry.at("lightSet"), named + ".lightSet"));
  return stairs;
}

// The storey is not range-checked here because List passes no storey count; ReadLayout does that
// once the slabs are read.
LayoutSlab ReadSlab(const json& entry, const std::string& where) {
  return {static_cast<int>(Number(Field(entry, "floor", where), where + ".floor")), Rect(Field(entry, "rect", where), where + ".rect")};
}

LayoutPlace ReadPlace(const json& entry, const std::string& where) {
  LayoutPlace place;
  place.name = Text(Field(entry, "name", where), where + ".name");
  const std::string named = where + " \"" + place.name + "\"";
  const auto at = Numbers(Field(entry, "at", named), 3, named + ".at");
  place.at = {at[0], at[1], at[2]};
  // Without "box" the size stays zero, and BuildPlaces then creates a bare marker instead of a
  // solid box. The material is read only for boxes, with Steel as the default.
  if (entry.contains("box")) {
    const auto box = Numbers(entry.at("box"), 3, named + ".box");
    place.box = {box[0], box[1], box[2]};
    place.material = entry.value("material", std::string("Steel"));
  }
  return place;
}

// Checks the rules that no single entry can settle. It needs the complete layout, since rooms,
// light sets and places refer to each other by name or index.
void CheckLevel(const SchoolLayout& layout) {
  // kStartSet is an index into the light sets, so the list must be longer than it, hence <= rather
  // than <.
  if (static_cast<int>(layout.lightSets.size()) <= AIRoomManager::kStartSet) {
    Refuse("lightSets", "at least " + std::to_string(AIRoomManager::kStartSet + 1) + " light sets are needed");
  }
  std::set<std::string> names;
  for (const LayoutRoom& room : layout.rooms) {
    // insert reports false for a name already present. Names must be unique because FindRoom
    // returns the first match, which would leave a second room of the same name out of reach.
    if (!names.insert(room.name).second) Refuse("rooms \"" + room.name + "\"", "a second room of that name");
  }
  for (const char* required : {"A1", "A2", "A3", "B1", "B2", "B3", "C1", "C2", "C3", "D1", "D2", "D3", "Exit",
                               "Infirmary", "Library", "Meeting", "Cafeteria", "Cooking", "Storage", "Main"}) {
    if (!layout.FindRoom(required)) Refuse("rooms", std::string("missing the room \"") + required + "\"");
  }
  // Counts by room type rather than by name, so the limits below hold whatever the rooms are
  // called.
  auto count = [&](RoomType type) {
    return std::count_if(layout.rooms.begin(), layout.rooms.end(), [&](const LayoutRoom& r) { return r.type == type; });
  };
  if (count(RoomType::ClassRoom) < 4) Refuse("rooms", "at least four classrooms are needed to lock at the start");
  if (count(RoomType::StaffRoom) != 1) Refuse("rooms", "exactly one staff room is needed (the player starts there)");
  if (count(RoomType::UtilityRoom) < 1) Refuse("rooms", "at least one utility room is needed for the fourth key");
  for (const LayoutRoom& room : layout.rooms) {
    const std::string named = "rooms \"" + room.name + "\"";
    if (room.type == RoomType::ClassRoom && (room.keySpawns < 7 || !room.cabinet)) {
      Refuse(named, "a classroom needs seven key spawn points, the seventh on a cabinet");
    }
    if (room.type == RoomType::Infirmary && room.keySpawns < 3) Refuse(named, "the infirmary needs three key spawn points");
    if ((room.type == RoomType::UtilityRoom || room.type == RoomType::StaffRoom) && room.keySpawns < 1) {
      Refuse(named, "needs a key spawn point");
    }
    // The size is cast to int so that -1, the "no set of its own" value, passes. Compared with an
    // unsigned size, -1 would turn into a huge number and be refused.
    if (room.lightSet >= static_cast<int>(layout.lightSets.size())) Refuse(named + ".lightSet", "no such light set");
  }
  for (const LayoutHall& hall : layout.halls) {
    if (hall.lightSet >= static_cast<int>(layout.lightSets.size())) Refuse("halls \"" + hall.name + "\".lightSet", "no such light set");
  }
  // BuildRoomManager later turns these names into room indexes with a lookup that throws on an
  // unknown one, so a misspelt name is caught here with its set number.
  for (size_t set = 0; set < layout.lightSets.size(); ++set) {
    for (const std::string& room : layout.lightSets[set]) {
      if (!layout.FindRoom(room)) Refuse("lightSets[" + std::to_string(set) + "]", "names no room \"" + room + "\"");
    }
  }
  // The list is kept in the header beside the layout types; a marker added there becomes
  // compulsory for every level file.
  for (const char* required : kRequiredPlaces) {
    if (!layout.FindPlace(required)) Refuse("places", std::string("missing the marker \"") + required + "\"");
  }
  // The list must be present and non-empty, and each entry must name a place from "places". The
  // hide-and-seek spots below may be empty, but those given must resolve too.
  if (layout.yandereStarts.empty()) Refuse("yandereStarts", "she needs at least one start position");
  for (const std::string& start : layout.yandereStarts) {
    if (!layout.FindPlace(start)) Refuse("yandereStarts", "names no place \"" + start + "\"");
  }
  for (const std::string& spot : layout.hideAndSeekSpots) {
    if (!layout.FindPlace(spot)) Refuse("hideAndSeekSpots", "names no place \"" + spot + "\"");
  }
  if (layout.stairs.size() < 2) Refuse("stairs", "two staircases join the storeys");
}

std::vector<std::string> ReadNames(const json& value, const std::string& where) {
  if (!value.is_array()) Refuse(where, "expected a list of names");
  std::vector<std::string> names;
  for (const json& name : value) names.push_back(Text(name, where));
  return names;
}

// Order matters: the storeys are read before the rooms, halls and slabs that are checked against
// their count, and CheckLevel comes last.
SchoolLayout ReadLayout(const json& root) {
  SchoolLayout layout;
  layout.name = Text(Field(root, "name", "layout"), "name");
  // Exactly two heights are demanded, so the storey count passed on below is 2 and FloorY is valid
  // for floors 0 and 1.
  layout.floorHeights = Numbers(Field(root, "floors", "layout"), 2, "floors");
  layout.storeyHeight = Number(Field(root, "storeyHeight", "layout"), "storeyHeight");
  layout.footprint = Rect(Field(root, "footprint", "layout"), "footprint");
  const size_t floors = layout.floorHeights.size();
  const json& rooms = Field(root, "rooms", "layout");
  if (!rooms.is_array()) Refuse("rooms", "expected a list");
  for (size_t i = 0; i < rooms.size(); ++i) layout.rooms.push_back(ReadRoom(rooms[i], "rooms[" + std::to_string(i) + "]", floors));
  const json& halls = Field(root, "halls", "layout");
  if (!halls.is_array()) Refuse("halls", "expected a list");
  for (size_t i = 0; i < halls.size(); ++i) layout.halls.push_back(ReadHall(halls[i], "halls[" + std::to_string(i) + "]", floors));
  // A missing "stairs" list is not refused at this point but comes out empty, and CheckLevel then
  // rejects it for having fewer than two.
  layout.stairs = List(root, "stairs", "layout", ReadStairs);
  layout.slabs = List(root, "slabs", "layout", ReadSlab);
  for (size_t i = 0; i < layout.slabs.size(); ++i) {
    if (layout.slabs[i].floor < 0 || layout.slabs[i].floor >= static_cast<int>(floors)) {
      Refuse("slabs[" + std::to_string(i) + "]", "no such storey");
    }
  }
  const json& sets = Field(root, "lightSets", "layout");
  if (!sets.is_array()) Refuse("lightSets", "expected a list");
  for (size_t i = 0; i < sets.size(); ++i) layout.lightSets.push_back(ReadNames(sets[i], "lightSets[" + std::to_string(i) + "]"));
  layout.places = List(root, "places", "layout", ReadPlace);
  layout.yandereStarts = ReadNames(Field(root, "yandereStarts", "layout"), "yandereStarts");
  // Optional: a start without its spot is said once when she would go there to count.
  if (root.contains("hideAndSeekSpots")) layout.hideAndSeekSpots = ReadNames(root["hideAndSeekSpots"], "hideAndSeekSpots");
  CheckLevel(layout);
  return layout;
}

}  // namespace

// A linear search for an exact name. The pointer goes into this layout's own vector, so it must
// not outlive the layout or be kept across a change to the list. An unknown name gives nullptr.
const LayoutRoom* SchoolLayout::FindRoom(const std::string& roomName) const {
  auto it = std::find_if(rooms.begin(), rooms.end(), [&](const LayoutRoom& r) { return r.name == roomName; });
  return it == rooms.end() ? nullptr : &*it;
}

const LayoutPlace* SchoolLayout::FindPlace(const std::string& placeName) const {
  auto it = std::find_if(places.begin(), places.end(), [&](const LayoutPlace& p) { return p.name == placeName; });
  return it == places.end() ? nullptr : &*it;
}

// Fills exactly one side of the result. The layout is assigned only after ReadLayout returns, so a
// refusal leaves it empty and sets the error.
SchoolLayoutLoad ParseSchoolLayout(const std::string& text, const std::string& source) {
  SchoolLayoutLoad result;
  try {
    result.layout = ReadLayout(json::parse(text));
  } catch (const json::exception& error) {
    result.error = source + ": not a readable layout (" + error.what() + ")";
  } catch (const LayoutError& error) {
    result.error = source + ": " + error.what();
  }
  return result;
}

// An unreadable file is reported in the same form as a refused one, so callers have a single
// failure to test for: an empty layout.
SchoolLayoutLoad LoadSchoolLayout(const std::filesystem::path& file) {
  std::optional<std::string> text = engine::ReadFile(file);
  if (!text) return {std::nullopt, file.string() + ": the layout file cannot be read"};
  return ParseSchoolLayout(*text, file.string());
}

}  // namespace content
