#pragma once
// Marks how the scene bake treats the colliders of this object and of its
// children: leave them out (props, doors that move), or give their walkable
// surfaces an area (1 not walkable, 2 jump). The nearest modifier up the
// hierarchy wins.
#include "engine/core/Component.h"
#include "engine/nav/NavMeshTypes.h"

namespace engine {

class NavMeshModifier : public Component {
 public:
  bool ignoreFromBuild = false;
  bool overrideArea = false;
  /// Area of the surfaces when `overrideArea` (0..15).
  int area = NavArea::Walkable;
};

}  // namespace engine
