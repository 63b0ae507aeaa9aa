#pragma once
// The body and the head fall once the furniture hiding them has stood open
// long enough, counted over every opening together.
#include "engine/core/Object.h"
#include "interaction/DynamicObject.h"

/// Counts `timer` up by `step` seconds while `door` is open; true once it has
/// passed `seconds`, which forgets the door so the fall happens once.
inline bool OpenLongEnough(engine::Ref<DynamicObject>& door, float& timer, float seconds, float step) {
  DynamicObject* open = door.get();
  if (!open || !open->isOpened) return false;
  timer += step;
  if (timer <= seconds) return false;
  door.reset();
  return true;
}
