#pragma once
// The search waypoints of the level, kept equal to the group's children so
// that waypoints added under it in the level show up without a rebuild.
#include <vector>

#include "engine/core/Component.h"

class WaypointGroup : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> Waypoints;

  void Update() override;
};
