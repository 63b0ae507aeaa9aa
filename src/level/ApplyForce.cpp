/*
 * Waits for the locker's open time, then plays the scare, pushes the body and schedules the limbs'
 * rest. ActivateBodyParts and DisablePhysics are opposite switches over the same `bodyParts`, and
 * both can be called by message.
 */
#include "level/ApplyForce.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "level/OpenTimer.h"
#include "yandere/ai/SoundManager.h"

void ApplyForce::FixedUpdate() {
  if (!OpenLongEnough(locker, timer, kOpenSeconds, time().fixedDeltaTime())) return;
  if (SoundManager::instance) SoundManager::instance->PlayJumpScare();
  if (engine::Rigidbody* own = body.get()) own->AddForce(own->transform()->forward() * kPushForce, engine::ForceMode::Force);
  else engine::Log::Warning(name() + ": ApplyForce has no body to push out of the locker");
  // Scheduled even without a body to push. The string matches the entry in Messages, so rename
  // both together.
  Invoke("DisablePhysics", kSettleSeconds);
}

void ApplyForce::ActivateBodyParts() {
  for (const auto& part : bodyParts) {
    if (!part) continue;
    // Gravity moves a limb only once it is no longer kinematic.
    part->setIsKinematic(false);
    part->setUseGravity(true);
  }
}

void ApplyForce::DisablePhysics() {
  for (const auto& part : bodyParts) {
    if (!part) continue;
    // Kinematic limbs hold their pose without the colliders that are switched off below.
    part->setIsKinematic(true);
    part->setUseGravity(false);
  }
  for (const auto& collider : bodyCollider) {
    if (collider) collider->setEnabled(false);
  }
}

engine::MessageTable ApplyForce::Messages() const {
  static const engine::MessageEntry table[] = {
      engine::Message<&ApplyForce::ActivateBodyParts>("ActivateBodyParts"),
      engine::Message<&ApplyForce::DisablePhysics>("DisablePhysics"),
  };
  return table;
}
