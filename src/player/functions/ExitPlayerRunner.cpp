/*
 * Hands the agent its goal once at start, then leaves the running to it and measures the remaining
 * distance on each fixed step.
 */
#include "player/functions/ExitPlayerRunner.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

void ExitPlayerRunner::Start() { RunAway(); }

void ExitPlayerRunner::RunAway() {
  if (!agent || !destination) {
    engine::Log::Error(name() + ": ExitPlayerRunner needs an agent and a destination to run");
    return;
  }
  // The animator is optional; without an agent or a destination the run never begins.
  if (anim) anim->SetFloat(kSpeedParameter, speed);
  agent->speed = speed;
  agent->updateRotation = true;
  agent->SetDestination(destination->position());
}

void ExitPlayerRunner::FixedUpdate() {
  if (!destination) return;
  if (engine::Vec3::Distance(transform()->position(), destination->position()) <= kArrivalDistance)
    gameObject()->SetActive(false);
}
