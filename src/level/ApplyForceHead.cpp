/*
 * Counts the furniture's open time each physics step and, when it suffices, frees the head and
 * pushes it.
 */
#include "level/ApplyForceHead.h"

#include "engine/core/Log.h"
#include "level/OpenTimer.h"
#include "yandere/ai/SoundManager.h"

void ApplyForceHead::FixedUpdate() {
  // Without furniture the direction is zero, so it is never read through an empty reference.
  const engine::Vector3 along = interaction ? interaction->transform()->forward() : engine::Vec3::zero;
  if (!OpenLongEnough(interaction, timer, kOpenSeconds, time().fixedDeltaTime())) return;
  engine::Rigidbody* head = body.get();
  if (!head) {
    engine::Log::Warning(name() + ": ApplyForceHead has no body to drop out of its furniture");
    return;
  }
  // Must come before AddForce, since a kinematic body does not respond to forces.
  head->setIsKinematic(false);
  head->setUseGravity(true);
  if (SoundManager::instance) SoundManager::instance->PlayJumpScare();
  head->AddForce(along * kPushForce, engine::ForceMode::Force);
}
