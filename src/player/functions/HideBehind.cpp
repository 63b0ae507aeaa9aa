/*
 * Picks a hiding spot by casting sight rays and later tells whether that spot still serves.
 * GetPossibleHidePoint stores its choice in currentPointUsed, which both validity checks read, so
 * it has to run first.
 */
#include "player/functions/HideBehind.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "player/body/PlayerController.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"

namespace {
// The names of the player's parts a sight ray may meet.
constexpr const char* kPlayerName = "FPSPLAYER";
constexpr const char* kHeadName = "head";
}  // namespace

bool HideBehind::Sees(const engine::Vector3& from, const engine::Vector3& to) const {
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(*engine(), from, engine::Vec3::Normalized(to - from), hit, kSightRange, mask,
                                engine::QueryTriggerInteraction::Ignore))
    return false;
  // The nearest collider in the mask decides, so a wall in front of the player counts as not seen.
  const std::string& hitName = hit.gameObject()->name();
  return hitName == kPlayerName || hitName == kHeadName;
}

bool HideBehind::HidesAndWatches(const engine::Vector3& spot, const engine::Vector3& target) const {
  // The second ray, from the raised point, is cast when the first has failed to find the player.
  return !Sees(spot, target) && Sees(spot + engine::Vec3::up * kRiseHeight, target);
}

engine::Transform* HideBehind::GetPossibleHidePoint(engine::GameObject& player) {
  const engine::Vector3 target = player.transform()->position();
  engine::Transform* farthest = nullptr;
  float farthestDistance = 0.0f;
  for (const auto& point : points) {
    if (!point || !HidesAndWatches(point->position(), target)) continue;
    const float distance = engine::Vec3::Distance(point->position(), target);
    // The first good spot is taken even at distance zero; on a tie the earlier one in the list
    // stays.
    if (!farthest || distance > farthestDistance) {
      farthest = point.get();
      farthestDistance = distance;
    }
  }
  // Stored even when no spot is good, which makes both checks return false until a later search
  // succeeds.
  currentPointUsed = farthest;
  return farthest;
}

bool HideBehind::IsChosenPointValid(const PlayerController& player, const AIRoom& room) const {
  if (!currentPointUsed || room.door.empty() || !room.door.front()) return false;
  const engine::Vector3 door = room.door.front()->transform()->position();
  const engine::Vector3 toPlayer = player.transform()->position() - door;
  const engine::Vector3 toPoint = currentPointUsed->position() - door;
  // An angle of exactly 15 degrees still passes.
  return engine::Vec3::Angle(toPlayer, toPoint) <= kDoorAngle;
}

bool HideBehind::IsChosenPointInHiddenIsValid(const PlayerController& player) const {
  if (!currentPointUsed || !player.playerHeadPos) return false;
  return HidesAndWatches(currentPointUsed->position(), player.playerHeadPos->position());
}
