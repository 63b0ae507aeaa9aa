// The school as the renderer's culling sees it: every room, hall and
// stairwell a box reaching half a wall into its walls and a slab into its
// floor and ceiling, so that a wall or a floor between two belongs to both;
// and the gaps between them. Rooms are walled: only their windows, doorways and
// doors join them to what lies beside. Halls without walls of their own and
// stairwells run into each other over the whole face they share.
#include <algorithm>

#include "content/SchoolParts.h"
#include "engine/core/GameObject.h"
#include "engine/render/Visibility.h"

namespace content::school {

using engine::Bounds;
using engine::Vector3;

namespace {

/// Least height of a face two open boxes share for it to be walked through
/// (their floors and ceilings, shared with the storey above or below, are not).
constexpr float kLeastOpenHeight = 2.0f;

Bounds BoxOf(const LayoutRect& r, float bottom, float top) {
  const float m = kWallThickness * 0.5f;
  return {{r.x0 - m, bottom - kSlab, r.z0 - m}, {r.x1 + m, top + kSlab, r.z1 + m}};
}

Bounds StoreyBox(const Build& b, const LayoutRect& r, int floor) {
  return BoxOf(r, b.layout.FloorY(floor), b.layout.FloorY(floor) + b.layout.storeyHeight);
}

void AddRoom(Build& b, engine::Transform* parent, const std::string& name, const Bounds& box) {
  b.scene.CreateGameObject(name, parent)->AddComponent<engine::VisibilityRoom>()->box = box;
}

void AddGap(Build& b, engine::Transform* parent, const std::string& name, const Bounds& box) {
  b.scene.CreateGameObject(name, parent)->AddComponent<engine::VisibilityPortal>()->box = box;
}

/// The face two boxes share when it stands upright and is tall enough to walk through.
std::optional<Bounds> OpenFace(const Bounds& a, const Bounds& c) {
  const Bounds shared{glm::max(a.min, c.min), glm::min(a.max, c.max)};
  const Vector3 size = shared.size();
  if (size.x < 0 || size.z < 0 || size.y < kLeastOpenHeight) return std::nullopt;
  if (std::min(size.x, size.z) > kWallThickness + 0.01f) return std::nullopt;  // the boxes overlap, they do not meet
  return shared;
}

}  // namespace

Bounds GapIn(const Build& b, const LayoutRoom& room, const LayoutOpening& opening, float low, float high) {
  const bool alongX = std::abs(opening.at.y - room.rect.z0) < 0.01f || std::abs(opening.at.y - room.rect.z1) < 0.01f;
  const Vector3 half = alongX ? Vector3(opening.width * 0.5f, 0, kWallThickness * 0.5f) : Vector3(kWallThickness * 0.5f, 0, opening.width * 0.5f);
  const Vector3 at = b.At(opening.at, room.floor);
  return {at - half + Vector3(0, low, 0), at + half + Vector3(0, high, 0)};
}

void BuildVisibility(Build& b) {
  engine::Transform* root = b.scene.CreateGameObject("Visibility")->transform();
  for (const LayoutRoom& room : b.layout.rooms) {
    AddRoom(b, root, "Room " + room.name, StoreyBox(b, room.rect, room.floor));
    for (const LayoutOpening& window : room.windows) AddGap(b, root, "Window " + room.name, GapIn(b, room, window, kWindowSill, kWindowTop));
    for (const LayoutOpening& doorway : room.doorways) AddGap(b, root, "Doorway " + room.name, GapIn(b, room, doorway, 0, kDoorwayHeight));
  }
  std::vector<Bounds> open;  // halls without walls of their own, and stairwells
  for (const LayoutHall& hall : b.layout.halls) {
    const Bounds box = StoreyBox(b, hall.rect, hall.floor);
    AddRoom(b, root, "Hall " + hall.name, box);
    if (!hall.walls) open.push_back(box);
    for (const LayoutOpening& doorway : hall.doorways) {
      const LayoutRoom asRoom{.name = hall.name, .floor = hall.floor, .rect = hall.rect};
      AddGap(b, root, "Doorway " + hall.name, GapIn(b, asRoom, doorway, 0, kDoorwayHeight));
    }
  }
  for (const LayoutStairs& stairs : b.layout.stairs) {
    const float top = b.layout.FloorY(static_cast<int>(b.layout.floorHeights.size()) - 1) + b.layout.storeyHeight;
    const Bounds box = BoxOf(StairwellOf(stairs), b.layout.FloorY(0), top);
    AddRoom(b, root, "Stairs " + stairs.name, box);
    open.push_back(box);
  }
  for (std::size_t i = 0; i < open.size(); ++i) {
    for (std::size_t j = i + 1; j < open.size(); ++j) {
      if (const std::optional<Bounds> face = OpenFace(open[i], open[j])) AddGap(b, root, "Open side", *face);
    }
  }
}

}  // namespace content::school
