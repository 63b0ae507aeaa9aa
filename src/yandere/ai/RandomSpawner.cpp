#include "yandere/ai/RandomSpawner.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"

void RandomSpawner::SpawnEnemy() {
  if (!AIenemy || randomPositions.empty()) {
    engine::Log::Error(name() + ": RandomSpawner has no AIenemy or no randomPositions; she is not moved");
    return;
  }
  chosenSpot = randomPositions[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(randomPositions.size())))];
  if (!chosenSpot) {
    engine::Log::Error(name() + ": RandomSpawner's chosen start point is gone; she is not moved");
    return;
  }
  // The agent is off while she is moved, so it does not pull her back along a path.
  auto* agent = AIenemy->GetComponent<engine::NavMeshAgent>();
  if (agent) agent->setEnabled(false);
  AIenemy->transform()->setPosition(chosenSpot->position());
  if (agent) agent->setEnabled(true);
}
