#pragma once
// The severed head's push out of its furniture. The placement names the
// furniture that must be opened to find it; the fall itself comes with the
// traps and hazards.
#include "engine/core/Component.h"

class DynamicObject;

class ApplyForceHead : public engine::Component {
 public:
  /// The door of the furniture the head lies in; set by the door-and-key placement.
  engine::Ref<DynamicObject> interaction;
};
