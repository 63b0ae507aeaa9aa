// The school's shell: floor tiles, walls cut around doors and windows, the
// staircases, ceilings and roof. Every solid piece is a static box collider
// with a mesh renderer whose material names the surface (floor, wall, door,
// locker ...) so the desktop renderer can texture it.
#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "content/SceneBoxes.h"
#include "content/SchoolParts.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "yandere/markup/CustomTag.h"
#include "yandere/markup/Waypoint.h"

namespace content::school {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace {

// How far an opening's centre may lie off a wall line and still cut it; AddGaps skips anything
// further away.
constexpr float kOnLine = 0.01f;
/// Rise and tread of a stair step; ten steps make a flight of half a storey.
constexpr float kRise = 0.2f;
// Ten treads make a flight 5 units long; with the 2 unit landing the whole stairwell reaches 7
// units along x.
constexpr float kTread = 0.5f;
constexpr int kStepsPerFlight = 10;
constexpr float kLandingDepth = 2.0f;
// The two flights lie side by side in z, so the stairwell is two lanes, 4 units, wide.
constexpr float kLaneWidth = 2.0f;
constexpr float kRailHeight = 1.0f;

// Door and Doorway differ here only in the height at which the wall resumes above them; a Window
// also keeps wall below it and gets a glass piece.
enum class GapKind { Door, Doorway, Window };

// The ends are coordinates on the wall's running axis, not offsets from the wall's start.
struct Gap {
  float from, to;
  GapKind kind;
};

/// A wall line at `line` (z for a wall running along x, x otherwise), from `a` to `b`.
struct WallLine {
  int floor;
  bool alongX;
  float line, a, b;
  // Compares every field exactly, so a set merges two walls only when storey, direction, line and
  // both ends are identical. Walls that merely overlap stay separate entries.
  bool operator<(const WallLine& o) const {
    return std::tie(floor, alongX, line, a, b) < std::tie(o.floor, o.alongX, o.line, o.a, o.b);
  }
};

// Openings are placed in plan, so `at.y` holds the z coordinate. Which of the two coordinates runs
// along the wall depends on the wall's direction.
void AddGaps(std::vector<Gap>& gaps, const WallLine& wall, const std::vector<LayoutOpening>& openings, GapKind kind) {
  for (const LayoutOpening& o : openings) {
    const float across = wall.alongX ? o.at.y : o.at.x;
    const float along = wall.alongX ? o.at.x : o.at.y;
    // Only the opening's centre is tested, and a centre exactly on either end of the wall still
    // counts.
    if (std::abs(across - wall.line) > kOnLine || along < wall.a || along > wall.b) continue;
    gaps.push_back({along - o.width * 0.5f, along + o.width * 0.5f, kind});
  }
}

/// Every door, doorway and window of the storey that cuts this wall line, in order along it.
std::vector<Gap> GapsIn(const Build& b, const WallLine& wall) {
  // Openings of every room and hall on the storey are tried, not just those of the wall's owner,
  // so a door listed by one room also cuts a neighbour's wall on the same line.
  std::vector<Gap> gaps;
  for (const LayoutRoom& room : b.layout.rooms) {
    if (room.floor != wall.floor) continue;
    AddGaps(gaps, wall, room.doors, GapKind::Door);
    AddGaps(gaps, wall, room.doorways, GapKind::Doorway);
    AddGaps(gaps, wall, room.windows, GapKind::Window);
  }
  for (const LayoutHall& hall : b.layout.halls) {
    if (hall.floor == wall.floor) AddGaps(gaps, wall, hall.doorways, GapKind::Doorway);
  }
  // BuildWallLine moves a cursor forward only, so it needs the gaps ordered by where they start.
  std::sort(gaps.begin(), gaps.end(), [](const Gap& l, const Gap& r) { return l.from < r.from; });
  return gaps;
}

/// A piece of wall along the line from `a` to `b`, between two heights above the storey's floor.
void WallPiece(Build& b, const WallLine& wall, float a, float c, float low, float high, const std::string& name,
               const std::shared_ptr<engine::Material>& material) {
  // Also drops pieces of negative length, which come up when gaps touch or overlap and the cursor
  // has already passed the next gap's start.
  if (c - a < 0.01f || high - low < 0.01f) return;
  const float base = b.layout.FloorY(wall.floor);
  const float mid = (a + c) * 0.5f;
  const Vector3 centre = wall.alongX ? Vector3(mid, base + (low + high) * 0.5f, wall.line)
                                     : Vector3(wall.line, base + (low + high) * 0.5f, mid);
  const Vector3 size = wall.alongX ? Vector3(c - a, high - low, kWallThickness) : Vector3(kWallThickness, high - low, c - a);
  Box(b, b.structure, name, material, centre, size);
}

// Walks the line from gap to gap, putting full-height wall before each one and partial pieces
// inside it. A wall from 0 to 10 with a door from 4 to 5 gives full wall up to 4, a piece above
// kDoorHeight from 4 to 5, then full wall from 5 to the far end.
void BuildWallLine(Build& b, const WallLine& wall) {
  const float height = b.layout.storeyHeight;
  // Walls run a half thickness past their ends so that corners close.
  float cursor = wall.a - kWallThickness * 0.5f;
  for (const Gap& gap : GapsIn(b, wall)) {
    WallPiece(b, wall, cursor, gap.from, 0.0f, height, "Wall", b.palette.wall);
    switch (gap.kind) {
      case GapKind::Door:
        WallPiece(b, wall, gap.from, gap.to, kDoorHeight, height, "Wall", b.palette.wall);
        break;
      case GapKind::Doorway:
        WallPiece(b, wall, gap.from, gap.to, kDoorwayHeight, height, "Wall", b.palette.wall);
        break;
      case GapKind::Window:
        WallPiece(b, wall, gap.from, gap.to, 0.0f, kWindowSill, "Wall", b.palette.wall);
        WallPiece(b, wall, gap.from, gap.to, kWindowTop, height, "Wall", b.palette.wall);
        WallPiece(b, wall, gap.from, gap.to, kWindowSill, kWindowTop, "Window", b.palette.glass);
        break;
    }
    // Taking the maximum keeps a short gap inside a longer one from pulling the cursor back: after
    // 2 to 6, a gap from 3 to 4 leaves it at 6, so the longer opening is not walled up again.
    cursor = std::max(cursor, gap.to);
  }
  WallPiece(b, wall, cursor, wall.b + kWallThickness * 0.5f, 0.0f, height, "Wall", b.palette.wall);
}

// Expects x0 <= x1 and z0 <= z1: a line with its ends reversed would match no openings, and its
// pieces would have negative length and be dropped.
void AddRectWalls(std::set<WallLine>& lines, int floor, const LayoutRect& r) {
  lines.insert({floor, true, r.z0, r.x0, r.x1});
  lines.insert({floor, true, r.z1, r.x0, r.x1});
  lines.insert({floor, false, r.x0, r.z0, r.z1});
  lines.insert({floor, false, r.x1, r.z0, r.z1});
}

}  // namespace

Palette::Palette()
    : floor(MakeMaterial("Floor", {0.55f, 0.52f, 0.47f, 1}, "FloorTiles")),
      hallFloor(MakeMaterial("HallFloor", {0.48f, 0.47f, 0.44f, 1}, "FloorTiles")),
      wall(MakeMaterial("Wall", {0.62f, 0.64f, 0.60f, 1}, "WallPlaster")),
      ceiling(MakeMaterial("Ceiling", {0.55f, 0.56f, 0.55f, 1})),
      door(MakeMaterial("Door", {0.45f, 0.30f, 0.18f, 1}, "DoorWood")),
      locker(MakeMaterial("Locker", {0.33f, 0.40f, 0.38f, 1}, "LockerMetal")),
      glass(MakeMaterial("Glass", {0.55f, 0.65f, 0.75f, 0.35f})),
      desk(MakeMaterial("DeskWood", {0.58f, 0.42f, 0.26f, 1}, "Wood")),
      steel(MakeMaterial("Steel", {0.25f, 0.25f, 0.27f, 1})),
      board(MakeMaterial("Blackboard", {0.10f, 0.20f, 0.15f, 1})),
      lamp(MakeMaterial("LampGlow", {0.9f, 0.9f, 0.85f, 1})),
      sink(MakeMaterial("Sink", {0.85f, 0.86f, 0.88f, 1})),
      screen(MakeMaterial("Screen", {0.05f, 0.06f, 0.08f, 1})) {}

// Searches by the material's own name, not the field's, so the desk material is found as
// "DeskWood" and the lamp as "LampGlow". An unknown name yields steel rather than null.
std::shared_ptr<engine::Material> Palette::Named(const std::string& name) const {
  for (const auto& material : {floor, hallFloor, wall, ceiling, door, locker, glass, desk, steel, board, lamp, sink, screen}) {
    if (material->name() == name) return material;
  }
  return steel;
}

// Makes a new material on every call, so changing one result leaves the others as they were.
std::shared_ptr<engine::Material> Glowing(const std::string& name, engine::Color colour, engine::Color glow) {
  auto material = std::make_shared<engine::Material>(name);
  material->setColor(colour);
  material->SetColor(engine::MaterialProperty::EmissionColor, glow);
  return material;
}

// `centre` is local to the parent. The size is applied as the object's local scale, so anything
// parented under the box would be scaled with it.
GameObject* Box(Build& b, Transform* parent, const std::string& name, const std::shared_ptr<engine::Material>& material,
                Vector3 centre, Vector3 size, bool solid) {
  GameObject* object = b.scene.CreateGameObject(name, parent);
  object->transform()->localPosition = centre;
  object->transform()->localScale = size;
  object->AddComponent<engine::MeshRenderer>()->setSharedMaterial(0, material);
  if (solid) object->AddComponent<engine::BoxCollider>();
  return object;
}

GameObject* BoxAtWorld(Build& b, Transform* parent, const std::string& name, const std::shared_ptr<engine::Material>& material,
                       Vector3 worldCentre, Vector3 size, bool solid) {
  GameObject* object = Box(b, parent, name, material, worldCentre, size, solid);
  // Box first takes the world centre as a local one; the next call replaces it with the true world
  // position. The size remains a local scale.
  object->transform()->setPosition(worldCentre);
  return object;
}

// Hands back the tag, not the object, so that callers can fill in further fields, as BuildStairs
// does with the tag name and light set.
CustomTag* FloorTile(Build& b, Transform* parent, const std::string& name, Vector3 centre, Vector3 size, AIFloor kind) {
  const auto& material = kind == AIFloor::Hall ? b.palette.hallFloor : b.palette.floor;
  GameObject* object = Box(b, parent, name, material, centre, size);
  object->setTag(CustomTag::kFloorTag);
  auto* tag = object->AddComponent<CustomTag>();
  tag->aiFloorType = kind;
  return tag;
}

// Collects all lines before building any, since the set can only drop duplicates beforehand. A
// hall without walls adds no lines, yet its doorways still cut the room walls they lie on.
void BuildWalls(Build& b) {
  std::set<WallLine> lines;  // a wall shared by two rooms is built once
  for (const LayoutRoom& room : b.layout.rooms) AddRectWalls(lines, room.floor, room.rect);
  for (const LayoutHall& hall : b.layout.halls) {
    if (hall.walls) AddRectWalls(lines, hall.floor, hall.rect);
  }
  for (const WallLine& line : lines) BuildWallLine(b, line);
}

// Joins floors 0 and 1 with two flights and a landing halfway up. `direction` multiplies every x
// offset, so its sign decides which way the stairs run from `stairs.x`. With floors 4 units apart,
// step 1 tops out at 0.2, step 10 and the landing at 2, and step 20 at 4, level with the upper
// floor.
void BuildStairs(Build& b, const LayoutStairs& stairs) {
  GameObject* root = b.scene.CreateGameObject("Stairs " + stairs.name, b.structure);
  const float d = static_cast<float>(stairs.direction);
  const float bottom = b.layout.FloorY(0);
  const float top = b.layout.FloorY(1);
  const float half = (top - bottom) * 0.5f;
  const float laneA = stairs.z + kLaneWidth * 0.5f;  // rises away from the building
  const float laneB = stairs.z + kLaneWidth * 1.5f;  // rises back to the upper hall
  const float flight = kTread * static_cast<float>(kStepsPerFlight);
  const float well = flight + kLandingDepth;
  // `height` is the walking surface above the ground floor; the box reaches from there down
  // through the ground slab's thickness.
  auto tile = [&](const std::string& name, float x, float z, float depthX, float width, float height) {
    // Steps are solid down to the ground floor so nothing can be walked under them.
    CustomTag* tag = FloorTile(b, root->transform(), name, {x, bottom - kSlab + (height + kSlab) * 0.5f, z},
                               {depthX, height + kSlab, width}, AIFloor::Normal);
    tag->Tag = "Stairs " + stairs.name;
    tag->lightSetIndex = stairs.lightSet;
  };
  for (int i = 1; i <= kStepsPerFlight; ++i) {
    const float rise = half * static_cast<float>(i) / static_cast<float>(kStepsPerFlight);
    const float xa = stairs.x + d * kTread * (static_cast<float>(i) - 0.5f);
    tile("Step " + std::to_string(i), xa, laneA, kTread, kLaneWidth, rise);
    // The second flight counts back towards the start: its first step is centred 4.75 units out,
    // beside the landing, and its last 0.25 units out, at the upper hall.
    const float xb = stairs.x + d * (flight - kTread * (static_cast<float>(i) - 0.5f));
    tile("Step " + std::to_string(kStepsPerFlight + i), xb, laneB, kTread, kLaneWidth, half + rise);
  }
  tile("Landing", stairs.x + d * (flight + kLandingDepth * 0.5f), stairs.z + kLaneWidth, kLandingDepth, kLaneWidth * 2, half);
  GameObject* waypoint = b.scene.CreateGameObject("Waypoint Stairs " + stairs.name, b.waypoints);
  // Placed on the landing's surface, in the middle of both lanes.
  waypoint->transform()->setPosition({stairs.x + d * (flight + kLandingDepth * 0.5f), bottom + half, stairs.z + kLaneWidth});
  waypoint->AddComponent<Waypoint>();

  // The shaft's walls run from the ground floor to the top of the upper storey. They close both
  // sides and the far end; the end at `stairs.x` gets no wall, which leaves it open to the halls.
  const float wellHeight = top + b.layout.storeyHeight - bottom;
  const float xMid = stairs.x + d * well * 0.5f;
  const auto& wall = b.palette.wall;
  Box(b, root->transform(), "Wall", wall, {xMid, bottom + wellHeight * 0.5f, stairs.z}, {well, wellHeight, kWallThickness});
  Box(b, root->transform(), "Wall", wall, {xMid, bottom + wellHeight * 0.5f, stairs.z + 2 * kLaneWidth},
      {well, wellHeight, kWallThickness});
  // Longer than the two lanes by one wall thickness, so that it covers the ends of both side
  // walls.
  Box(b, root->transform(), "Wall", wall, {stairs.x + d * well, bottom + wellHeight * 0.5f, stairs.z + kLaneWidth},
      {kWallThickness, wellHeight, 2 * kLaneWidth + kWallThickness});
  // Between the flights, and along the upper hall's edge over the lower flight.
  Box(b, root->transform(), "Rail", b.palette.steel, {stairs.x + d * flight * 0.5f, bottom + (top + kRailHeight - bottom) * 0.5f, stairs.z + kLaneWidth},
      {flight, top + kRailHeight - bottom, 0.1f});
  // Guards only the first lane, where the upper hall's edge drops to the lower flight. The second
  // lane stays open because its last step arrives there.
  Box(b, root->transform(), "Rail", b.palette.steel, {stairs.x, top + kRailHeight * 0.5f, laneA}, {0.1f, kRailHeight, kLaneWidth});
  Box(b, root->transform(), "Roof", b.palette.ceiling, {xMid, top + b.layout.storeyHeight + kSlab * 0.5f, stairs.z + kLaneWidth},
      {well, kSlab, 2 * kLaneWidth});
}

// Must use the same lengths as BuildStairs. Taking minimum and maximum keeps the rectangle ordered
// for either direction: stairs at x 10 running in direction -1 end at 3, giving 3 to 10.
LayoutRect StairwellOf(const LayoutStairs& stairs) {
  const float end = stairs.x + static_cast<float>(stairs.direction) * (kTread * static_cast<float>(kStepsPerFlight) + kLandingDepth);
  return {std::min(stairs.x, end), stairs.z, std::max(stairs.x, end), stairs.z + 2 * kLaneWidth};
}

void BuildSlabsAndRoof(Build& b) {
  for (const LayoutSlab& slab : b.layout.slabs) {
    const Vector2 c = slab.rect.centre();
    // The slab hangs below its floor height, so its upper face is flush with the level people walk
    // on. The centre's `y` is a z coordinate.
    Box(b, b.structure, "Ceiling", b.palette.ceiling, {c.x, b.layout.FloorY(slab.floor) - kSlab * 0.5f, c.y},
        {slab.rect.width(), kSlab, slab.rect.depth()});
  }
  const LayoutRect& r = b.layout.footprint;
  // The roof rests on the highest storey, taken from the last entry of `floorHeights`, so the
  // layout needs at least one.
  const float roof = b.layout.FloorY(static_cast<int>(b.layout.floorHeights.size()) - 1) + b.layout.storeyHeight;
  // Widened by one wall thickness to cover the outer half of walls centred on the footprint's
  // edge.
  Box(b, b.structure, "Roof", b.palette.ceiling, {r.centre().x, roof + kSlab * 0.5f, r.centre().y},
      {r.width() + kWallThickness, kSlab, r.depth() + kWallThickness});
}

}  // namespace content::school
