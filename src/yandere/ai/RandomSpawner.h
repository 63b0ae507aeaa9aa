#pragma once
// Moves the yandere to one of her start points when her opening ends or is
// skipped; the game manager holds it as its spawner.
#include <vector>

#include "engine/core/Component.h"

class RandomSpawner : public engine::Component {
 public:
  engine::Ref<engine::GameObject> AIenemy;
  std::vector<engine::Ref<engine::Transform>> randomPositions;
  /// The start point picked last.
  engine::Ref<engine::Transform> chosenSpot;

  void SpawnEnemy();
};
