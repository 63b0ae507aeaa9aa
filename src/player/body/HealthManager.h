#pragma once
// The player's health. Damage, bleeding ticks and falls go through here; at
// 0.9 or less the player is dead for the rest of the run. Low-health mode can
// slow the player down until health rises above `lowHealth` again. The HUD's
// health number is written here every frame, its colour pulsing towards red
// while health is low. Each hit reddens the camera's blood overlay, which
// fades again unless health is low or the body is bleeding or poisoned.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "game/Roles.h"
#include "player/body/CameraBloodEffect.h"

class PlayerController;

class HealthManager : public HealthManagerRole {
 public:
  /// At or below this the player dies.
  static constexpr float kDeathThreshold = 0.9f;
  /// Healing never lifts health above this, though the ceiling is maximumHealth.
  static constexpr float kHealCap = 100.0f;
  static constexpr const char* kMaximumHealthWarning = "You have maximum health";
  /// How much each hit above low health reddens the overlay.
  static constexpr float kPainPerHit = 0.1f;
  /// Seconds the overlay holds after a hit before it fades.
  static constexpr float kPainFadeWait = 2.0f;
  /// Dying closer than this to her, she gives the last blow.
  static constexpr float kFinalMurderRange = 2.0f;

  float Health = 100.0f;
  /// The ceiling applied every frame.
  float maximumHealth = 200.0f;
  /// At or below this, low-health mode.
  float lowHealth = 15.0f;
  /// Low-health mode also slows the player to the speeds below (units per second).
  bool lowHealthSettings = false;
  float lowWalkSpeed = 0.0f;
  float lowRunSpeed = 0.0f;
  /// The player's speeds to restore; taken before the first frame.
  float normalWalk = 0.0f;
  float normalRun = 0.0f;
  /// The pain fade after a hit takes painStopTime x 10 seconds.
  float painStopTime = 0.3f;
  /// The strongest blood overlay.
  float maxPainAmount = 1.0f;
  /// Hurt sounds; one plays at `Volume` with each direct hit.
  std::vector<engine::AudioClipPtr> DamageSounds;
  float Volume = 1.0f;
  /// Plays the hurt sounds; the object's own audio source when not set.
  engine::Ref<engine::AudioSource> damageSource;

  /// The health number's colour when healthy, and when low, bleeding or poisoned.
  engine::Color HealthColor = engine::Color::white();
  engine::Color LowHealthColor{0.9f, 0.0f, 0.0f, 1.0f};
  /// The colour shown now; it starts at `HealthColor` before the first frame.
  engine::Color CurColor = engine::Color::black();
  /// The HUD's health number; the level sets the game manager's health text here.
  engine::Ref<engine::Text> HealthText;

  bool lowHealthMode = false;
  bool isMaximum = false;
  bool isDead = false;
  /// The pain overlay; the main camera's when not set.
  engine::Ref<CameraBloodEffect> bloodEffect;

  void Awake() override;
  void Start() override;
  void Update() override;

  /// A direct hit: nothing once health is gone, else health drops and a hurt sound plays.
  void ApplyDamage(float damage);
  /// A bleeding or poison tick: as a hit, without the sound.
  void ApplyBleedDamage(float damage);
  /// Heals up to 100 while alive; at the ceiling only the warning kMaximumHealthWarning.
  void ApplyHeal(float heal);
  /// Death at once (the neck break).
  void Kill();
  /// One random hurt sound at `Volume`.
  void PlayRandomScream();
  /// A wave over game time: cos((time + offset) x rate) x amp.
  float Seno(float rate, float amp, float offset) const;

  engine::MessageTable Messages() const override;

 private:
  void TakeDamage(float damage, bool withSound);
  void ShowHealth();
  /// How far the colour moves this frame: a pulse between 0 and 1, about once a second.
  float ColourPulse() const;
  void EnterLowHealthMode();
  /// After a hit that leaves health above low: the overlay reddens a little and fades again.
  void StartPainFade();
  engine::Routine PainFade(float wait);
  /// Bleeding or poison keeps the overlay at its strongest.
  bool HurtOverTime() const;
  void SetBloodAmount(float amount);
  float BloodAmount() const;
  void LeaveLowHealthMode();
  void Die();
  /// Who stages the death: her final murder when she stands close, else the camera's plain death.
  void StageDeath();

  engine::Ref<PlayerController> player_;
};
