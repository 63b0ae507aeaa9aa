#pragma once
// Puts the yandere at one of her start positions when the level is created.
#include <vector>

#include "engine/core/Component.h"

class AISpawner : public engine::Component {
 public:
  engine::Ref<engine::GameObject> AIenemy;
  std::vector<engine::Ref<engine::Transform>> randomPositions;

  void Awake() override;
};
