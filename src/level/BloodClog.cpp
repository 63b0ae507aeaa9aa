/*
 * Lowers a surface at a steady rate after a single use, with a sound that lasts as long as the
 * draining.
 */
#include "level/BloodClog.h"

#include "engine/core/Log.h"

void BloodClog::UseObject() {
  if (isUnClogging) return;
  isUnClogging = true;
  if (source) source->Play();
}

void BloodClog::FixedUpdate() {
  if (!isUnClogging || done_) return;
  // A share, not a height: after 4 of the 10 seconds it is 0.4, so a surface going from 1 to 0
  // stands at 0.6.
  drained_ += time().fixedDeltaTime() / kDrainSeconds;
  if (engine::Transform* surface = bloodClog.get()) {
    engine::Vector3 at = surface->localPosition;
    at.y = engine::Mathf::Lerp(start, end, drained_);
    surface->localPosition = at;
  }
  if (drained_ > 1.0f) {
    done_ = true;
    if (source) source->Stop();
  }
}

engine::MessageTable BloodClog::Messages() const {
  static const engine::MessageEntry table[] = {
      engine::Message<static_cast<void (BloodClog::*)()>(&BloodClog::UseObject)>("UseObject")};
  return table;
}
