/*
 * See gathers the scene's rooms and gaps afresh, marks the rooms that hold the eye as seen across
 * the whole picture, and lets LookThrough walk on from them, narrowing a screen rectangle at each
 * gap. Shows then compares the rectangle of a box with those of the rooms it touches. Both rely on
 * the stored matrix and seen areas, so See must run for a camera before Shows is asked about it.
 */
#include "app/desktop/RoomCulling.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/render/Visibility.h"

namespace app {

namespace {
// Touching counts: a room's box reaches into its walls, and what stands in a wall belongs to both sides.
bool Touch(const engine::Bounds& a, const engine::Bounds& b) {
  return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y && a.min.z <= b.max.z &&
         b.min.z <= a.max.z;
}
}  // namespace

bool RoomCulling::Area::Holds(const Area& other) const {
  return min.x <= other.min.x && min.y <= other.min.y && max.x >= other.max.x && max.y >= other.max.y;
}

// Areas that do not meet come out with min past max, which Empty reports: x from -1 to 0 within
// 0.5 to 1 gives min 0.5, max 0.
RoomCulling::Area RoomCulling::Area::Within(const Area& other) const {
  return {glm::max(min, other.min), glm::min(max, other.max)};
}

// The result is one rectangle around both, so it may take in picture between them that neither
// covers; that shows too much, not too little.
void RoomCulling::Area::Add(const Area& other) {
  min = glm::min(min, other.min);
  max = glm::max(max, other.max);
}

RoomCulling::Area RoomCulling::Covered(const engine::Bounds& box) const {
  Area covered{glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
  for (int corner = 0; corner < 8; ++corner) {
    // The bits of the corner number pick the sides: corner 5 is max x, min y, max z.
    const glm::vec3 at((corner & 1) ? box.max.x : box.min.x, (corner & 2) ? box.max.y : box.min.y,
                       (corner & 4) ? box.max.z : box.min.z);
    const glm::vec4 clip = viewProjection_ * glm::vec4(at, 1.0f);
    // A corner at or behind the eye's plane has no place in the picture, and
    // the box may then stretch across all of it.
    if (clip.w <= 1e-5f) return Area{};
    const glm::vec2 onScreen = glm::vec2(clip) / clip.w;
    covered.min = glm::min(covered.min, onScreen);
    covered.max = glm::max(covered.max, onScreen);
  }
  return covered;
}

void RoomCulling::Join(engine::Engine& engine) {
  rooms_.clear();
  for (const engine::VisibilityRoom* room : engine.FindObjectsOfType<engine::VisibilityRoom>()) {
    if (room->isActiveAndEnabled()) rooms_.push_back({room->box, std::nullopt});
  }
  gapsOfRoom_.resize(rooms_.size());
  // Cleared one by one, so that the inner lists keep their memory.
  for (auto& gaps : gapsOfRoom_) gaps.clear();
  std::size_t count = 0;
  for (const engine::VisibilityPortal* portal : engine.FindObjectsOfType<engine::VisibilityPortal>()) {
    if (!portal->isActiveAndEnabled()) continue;
    const std::optional<engine::Bounds> opening = portal->Opening();
    if (!opening) continue;
    // The count moves on only for a gap that is kept, so a rejected one is overwritten by the
    // next, and the resize at the end drops what is left over.
    if (count == gaps_.size()) gaps_.emplace_back();
    Gap& gap = gaps_[count];
    gap.opening = *opening;
    gap.rooms.clear();
    for (int r = 0; r < static_cast<int>(rooms_.size()); ++r) {
      if (rooms_[static_cast<std::size_t>(r)].box.Contains(portal->box.center())) gap.rooms.push_back(r);
    }
    if (gap.rooms.size() < 2) continue;  // a gap to the outside shows no room
    for (int r : gap.rooms) gapsOfRoom_[static_cast<std::size_t>(r)].push_back(static_cast<int>(count));
    ++count;
  }
  gaps_.resize(count);
}

void RoomCulling::See(engine::Engine& engine, const glm::mat4& viewProjection, const glm::vec3& eye) {
  viewProjection_ = viewProjection;
  Join(engine);
  cullsNothing_ = true;
  for (Room& room : rooms_) {
    if (!room.box.Contains(eye)) continue;
    // All rooms holding the eye are marked before any walk starts, so a walk from one finds the
    // others already fully seen and does not enter them again.
    room.seen = Area{};
    cullsNothing_ = false;
  }
  if (cullsNothing_) return;
  for (int r = 0; r < static_cast<int>(rooms_.size()); ++r) {
    if (rooms_[static_cast<std::size_t>(r)].box.Contains(eye)) LookThrough(r, Area{}, 0);
  }
}

void RoomCulling::LookThrough(int room, const Area& area, int depth) {
  for (int g : gapsOfRoom_[static_cast<std::size_t>(room)]) {
    const Gap& gap = gaps_[static_cast<std::size_t>(g)];
    // With a doorway at x -0.2 to 0.4 and another behind it at 0.1 to 0.9, only 0.1 to 0.4 is
    // left.
    const Area through = Covered(gap.opening).Within(area);
    if (through.Empty()) continue;
    for (int other : gap.rooms) {
      std::optional<Area>& seen = rooms_[static_cast<std::size_t>(other)].seen;
      // This also ends walks in a circle: coming back to a room through a smaller area adds
      // nothing.
      if (other == room || (seen && seen->Holds(through))) continue;
      if (seen) {
        seen->Add(through);
      } else {
        seen = through;
      }
      // The walk goes on with this path's own area, not the joined one, which may be wider. At
      // depth 11 the room behind the twelfth gap is marked but not looked through.
      if (depth + 1 < kMostGapsDeep) LookThrough(other, through, depth + 1);
    }
  }
}

bool RoomCulling::Shows(const engine::Bounds& bounds) const {
  if (cullsNothing_) return true;
  bool inRoom = false;
  std::optional<Area> covered;
  for (const Room& room : rooms_) {
    if (!Touch(room.box, bounds)) continue;
    inRoom = true;
    if (!room.seen) continue;
    if (!covered) covered = Covered(bounds);
    if (!covered->Within(*room.seen).Empty()) return true;
  }
  // Reached with a room touched, the box lies only in rooms that are hidden or seen elsewhere in
  // the picture.
  return !inRoom;
}

int RoomCulling::roomsSeen() const {
  if (cullsNothing_) return static_cast<int>(rooms_.size());
  return static_cast<int>(std::count_if(rooms_.begin(), rooms_.end(), [](const Room& room) { return room.seen.has_value(); }));
}

}  // namespace app
