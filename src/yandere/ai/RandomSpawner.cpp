/*
 * Places her at a randomly drawn start point and remembers its index in chosenSpot.
 * HideAndSeekSpot later uses that index to find the matching counting place, so the two lists must
 * be kept in the same order.
 */
#include "yandere/ai/RandomSpawner.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"

void RandomSpawner::SpawnEnemy() {
  if (!aIEnemy || randomPositions.empty()) {
    engine::Log::Error(name() + ": RandomSpawner has no aIEnemy or no randomPositions; she is not moved");
    return;
  }
  chosenSpot = engine::Random::Range(0, static_cast<int>(randomPositions.size()));
  const engine::Transform* spot = randomPositions[static_cast<size_t>(chosenSpot)].get();
  // By now chosenSpot already holds the new index, so HideAndSeekSpot answers for this start even
  // though she stays where she was.
  if (!spot) {
    engine::Log::Error(name() + ": RandomSpawner's start point " + std::to_string(chosenSpot) +
                       " is gone; she is not moved");
    return;
  }
  // The agent is off while she is moved, so it does not pull her back along a path.
  auto* agent = aIEnemy->gameObject()->GetComponent<engine::NavMeshAgent>();
  if (agent) agent->setEnabled(false);
  aIEnemy->setPosition(spot->position());
  if (agent) agent->setEnabled(true);
}

engine::Transform* RandomSpawner::HideAndSeekSpot() {
  // The index was drawn from randomPositions, so it is checked against this list's own length,
  // which may be shorter. Before a first spawn it is 0, the first spot.
  const bool known = chosenSpot >= 0 && chosenSpot < static_cast<int>(hideAndSeekPos.size());
  engine::Transform* spot = known ? hideAndSeekPos[static_cast<size_t>(chosenSpot)].get() : nullptr;
  if (!spot && !warnedNoSpot_) {
    warnedNoSpot_ = true;
    engine::Log::Warning(name() + ": RandomSpawner has no hideAndSeekPos[" + std::to_string(chosenSpot) +
                         "]; she counts where she stands");
  }
  return spot;
}
