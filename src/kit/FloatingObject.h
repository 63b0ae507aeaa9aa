#pragma once
// A loose thing that floats: below the water's surface it is lifted in
// proportion to how deep it sits, and the water slows it. Water volumes ask it
// only whether it leaves foam behind as it moves.
//
// Heights are world units; `buoyancy` is units per second squared at a full
// `depth` under the surface.
#include "engine/core/Component.h"

namespace kit {

class FloatingObject : public engine::Component {
 public:
  /// It leaves foam on the water while it moves.
  bool enableFoam = true;
  /// World height of the water it floats on.
  float waterLevel = 0.0f;
  /// Depth (units) at which the lift is at its strongest.
  float depth = 0.3f;
  float buoyancy = 15.0f;
  /// Share of its speed the water takes away each second, 0..1.
  float waterDrag = 0.8f;

  void FixedUpdate() override;
};

}  // namespace kit
