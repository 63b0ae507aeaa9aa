// Her two searches: for a stalk point to watch the player from, and for the
// next waypoint to search. Both are timed sequences that yield after every
// candidate (twice after one that needs a path), so that no frame does more
// than two path calculations.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/markup/AIRoom.h"
#include "yandere/markup/StalkPoint.h"
#include "yandere/markup/StalkPointGroup.h"
#include "yandere/markup/Waypoint.h"
#include "yandere/markup/WaypointGroup.h"

using engine::Vector3;

// --- patrol ---------------------------------------------------------------------

int YandereAI::NextWaypoint() {
  // Counts as empty when the group is missing. The index wraps, so with 3 waypoints it runs 0, 1,
  // 2, 0; with an empty list it stays at 0, which the caller must still check against the size.
  const int count = Waypoints ? static_cast<int>(Waypoints->Waypoints.size()) : 0;
  waypoint = waypoint + 1 < count ? waypoint + 1 : 0;
  return waypoint;
}

// Every call advances the patrol index, so calling this twice skips a waypoint. If the group, the
// index or the entry is missing, it logs a warning and returns her own position, which leaves her
// with nowhere to walk.
Vector3 YandereAI::GetNextWaypointPosition() {
  const int index = NextWaypoint();
  if (!Waypoints || index >= static_cast<int>(Waypoints->Waypoints.size()) ||
      !Waypoints->Waypoints[static_cast<size_t>(index)]) {
    engine::Log::Warning(gameObject()->name() + ": YandereAI.Waypoints has no waypoint " + std::to_string(index));
    return Position();
  }
  return Waypoints->Waypoints[static_cast<size_t>(index)]->position();
}

// --- stalk points ---------------------------------------------------------------

std::vector<StalkPoint*> YandereAI::GetClosestStalkPointsWithInRangeFromPlayer(float range) const {
  // These raw pointers are good only until the next wait. The stalk point search turns them into
  // handles before its first yield.
  std::vector<StalkPoint*> near;
  if (!stalkPoints) return near;
  for (const auto& point : stalkPoints->StalkPoints)
    if (point && engine::Vec3::Distance(point->transform()->position(), PlayerPosition()) < range)
      near.push_back(point.get());
  return near;
}

void YandereAI::SearchForStalkPoints() {
  searchingForStalkPoints = true;
  StartCoroutine("searchForStalkPoints", searchForStalkPoints());
}

// The second half of the test for a spot. `stalkMid` must fail the same ray test to the player's
// head that `midPoint` had to pass in the search. The spot must also lie strictly between the two
// stalk distances and be closer to the player than she is now.
bool YandereAI::StalkPointPassesAllTests(const StalkPoint& point) const {
  const Vector3 spot = point.transform()->position();
  const float toPlayer = engine::Vec3::Distance(spot, PlayerPosition());
  return !RayCastToAndFrom(point.stalkMid, PlayerHeadPosition()) && !IsAIFurthestFromPointFromPlayer(point) &&
         AIDistanceLessThenPlayer(spot) && toPlayer > kStalkNearest && toPlayer < kStalkFarthest &&
         toPlayer < GetPlayerDistance();
}

void YandereAI::ChooseFallbackStalkPoint(const std::vector<engine::Ref<StalkPoint>>& candidates) {
  // Only spots nearer than 100 can win. If none does, `chosenStalkPoint` keeps its earlier value,
  // and the hide-back step below works from that one.
  float nearest = 100.0f;
  for (const auto& point : candidates) {
    if (!point) continue;
    const float distance = engine::Vec3::Distance(point->transform()->position(), PlayerPosition());
    if (distance < nearest) {
      nearest = distance;
      chosenStalkPoint = point;
    }
  }
  if (!chosenStalkPoint) return;
  std::vector<StalkPoint*> back;
  for (const auto& hideBack : chosenStalkPoint->hideBackStalkPoint)
    if (hideBack) back.push_back(hideBack.get());
  // A spot without hide-back points is kept: she still has somewhere to go.
  if (back.empty()) {
    engine::Log::Warning(chosenStalkPoint->gameObject()->name() + ": StalkPoint.hideBackStalkPoint is empty");
    return;
  }
  // She goes to a random hide-back point of the nearest spot, not to the spot itself. The index
  // assumes `Range` leaves out its upper bound, as an index equal to the size would be out of
  // bounds.
  chosenStalkPoint = back[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(back.size())))];
}

engine::Routine YandereAI::searchForStalkPoints() {
  // Saved before the choice below can overwrite it.
  prevStakPoint = chosenStalkPoint;
  // Held as handles: a spot removed while the search waits is skipped, never read.
  std::vector<engine::Ref<StalkPoint>> candidates;
  for (StalkPoint* point : GetClosestStalkPointsWithInRangeFromPlayer(kStalkFarthest)) candidates.emplace_back(point);
  std::vector<engine::Ref<StalkPoint>> valid;
  for (const auto& point : candidates) {
    if (!point) continue;
    const bool facesPlayer = point->midPoint && stalkPointFacing(*point) &&
                             RayCastToAndFrom(point->midPoint->position(), PlayerHeadPosition());
    if (facesPlayer) {
      // Puts the second batch of ray tests in a later frame than the first. The handle is tested
      // again afterwards because the spot may have gone during the wait.
      co_await engine::NextFrame{};
      if (point && StalkPointPassesAllTests(*point)) valid.push_back(point);
    }
    co_await engine::NextFrame{};
  }
  if (!valid.empty()) {
    // Starting below zero lets even a spot at distance 0 win. Among valid spots the farthest from
    // the player is taken, while the fallback takes the nearest. If all valid spots vanished
    // during the waits, the old choice stays.
    float farthest = -1.0f;
    for (const auto& point : valid) {
      if (!point) continue;
      const float distance = engine::Vec3::Distance(point->transform()->position(), PlayerPosition());
      if (distance > farthest) {
        farthest = distance;
        chosenStalkPoint = point;
      }
    }
  } else {
    ChooseFallbackStalkPoint(candidates);
  }
  co_await engine::NextFrame{};
  // Cleared last, so anyone polling the flag sees the choice already settled.
  searchingForStalkPoints = false;
}

// --- waypoints -------------------------------------------------------------------

void YandereAI::SearchingForNextWaypoint() {
  isSearchingForWayPoints = true;
  StartCoroutine("getNextPointToSearch", getNextPointToSearch());
}

// A `Normal` waypoint is always allowed. Any other type needs a room with the player in it and
// must be accessible, so these points are passed over while the player is elsewhere.
bool YandereAI::WaypointMaySearch(const Waypoint& candidate) const {
  if (candidate.type == WayPointType::Normal) return true;
  return candidate.room && candidate.room->playerInRoom && candidate.IsAccessible();
}

void YandereAI::RememberWaypoint(Waypoint& picked) {
  lastPointsVisited.push_back(picked.transform());
  // The newest is at the back and the oldest drops off the front. With a limit of 3, visiting D
  // after A, B, C leaves B, C, D. One entry is dropped per call, so lowering the limit at run time
  // does not shrink a longer list at once.
  if (static_cast<int>(lastPointsVisited.size()) > numberOflastPoints) lastPointsVisited.erase(lastPointsVisited.begin());
  chosenPoint = &picked;
}

engine::Routine YandereAI::getNextPointToSearch() {
  isSearchingForWayPoints = true;
  // Stays null when no waypoint qualifies, so a finished search with a null `chosenPoint` means
  // nothing was found.
  chosenPoint = nullptr;
  std::vector<engine::Ref<Waypoint>> near;
  // A copy, because the loop waits between entries and the group's own list could change under it.
  const std::vector<engine::Ref<engine::Transform>> all =
      Waypoints ? Waypoints->Waypoints : std::vector<engine::Ref<engine::Transform>>{};
  for (const auto& spot : all) {
    if (!spot) continue;
    const Vector3 position = spot->position();
    // The straight distance is a cheap filter ahead of the path calculation. A path is never
    // shorter than the straight line, so no waypoint within path range is lost here.
    if (engine::Vec3::Distance(position, Position()) < maxDistanceToMoveForSearch) {
      const float length = GetDistanceWithNavmeshPathFinding(Position(), position, "enemy");
      Waypoint* candidate = spot->gameObject()->GetComponent<Waypoint>();
      if (candidate && length < maxDistanceToMoveForSearch) {
        // Stored on the waypoint itself, where the sort below reads it.
        candidate->wayPointDistanceWithPath = length;
        near.push_back(candidate);
      }
      co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
  }
  // Handles can empty during the waits above, and the sort dereferences each one. No wait follows
  // until the choice is made, so the remaining steps need no further null checks.
  std::erase_if(near, [](const engine::Ref<Waypoint>& candidate) { return !candidate; });
  std::stable_sort(near.begin(), near.end(), [](const engine::Ref<Waypoint>& a, const engine::Ref<Waypoint>& b) {
    return a->wayPointDistanceWithPath < b->wayPointDistanceWithPath;
  });
  // Recently visited waypoints are taken out even when nothing else is left; in that case the
  // search ends without a choice.
  for (const auto& remembered : lastPointsVisited) {
    const auto found = std::find_if(near.begin(), near.end(), [&](const engine::Ref<Waypoint>& candidate) {
      return remembered && candidate->transform() == remembered.get();
    });
    if (found != near.end()) near.erase(found);
  }
  // The list is sorted by path length, so the first waypoint allowed is the nearest one on foot.
  // Only that one enters the visited memory.
  for (const auto& candidate : near) {
    if (!WaypointMaySearch(*candidate)) continue;
    RememberWaypoint(*candidate);
    break;
  }
  co_await engine::NextFrame{};
}
