/*
 * Moves the enemy to one randomly picked start position on waking, or logs an error and moves
 * nothing.
 */
#include "yandere/ai/AISpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

void AISpawner::Awake() {
  if (!AIenemy) {
    engine::Log::Error(name() + ": AISpawner has no AIenemy; nobody is placed");
    return;
  }
  if (randomPositions.empty()) {
    engine::Log::Error(name() + ": AISpawner has no randomPositions; " + AIenemy->name() + " stays where it is");
    return;
  }
  // The empty check above must come first, since an empty list has no valid index.
  const auto& start = randomPositions[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(randomPositions.size())))];
  // A missing pick is not redrawn, even if other positions remain.
  if (!start) {
    engine::Log::Error(name() + ": AISpawner's chosen start position is gone; " + AIenemy->name() + " stays where it is");
    return;
  }
  AIenemy->transform()->setPosition(start->position());
}
