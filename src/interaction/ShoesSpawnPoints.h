#pragma once
// One group of places where the door-and-key placement may leave the shoes.
#include <vector>

#include "engine/core/Component.h"

class ShoesSpawnPoints : public engine::Component {
 public:
  /// At least nine; the placement picks among the first nine.
  std::vector<engine::Ref<engine::Transform>> points;
};
