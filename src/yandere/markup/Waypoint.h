#pragma once
// A spot the yandere walks to while she searches; room waypoints belong to a
// room and are out of bounds while that room is locked.
#include "engine/core/Component.h"
#include "yandere/markup/RoomTypes.h"

class AIRoom;

class Waypoint : public engine::Component {
 public:
  WayPointType type = WayPointType::Normal;
  /// Path length from her to here, written by her waypoint search (units).
  float wayPointDistanceWithPath = 0.0f;
  bool pointVisitedBefore = false;
  /// Room of a `Room` waypoint.
  engine::Ref<AIRoom> room;

  /// False only for a room waypoint whose room is locked.
  bool IsAccessible() const;
};
