#pragma once
// Moves the yandere to one of her start points when her opening ends or is
// skipped; the game manager holds it as its spawner. Each start has the spot
// of the same index where she counts for hide-and-seek.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

class RandomSpawner : public engine::Component {
 public:
  engine::Ref<engine::Transform> aIEnemy;
  std::vector<engine::Ref<engine::Transform>> randomPositions;
  /// Where she counts in hide-and-seek, one spot per start point (same index).
  std::vector<engine::Ref<engine::Transform>> hideAndSeekPos;
  /// Index of the start point picked last.
  int32_t chosenSpot = 0;

  void SpawnEnemy();
  /// The hide-and-seek spot of the start picked last; none (said once) when the level gives none.
  engine::Transform* HideAndSeekSpot();

 private:
  bool warnedNoSpot_ = false;
};
