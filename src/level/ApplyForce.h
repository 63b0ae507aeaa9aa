#pragma once
// The dead body's push out of its locker. The placement names the locker it
// lies in; the fall itself (the timed push once the locker opens, then the
// limbs going still) comes with the traps and hazards.
#include "engine/core/Component.h"

class DynamicObject;

class ApplyForce : public engine::Component {
 public:
  /// The locker door the body lies behind; set by the door-and-key placement.
  engine::Ref<DynamicObject> locker;
};
