#pragma once
// Where keys may be laid in a room (door-and-key placement picks among them).
#include <vector>

#include "engine/core/Component.h"

class KeyPointsInRoom : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> keySpawnPoints;
};
