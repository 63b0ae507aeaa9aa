#include "player/body/HealthManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "game/VELK_GameManager.h"
#include "player/body/PlayerController.h"
#include "player/body/PlayerRoles.h"

using namespace engine;

namespace {

/// Halves go to the even neighbour (2.5 shows 2, 3.5 shows 4), whatever the
/// floating-point rounding mode happens to be.
long RoundHalfToEven(float value) {
  // Half of a half-way value ends in .25 or .75, so it rounds without a tie.
  if (std::abs(value - std::trunc(value)) == 0.5f) return 2 * std::lround(value * 0.5f);
  return std::lround(value);
}

}  // namespace

void HealthManager::Awake() {
  player_ = GetComponent<PlayerController>();
  if (!player_)
    Log::Error(name() +
               ": HealthManager finds no PlayerController on its object; speeds and death leave the body alone");
  if (!damageSource) damageSource = GetComponent<AudioSource>();
}

void HealthManager::Start() {
  CurColor = HealthColor;
  if (!HealthText) Log::Warning(name() + ": HealthManager has no HealthText; the HUD shows no health number");
  if (!bloodEffect) {
    if (Camera* camera = Camera::main(*engine())) bloodEffect = camera->GetComponent<CameraBloodEffect>();
  }
  if (!bloodEffect) Log::Warning(name() + ": HealthManager finds no CameraBloodEffect; hits show no pain overlay");
  if (!player_) return;
  normalWalk = player_->walkSpeed;
  normalRun = player_->runSpeed;
}

void HealthManager::ApplyDamage(float damage) { TakeDamage(damage, true); }

void HealthManager::ApplyBleedDamage(float damage) { TakeDamage(damage, false); }

void HealthManager::ApplyHeal(float heal) {
  // The heal never quits the application, on any platform.
  if (isMaximum) {
    if (VELK_GameManager::instance) VELK_GameManager::instance->WarningMessage(kMaximumHealthWarning);
    return;
  }
  if (Health > 0.0f) Health = std::min(Health + heal, kHealCap);
}

void HealthManager::TakeDamage(float damage, bool withSound) {
  if (Health <= 0.0f) return;
  Health -= damage;
  if (withSound) PlayRandomScream();
  if (Health <= lowHealth) {
    EnterLowHealthMode();
  } else {
    SetBloodAmount(std::min(BloodAmount() + kPainPerHit, maxPainAmount));
    StartPainFade();
  }
  if (HurtOverTime()) SetBloodAmount(maxPainAmount);
  if (!withSound && player_ && player_->isBleeding) player_->SpawnBlood();
}

bool HealthManager::HurtOverTime() const { return player_ && (player_->isBleeding || player_->isPoisoned); }

float HealthManager::BloodAmount() const { return bloodEffect ? bloodEffect->bloodAmount : 0.0f; }

void HealthManager::SetBloodAmount(float amount) {
  if (bloodEffect) bloodEffect->bloodAmount = amount;
}

void HealthManager::StartPainFade() {
  StopAllCoroutines();
  StartCoroutine("PainFade", PainFade(kPainFadeWait));
}

Routine HealthManager::PainFade(float wait) {
  co_await WaitForSeconds(wait);
  const float from = BloodAmount();
  const float seconds = painStopTime * 10.0f;
  for (float t = 0.0f; t < 1.0f;) {
    // A zero fade time clears the overlay at once rather than dividing by zero.
    t = seconds > 0.0f ? t + time().deltaTime() / seconds : 1.0f;
    SetBloodAmount(Mathf::Lerp(from, 0.0f, t));
    co_await NextFrame{};
  }
}

void HealthManager::PlayRandomScream() {
  if (DamageSounds.empty()) return;
  if (!damageSource) {
    Log::Warning(name() + ": HealthManager has hurt sounds but no damageSource to play them");
    return;
  }
  const int pick = Random::Range(0, static_cast<int>(DamageSounds.size()));
  damageSource->PlayOneShot(DamageSounds[static_cast<size_t>(pick)], Volume);
}

void HealthManager::EnterLowHealthMode() {
  StopAllCoroutines();
  SetBloodAmount(maxPainAmount);
  if (lowHealthSettings && player_) {
    player_->walkSpeed = lowWalkSpeed;
    player_->runSpeed = lowRunSpeed;
  }
  lowHealthMode = true;
}

void HealthManager::LeaveLowHealthMode() {
  StartPainFade();
  if (lowHealthSettings && player_) {
    player_->walkSpeed = normalWalk;
    player_->runSpeed = normalRun;
  }
  lowHealthMode = false;
}

void HealthManager::Update() {
  if (isDead) return;
  // 1. the HUD's number
  ShowHealth();
  if (Health <= lowHealth) {
    // 2. low health: the number pulses towards red and the body slows down
    CurColor = Color::Lerp(CurColor, LowHealthColor, ColourPulse());
    if (!lowHealthMode && BloodAmount() != maxPainAmount) EnterLowHealthMode();
  } else {
    // 3. healthy again: the number eases back every frame until it is white
    // again (one step alone would leave it reddish), and the speeds return
    CurColor = Color::Lerp(CurColor, HealthColor, ColourPulse());
    if (lowHealthMode) LeaveLowHealthMode();
  }
  // 4. death
  if (Health <= kDeathThreshold) {
    Die();
    StageDeath();
  }
  // 5. the ceiling
  if (Health >= maximumHealth) {
    Health = maximumHealth;
    isMaximum = true;
  } else {
    isMaximum = false;
  }
}

void HealthManager::ShowHealth() {
  if (!HealthText) return;
  HealthText->text = std::to_string(RoundHalfToEven(Health));
  HealthText->color = HurtOverTime() ? LowHealthColor : CurColor;
}

float HealthManager::Seno(float rate, float amp, float offset) const {
  return std::cos((time().time() + offset) * rate) * amp;
}

float HealthManager::ColourPulse() const { return Seno(6.0f, 0.1f, 0.0f) * 5.0f + 0.5f; }

void HealthManager::Die() {
  Health = 0.0f;
  isDead = true;
  // The number is not written again once the player is dead, so it must not
  // keep the last living value (or a negative one).
  ShowHealth();
  if (!player_) return;
  player_->controllable = false;
  if (player_->controller) player_->controller->setEnabled(false);
}

// Her kill from the front stages the death in its own scene; otherwise she
// gives the last blow when she stands close, or the camera plays the plain death.
// The game never quits here, on any platform.
void HealthManager::StageDeath() {
  auto* her = engine()->FindObjectOfType<YandereBodyRole>();
  if (her && her->IsKillingFromFront()) return;
  auto* camera = engine()->FindObjectOfType<CameraMotionControllerRole>();
  if (!camera) Log::Warning(name() + ": HealthManager finds no CameraMotionController to stage the death");
  if (her && her->GetPlayerDistance() < kFinalMurderRange) {
    her->PlayFinalMurderAnimation();
    if (camera) camera->PlayFinalDeathAnimation();
  } else if (camera) {
    camera->PlayDieAnim();
  }
}

void HealthManager::Kill() { Die(); }

MessageTable HealthManager::Messages() const {
  static const MessageEntry table[] = {
      Message<&HealthManager::ApplyDamage>("ApplyDamage"),
      Message<&HealthManager::ApplyBleedDamage>("ApplyBleedDamage"),
      Message<&HealthManager::ApplyHeal>("ApplyHeal"),
      Message<&HealthManager::Kill>("Kill"),
      Message<&HealthManager::PlayRandomScream>("PlayRandomScream"),
  };
  return table;
}
