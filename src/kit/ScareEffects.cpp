/*
 * Shakes its transform around a stored rest position by a random offset that shrinks as the fright
 * runs out.
 */
#include "kit/ScareEffects.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace kit {

void ScareEffects::Scare(float seconds) {
  // Written as a negation so that NaN is refused too.
  if (!(seconds > 0.0f)) {
    engine::Log::Warning("ScareEffects on '" + name() + "': a fright needs a positive length");
    return;
  }
  // Taken only when calm: during a shake the position is already offset, and storing it would make
  // the holder drift.
  if (!isScared()) restPosition_ = transform()->localPosition;
  if (scareSound) engine::AudioSource::PlayClipAtPoint(*engine(), scareSound, transform()->position(), scareVolume);
  // With 3 seconds left, a fright of 2 changes nothing here, while one of 5 restarts the level at
  // 1.
  if (seconds > remaining_) {
    duration_ = seconds;
    remaining_ = seconds;
  }
}

void ScareEffects::Update() {
  if (!isScared()) return;
  remaining_ -= time().deltaTime();
  if (remaining_ <= 0.0f) {
    Settle();
    return;
  }
  transform()->localPosition = restPosition_ + engine::Random::insideUnitSphere() * (shakeAmount * scareLevel());
}

void ScareEffects::OnDisable() {
  if (isScared()) Settle();
}

void ScareEffects::Settle() {
  remaining_ = 0.0f;
  duration_ = 0.0f;
  transform()->localPosition = restPosition_;
}

}  // namespace kit
