#include "yandere/markup/Waypoint.h"

#include "yandere/markup/AIRoom.h"

// A room waypoint with no room assigned counts as accessible.
bool Waypoint::IsAccessible() const {
  if (type != WayPointType::Room) return true;
  const AIRoom* owner = room.get();
  return !(owner && owner->isLockedRoom);
}
