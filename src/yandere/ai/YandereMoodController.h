#pragma once
// Her temper, anger and the cooldowns that space out her special behaviours,
// with the difficulty switches that turn behaviours on or off. Every physics
// step (while her controller is active) it counts its cooldowns down, flips her
// temper when its timers run out, arms key stealing and picks the kind of
// attack she will use. The controller asks the predicates before a behaviour
// and calls the setters after it.
//
// Cooldowns are seconds: while positive one physics step is subtracted (so a
// cooldown may end slightly below 0), otherwise it is set to exactly 0. A
// predicate that asks for "exactly 0" therefore opens one step after the count
// runs out.
#include "engine/core/Component.h"
#include "engine/core/Messages.h"
#include "interaction/InteractionRoles.h"
#include "yandere/ai/DifficultyChosen.h"
#include "yandere/ai/KuruneState.h"

class YandereAI;
class YandereController;
class DoorKeyManagerRole;
class PowerRole;
class YandereFacialRole;

class YandereMoodController : public YandereMoodRole {
 public:
  /// Player speed above which she counts the player as running (units per second).
  static constexpr float kRunSpeed = 6.0f;
  /// Seconds of running, in total, after which she will take a key.
  static constexpr float kStealRunSeconds = 150.0f;
  static constexpr int kStealKeysUnlocked = 3;
  static constexpr float kPushCooldown = 20.0f;
  /// The key the player escapes the kidnap with.
  static constexpr int kExitKeyId = 10;

  KuruneState kuruneState = KuruneState::Yangire;
  engine::Ref<YandereAI> ai;
  engine::Ref<YandereController> controller;

  // --- cooldowns (seconds) ---
  float pushBackPlayerCooldown = 0.0f;
  float HarrassPlayerCooldown = 120.0f;
  float HarrassPlayerSecondCooldown = 120.0f;
  float AmbushPlayerCooldown = 120.0f;
  /// Counted only while she asks `CanGoToPowerRoom`.
  float PowerShutDownCoolDown = 300.0f;
  float CheckWindowsCoolDown = 100.0f;
  float lookingAtCameraCoolDown = 0.0f;
  float hideBehindDeskCoolDown = 0.0f;
  float comeHereCoolDown = 0.0f;
  float ridingCoolDown = 0.0f;
  /// Set after a kidnap attempt; never counted down.
  float atemptKidnapCoolDown = 0.0f;
  float hideAndSeekCoolDown = 0.0f;
  float delayBetweenNextGiveGift = 0.0f;
  float timeBetweenQuickSwitch = 30.0f;
  /// Seconds of play after the first broken glass until she weakens.
  float timeUntilWeakened = 60.0f;
  /// Calm and violent time left.
  float timeSinceTurnedYandere = 0.0f;
  float timeSinceTurnedYangire = 0.0f;

  // --- anger and counters ---
  int angerLevel = 0;
  /// Seconds of fresh anger.
  float tempAnger = 0.0f;
  /// Seconds the player has run in total (never on Easy, never reset).
  float playerRunTimer = 0.0f;
  bool activateStealMode = false;
  bool canSlideAttack = false;
  int numberOfTimePushedDown = 0;
  int numberOfKeysUnlocked = 0;
  int numberOfTimeGivenMercy = 0;
  int numberOfTimeSwitchedToYangire = 0;
  int numberOfTimeSwitchedToYandere = 0;
  /// Health taken by one slash.
  float damagePerSwing = 10.0f;
  float waitingExpireTimer = 0.0f;
  bool brokeFirstGlass = false;
  bool canExitAtemptKidnap = false;
  /// Scene value only; nothing sets it.
  bool isAmbushing = false;

  // --- behaviour switches (set per difficulty before the first frame) ---
  bool canShutDownPower = true;
  bool canStealKey = true;
  bool canLookThroughCameras = true;
  bool canRidePlayer = true;
  bool canGetAngry = true;
  bool canMakeBleed = true;
  bool nonLethal = false;

  /// Seconds of the mercy delay (kept; nothing reads it).
  float delayBetweenMercy = 0.0f;
  /// A door was used near her while she could not see the player (kept; nothing reacts).
  bool heardDoorNoise = false;

  void Awake() override;
  void Start() override;
  /// One physics step of her temper. Her controller runs it first thing in its
  /// own step, so that her strike sees the temper her last stab left her in.
  void Step();
  engine::MessageTable Messages() const override;

  // Setters.
  void SwitchKuruneState(KuruneState state);
  void IncreaseAngerNumber() override;
  void IncreaseAnger();
  void SetHideBehindCooldown() { hideBehindDeskCoolDown = 15.0f; }
  void SetComeHereCooldown() { comeHereCoolDown = 60.0f; }
  void SetHideAndSeekCooldown();
  void SetRidingCooldown() { ridingCoolDown = 40.0f; }
  void SetAtemptKidnapCooldown();
  void SetDelayBetweenMercy() { delayBetweenMercy = 5.0f; }
  void SetCooldownForAmbush();
  void SetCooldownForPowerOut();
  void SetCooldownForLookingAtCamera();
  void TriggerDoorOpenCloseEvent() override;

  // Predicates.
  DifficultyChosen Difficulty() const;
  bool IsHardMode() const;
  bool IsAngry() const { return numberOfKeysUnlocked > 0; }
  bool IsUpset() const { return angerLevel > 4; }
  bool IsEnraged() const override { return angerLevel > 4; }
  bool IsCalmTemper() const override { return kuruneState == KuruneState::Yandere; }
  void ArmExitKidnapAttempt() override { canExitAtemptKidnap = true; }
  bool CanGiveMercy() const;
  bool CheckIfStartYangire() const;
  int GetNumberOfTimeHiddenInLockerBasedOnDifficulty() const;
  bool CanQuickKuruneSwitch() const;
  bool CanDoHideAndSeek() const { return hideAndSeekCoolDown <= 0.0f; }
  bool CanExitAtemptKidnap() const;
  bool CheckIfCanLookAtCamer() const { return lookingAtCameraCoolDown <= 0.0f; }
  bool CanCheckRoomWindows() const;
  bool CanPushDownStairsFromBehind();
  bool CanPushFromBehind();
  bool CanPushFromBehindWithOutLooking();
  bool CanPushFromFront() const;
  bool CanStealKey(bool isForced);
  /// The first harassment gate never opens; only the second one does.
  bool CanHarrassPlayer() const { return false; }
  bool CanSecondHarrassPlayer() const { return HarrassPlayerSecondCooldown == 0.0f; }
  bool CanAmbushPlayers() const { return AmbushPlayerCooldown <= 0.0f; }
  bool CanGoToPowerRoom();
  /// The building's power is on; a level without power counts as on.
  bool PowerIsOn() const;

 private:
  void ApplyDifficulty();
  void CountDownCooldowns(float step);
  void UpdateTemper(float step);
  void UpdateCalmTemper(float step);
  void UpdateViolentTemper(float step);
  void UpdateStealMode(float step);
  void ChooseAttackKind();
  /// Opens the push cooldown when every push condition held.
  bool PushGranted(bool allowed);
  DoorKeyManagerRole* KeyLayout() const;

  engine::Ref<DoorKeyManagerRole> keyLayout_;
  engine::Ref<PowerRole> power_;
};
