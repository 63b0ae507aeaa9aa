#pragma once
// One layout group of places where the door-and-key placement may put the
// shoes at the start of a game (indices 0..8).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class ShoesSpawnPoints : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Transform>> points;
};
