#pragma once
// A grabbable object that is carried at a distance of its own.
#include "engine/core/Component.h"

class DragDistance : public engine::Component {
 public:
  /// Units from the camera.
  float dragDistance = 1.5f;
};
