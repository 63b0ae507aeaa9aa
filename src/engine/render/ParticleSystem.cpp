/*
 * Advances an emitter through two phases, emitting and then letting the last particles age, until
 * playing_ drops.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine {

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  // Calling Play while already emitting keeps the cycle's position.
  if (!emitting_) cycleTime_ = 0.0f;
  playing_ = true;
  emitting_ = true;
}

void ParticleSystem::Stop() {
  // A repeated Stop must not restart the lifetime countdown.
  if (!emitting_) return;
  emitting_ = false;
  sinceEmissionEnded_ = 0.0f;
}

void ParticleSystem::Clear() {
  playing_ = false;
  emitting_ = false;
  cycleTime_ = 0.0f;
}

void ParticleSystem::Update() {
  if (!playing_) return;
  const float dt = Component::time().deltaTime();
  if (emitting_) {
    cycleTime_ += dt;
    if (cycleTime_ < duration) return;
    if (loop) {
      // Keeps the overshoot: 5.2 s into a 5 s cycle continues at 0.2. A zero duration would make
      // fmod return NaN.
      cycleTime_ = duration > 0.0f ? std::fmod(cycleTime_, duration) : 0.0f;
      return;
    }
    cycleTime_ = duration;
    emitting_ = false;
    sinceEmissionEnded_ = 0.0f;
    return;
  }
  sinceEmissionEnded_ += dt;
  if (sinceEmissionEnded_ >= startLifetime) playing_ = false;
}

}  // namespace engine
