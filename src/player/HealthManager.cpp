/*
 * Keeps the player's health, the slower low-health mode and death. Damage lowers Health at once,
 * but Update decides on death by damage, leaves low-health mode after healing and holds Health to
 * its maximum. Awake has to find the player before Start notes the normal speeds, which
 * LeaveLowHealthMode later gives back.
 */
#include "player/HealthManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/CharacterController.h"
#include "player/PlayerController.h"

using namespace engine;

void HealthManager::Awake() {
  player_ = GetComponent<PlayerController>();
  if (!player_)
    Log::Error(name() +
               ": HealthManager finds no PlayerController on its object; speeds and death leave the body alone");
  if (!damageSource) damageSource = GetComponent<AudioSource>();
}

void HealthManager::Start() {
  if (!player_) return;
  // These are the speeds as the scene starts; a walk or run speed changed later is overwritten
  // when low-health mode ends.
  normalWalk = player_->walkSpeed;
  normalRun = player_->runSpeed;
}

void HealthManager::ApplyDamage(float damage) { TakeDamage(damage, true); }

void HealthManager::ApplyBleedDamage(float damage) { TakeDamage(damage, false); }

void HealthManager::TakeDamage(float damage, bool withSound) {
  // At zero or below, further hits neither count nor scream. A single hit may still go past zero:
  // 10 health less 30 damage is -20, and nothing here clamps it.
  if (Health <= 0.0f) return;
  Health -= damage;
  if (withSound) PlayRandomScream();
  if (Health <= lowHealth) EnterLowHealthMode();
}

void HealthManager::PlayRandomScream() {
  if (DamageSounds.empty()) return;
  if (!damageSource) {
    Log::Warning(name() + ": HealthManager has hurt sounds but no damageSource to play them");
    return;
  }
  // The pick is used directly as an index, so the upper bound must be exclusive: three sounds give
  // 0, 1 or 2.
  const int pick = Random::Range(0, static_cast<int>(DamageSounds.size()));
  damageSource->PlayOneShot(DamageSounds[static_cast<size_t>(pick)], Volume);
}

// Safe to repeat, as hits at low health do, since it only sets fixed values. The mode flag is set
// even when lowHealthSettings is off and the speeds stay.
void HealthManager::EnterLowHealthMode() {
  if (lowHealthSettings && player_) {
    player_->walkSpeed = lowWalkSpeed;
    player_->runSpeed = lowRunSpeed;
  }
  lowHealthMode = true;
}

void HealthManager::LeaveLowHealthMode() {
  if (lowHealthSettings && player_) {
    player_->walkSpeed = normalWalk;
    player_->runSpeed = normalRun;
  }
  lowHealthMode = false;
}

void HealthManager::Update() {
  // Once dead, raising Health brings nobody back, because nothing below runs.
  if (isDead) return;
  // 1. low-health mode follows health both ways
  if (Health <= lowHealth) {
    if (!lowHealthMode) EnterLowHealthMode();
  } else if (lowHealthMode) {
    LeaveLowHealthMode();
  }
  // 2. death
  if (Health <= kDeathThreshold) Die();
  // 3. the ceiling
  if (Health >= maximumHealth) {
    Health = maximumHealth;
    isMaximum = true;
  } else {
    isMaximum = false;
  }
}

void HealthManager::Die() {
  Health = 0.0f;
  isDead = true;
  if (!player_) return;
  player_->controllable = false;
  if (player_->controller) player_->controller->setEnabled(false);
}

// Takes effect at once, without waiting for Update and without a scream.
void HealthManager::Kill() { Die(); }

MessageTable HealthManager::Messages() const {
  // Senders use these strings, so they must stay the same even if a method is renamed.
  static const MessageEntry table[] = {
      Message<&HealthManager::ApplyDamage>("ApplyDamage"),
      Message<&HealthManager::ApplyBleedDamage>("ApplyBleedDamage"),
      Message<&HealthManager::Kill>("Kill"),
  };
  return table;
}
