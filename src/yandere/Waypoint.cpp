/*
 * Rules out only room waypoints whose room is set and locked.
 */
#include "yandere/Waypoint.h"

#include "yandere/AIRoom.h"

bool Waypoint::IsAccessible() const {
  if (type != WayPointType::Room) return true;
  const AIRoom* owner = room.get();
  return !(owner && owner->isLockedRoom);
}
