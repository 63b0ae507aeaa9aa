#pragma once
// Every stalk point of the level, in the order the level lists them.
#include <vector>

#include "engine/core/Component.h"

class StalkPoint;

class StalkPointGroup : public engine::Component {
 public:
  std::vector<engine::Ref<StalkPoint>> StalkPoints;
};
