/*
 * Keeps her temper, anger and cooldowns, and answers whether she may push, steal, ride out a
 * kidnap or cut the power. Awake sets starting values, Start lets the difficulty table overwrite
 * some of them, and Step then advances the timers and picks the attack kind. Her temper alternates
 * between a calm spell (Yandere) and a violent one (Yangire), each with its own timer, and anger
 * shortens the first and lengthens the second. Some of the questions change state when asked: a
 * granted push starts a cooldown, a steal can use up a flag, and asking for the power room runs
 * its timer.
 */
#include "yandere/ai/YandereMoodController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "interaction/DynamicObject.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/GameData.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YanderePlayerView.h"
#include "yandere/ai/YandereRoles.h"
#include "yandere/markup/AIRoom.h"
#include "yandere/markup/CustomTag.h"

namespace {

/// A cooldown counts down by the step while positive, then rests at exactly 0.
void CountDown(float& cooldown, float step) {
  // The step that crosses zero can leave a small negative value: 0.01 less a step of 0.02 is -0.01
  // until the next call makes it 0. Tests written as == 0.0f, like those on
  // pushBackPlayerCooldown, pass only after that call.
  if (cooldown > 0.0f)
    cooldown -= step;
  else
    cooldown = 0.0f;
}

// Seconds for a fresh spell of either temper, not just the calm one.
float RandomCalmSpell() { return engine::Random::Range(30.0f, 50.0f); }

// In these states a calm spell is spent and a violent one can grow.
bool SearchingState(AIState state) {
  return state == AIState::Searching || state == AIState::Investigating || state == AIState::LookAround;
}

// In these states a violent spell is spent. None of them is also a searching state, so one step
// never both lengthens and spends it.
bool ConfrontingState(AIState state) {
  return state == AIState::Attacking || state == AIState::FoundYou || state == AIState::ScarePlayer ||
         state == AIState::GiveSpace;
}

/// One row of the difficulty table.
struct DifficultyRow {
  float ambush, powerShutDown, weakened, lookingAtCamera, hideBehindDesk, hideAndSeek, riding, damage;
  bool levelSabotage, ride, getAngry, makeBleed, nonLethal;
  /// Chase and run speeds; negative keeps the controller's own.
  float chaseSpeed, runSpeed;
};

// Rows are filled by position, so their values must follow the field order of DifficultyRow. Easy,
// for example, reads as ambush 100, power 30, weakened 900, down to damage 5, no sabotage, chase
// speed 4 and run speed 8.
DifficultyRow RowFor(DifficultyChosen difficulty) {
  switch (difficulty) {
    case DifficultyChosen::Normal:
      return {60, 100, 600, 100, 60, 60, 30, 10, true, true, true, false, false, 5, 9};
    case DifficultyChosen::Easy:
      return {100, 30, 900, 100, 100, 90, 60, 5, false, true, true, false, false, 4, 8};
    case DifficultyChosen::Practice:
      return {0, 30, 600, 25, 0, 0, 60, 10, true, false, false, true, true, -1, -1};
    case DifficultyChosen::Hard:
      break;
  }
  // The Hard row, which also serves a value that matches no case.
  return {0, 30, 600, 25, 0, 0, 0, 10, true, true, true, true, false, -1, -1};
}

}  // namespace

void YandereMoodController::Awake() {
  ai = gameObject()->GetComponent<YandereAI>();
  controller = gameObject()->GetComponent<YandereController>();
  if (!ai) engine::Log::Error(gameObject()->name() + ": YandereMoodController has no YandereAI beside it");
  if (!controller) engine::Log::Error(gameObject()->name() + ": YandereMoodController has no YandereController beside it");
  // The values on creation are the hard ones; the difficulty adjusts them before the first frame.
  HarrassPlayerCooldown = 60.0f;
  HarrassPlayerSecondCooldown = 30.0f;
  AmbushPlayerCooldown = 0.0f;
  PowerShutDownCoolDown = 30.0f;
  CheckWindowsCoolDown = 0.0f;
  lookingAtCameraCoolDown = 25.0f;
  hideBehindDeskCoolDown = 0.0f;
  comeHereCoolDown = 0.0f;
  ridingCoolDown = 0.0f;
  hideAndSeekCoolDown = 0.0f;
  timeUntilWeakened = 600.0f;
  timeSinceTurnedYandere = RandomCalmSpell();
  // Lasts only until UpdateCalmTemper ends a calm spell, which replaces it with 30 to 50 seconds.
  timeSinceTurnedYangire = 9.0f;
  damagePerSwing = 10.0f;
  canShutDownPower = canStealKey = canLookThroughCameras = canRidePlayer = canGetAngry = canMakeBleed = true;
  nonLethal = false;
}

void YandereMoodController::Start() {
  ApplyDifficulty();
  // The level's key placement and power are scene objects: found once, not searched for every step.
  keyLayout_ = engine()->FindObjectOfType<DoorKeyManagerRole>();
  power_ = engine()->FindObjectOfType<PowerRole>();
  if (!keyLayout_) engine::Log::Warning(gameObject()->name() + ": no door-and-key manager; keys used stay 0");
  if (!power_) engine::Log::Warning(gameObject()->name() + ": no power in the level; she treats it as on");
}

// The harassment, window and come-here cooldowns and both spell timers are not in the table and
// keep what Awake gave them.
void YandereMoodController::ApplyDifficulty() {
  const DifficultyRow row = RowFor(Difficulty());
  AmbushPlayerCooldown = row.ambush;
  PowerShutDownCoolDown = row.powerShutDown;
  timeUntilWeakened = row.weakened;
  lookingAtCameraCoolDown = row.lookingAtCamera;
  hideBehindDeskCoolDown = row.hideBehindDesk;
  hideAndSeekCoolDown = row.hideAndSeek;
  ridingCoolDown = row.riding;
  damagePerSwing = row.damage;
  canShutDownPower = canStealKey = canLookThroughCameras = row.levelSabotage;
  canRidePlayer = row.ride;
  canGetAngry = row.getAngry;
  canMakeBleed = row.makeBleed;
  nonLethal = row.nonLethal;
  // Only chaseSpeed is tested for the negative mark, so a row must set both speeds or neither.
  if (controller && row.chaseSpeed >= 0.0f) {
    controller->settings.chaseSpeed = row.chaseSpeed;
    controller->settings.runSpeed = row.runSpeed;
  }
}

engine::MessageTable YandereMoodController::Messages() const {
  static const engine::MessageEntry table[] = {
      engine::Message<&YandereMoodController::IncreaseAnger>("IncreaseAnger"),
      engine::Message<&YandereMoodController::IncreaseAngerNumber>("IncreaseAngerNumber"),
  };
  return table;
}

// --- the step -----------------------------------------------------------------

void YandereMoodController::Step() {
  // The helpers below use controller and ai without testing them and rely on this check. While she
  // is inactive the whole step stands still, timers included.
  if (!controller || !ai || !controller->isActive) return;
  // The order matters: the key count is read before the steal and attack choices that use it, and
  // tempAnger fades before ChooseAttackKind tests it.
  const float step = time().fixedDeltaTime();
  // 1. How far the player has got.
  if (DoorKeyManagerRole* keys = KeyLayout()) numberOfKeysUnlocked = keys->GetNumberOfKeysUnlocked();
  // 2. Cooldowns.
  CountDownCooldowns(step);
  // 3. Temper.
  UpdateTemper(step);
  // 4. Riding.
  if (canRidePlayer) CountDown(ridingCoolDown, step);
  // 5. Key stealing.
  UpdateStealMode(step);
  // 6. Fresh anger fades.
  if (tempAnger > 0.0f) tempAnger = std::max(0.0f, tempAnger - step);
  // 7. How she will strike.
  ChooseAttackKind();
}

// Riding is counted in Step and the power cut in CanGoToPowerRoom, since each runs only under its
// own condition.
void YandereMoodController::CountDownCooldowns(float step) {
  for (float* cooldown : {&pushBackPlayerCooldown, &HarrassPlayerCooldown, &HarrassPlayerSecondCooldown,
                          &AmbushPlayerCooldown, &CheckWindowsCoolDown, &hideBehindDeskCoolDown,
                          &hideAndSeekCoolDown, &comeHereCoolDown, &delayBetweenNextGiveGift,
                          &timeBetweenQuickSwitch})
    CountDown(*cooldown, step);
  // Without the camera ability the value stays put; on Easy it remains at the table's 100.
  if (canLookThroughCameras) CountDown(lookingAtCameraCoolDown, step);
}

void YandereMoodController::UpdateTemper(float step) {
  if (controller->isWeakened) {
    // While she is weakened neither spell is spent, and the violent timer is held at 100 seconds.
    timeSinceTurnedYangire = 100.0f;
    return;
  }
  if (kuruneState == KuruneState::Yandere)
    UpdateCalmTemper(step);
  else
    UpdateViolentTemper(step);
}

void YandereMoodController::UpdateCalmTemper(float step) {
  // The countdown to weakness starts with the first broken glass and is shared by both tempers: of
  // 600 seconds, 400 spent calm leave 200 for the violent one.
  if (brokeFirstGlass) {
    timeUntilWeakened -= step;
    if (timeUntilWeakened <= 0.0f && !controller->isYandereWeakened) controller->YandereWeakened();
  }
  // A calm spell is spent only while she searches; anger sets it to exactly 0 to end it anywhere.
  bool spellOver = false;
  // Outside the searching states a remainder of, say, 12 seconds is kept for the next search.
  if (SearchingState(ai->currentState)) {
    timeSinceTurnedYandere -= step;
    spellOver = timeSinceTurnedYandere <= 0.0f;
  } else {
    spellOver = timeSinceTurnedYandere == 0.0f;
  }
  if (!spellOver) return;
  timeSinceTurnedYandere = 0.0f;
  // The violent timer is filled before the switch, so the new spell starts with its full length.
  timeSinceTurnedYangire = RandomCalmSpell();
  controller->SwitchKuruneState();
}

void YandereMoodController::UpdateViolentTemper(float step) {
  if (brokeFirstGlass) {
    timeUntilWeakened -= step;
    if (timeUntilWeakened <= 0.0f) {
      timeSinceTurnedYangire = 100.0f;
      controller->WeakensKurune();
    }
  }
  const AIState state = ai->currentState;
  // Searching lengthens a violent spell once she has been Yandere before: 40 seconds left become
  // 50 after 10 seconds of search.
  if (SearchingState(state) && numberOfTimeSwitchedToYandere > 0) timeSinceTurnedYangire += step;
  const bool playerHeld = ai->player && ai->player->attacked;
  // The spell also pauses during an attack or while the player is held, so her temper does not run
  // out in the middle of one.
  if (playerHeld || controller->isAttacking || !ConfrontingState(state)) return;
  // A violent spell is spent only while she confronts the player.
  timeSinceTurnedYangire -= step;
  if (timeSinceTurnedYangire > 0.0f) return;
  timeSinceTurnedYangire = 0.0f;
  // Left at 0, the calm timer would end the next calm spell on its first step.
  timeSinceTurnedYandere = RandomCalmSpell();
  controller->SwitchKuruneState();
}

void YandereMoodController::UpdateStealMode(float step) {
  if (Difficulty() == DifficultyChosen::Easy || !ai->player) return;
  if (ai->player->velMagnitude <= kRunSpeed) return;
  // Nothing in this method resets the timer, so separate runs add up.
  playerRunTimer += step;
  if (playerRunTimer > kStealRunSeconds && numberOfKeysUnlocked > kStealKeysUnlocked) activateStealMode = true;
}

// With the 4-unit distance test holding, the calm temper gives Surprise. Otherwise the choice is
// between Stabbing and Slice, made afresh each step.
void YandereMoodController::ChooseAttackKind() {
  const bool calm = kuruneState == KuruneState::Yandere;
  const bool near = ai->DistanceReachedPlayerAndAI(4.0f);
  const bool cornered = ai->player && ai->player->IsCornered();
  const bool closeIn = (cornered && near && CanGiveMercy()) || (near && calm);
  if (closeIn && (calm || controller->CheckBackInPath())) {
    controller->currentAttackState = AttackState::Surprise;
    return;
  }
  // One reason is enough. An ambush still turns the stab into a slice outside hard mode: on Normal
  // with two keys unlocked she stabs, but slices while isAmbushing is set.
  const bool angry = IsHardMode() || numberOfKeysUnlocked > 1 || angerLevel > 2 || tempAnger > 0.0f;
  if (angry && (!isAmbushing || IsHardMode()))
    controller->currentAttackState = AttackState::Stabbing;
  else
    controller->currentAttackState = AttackState::Slice;
}

// --- setters ------------------------------------------------------------------

void YandereMoodController::SwitchKuruneState(KuruneState state) {
  kuruneState = state;
  // Fresh anger ends with the old temper, while angerLevel is kept.
  tempAnger = 0.0f;
}

// tempAnger is set, not added to: two calls in a row leave it at 20 but raise angerLevel by 2.
void YandereMoodController::IncreaseAngerNumber() {
  if (!canGetAngry) return;
  tempAnger = 20.0f;
  angerLevel += 1;
  // A calm timer of exactly 0 makes UpdateCalmTemper end the spell in whatever state she is; a
  // violent spell gains 20 seconds instead.
  if (kuruneState == KuruneState::Yandere)
    timeSinceTurnedYandere = 0.0f;
  else
    timeSinceTurnedYangire += 20.0f;
}

// Only plays the voice for the present angerLevel; the level itself is raised by
// IncreaseAngerNumber.
void YandereMoodController::IncreaseAnger() {
  YandereFacialRole* face = controller ? controller->facial.get() : nullptr;
  if (!face) {
    engine::Log::Warning(gameObject()->name() + ": IncreaseAnger has no face to play the angry voice on");
    return;
  }
  face->PlayAngryVoice(angerLevel, false, false);
}

void YandereMoodController::SetHideAndSeekCooldown() {
  switch (Difficulty()) {
    case DifficultyChosen::Normal: hideAndSeekCoolDown = 120.0f; break;
    case DifficultyChosen::Easy: hideAndSeekCoolDown = 200.0f; break;
    // Hard and Practice share this value.
    default: hideAndSeekCoolDown = 90.0f; break;
  }
}

void YandereMoodController::SetAtemptKidnapCooldown() {
  ridingCoolDown = 80.0f;
  atemptKidnapCoolDown = 60.0f;
}

void YandereMoodController::SetCooldownForAmbush() {
  // On the other difficulties the cooldown keeps its value, which starts at 0 on Hard and
  // Practice.
  if (Difficulty() == DifficultyChosen::Normal) AmbushPlayerCooldown = 30.0f;
}

// Easy and Practice keep the cooldown they have. The seconds set here pass only during calls to
// CanGoToPowerRoom that get as far as its countdown.
void YandereMoodController::SetCooldownForPowerOut() {
  if (Difficulty() == DifficultyChosen::Normal) PowerShutDownCoolDown = 1000.0f;
  if (Difficulty() == DifficultyChosen::Hard) PowerShutDownCoolDown = 50.0f;
}

void YandereMoodController::SetCooldownForLookingAtCamera() {
  if (Difficulty() == DifficultyChosen::Normal) lookingAtCameraCoolDown = 200.0f;
  if (Difficulty() == DifficultyChosen::Hard) lookingAtCameraCoolDown = 100.0f;
}

// Only raises the flag; a door used while PlayerCanDetectAI holds does not count as a noise.
void YandereMoodController::TriggerDoorOpenCloseEvent() {
  if (ai && ai->DistanceReachedPlayerAndAI(5.0f) && !ai->PlayerCanDetectAI()) heardDoorNoise = true;
}

// --- predicates ---------------------------------------------------------------

DifficultyChosen YandereMoodController::Difficulty() const { return GameData::CurrentDifficulty(); }

// Practice counts as hard here, although its table row is non-lethal.
bool YandereMoodController::IsHardMode() const {
  return Difficulty() == DifficultyChosen::Hard || Difficulty() == DifficultyChosen::Practice;
}

// With no player to look at, the answer depends on her temper alone.
bool YandereMoodController::CanGiveMercy() const {
  const bool trapped = ai && ai->player && YanderePlayerView::IsTrappedInDarkRoom(*ai->player);
  return !trapped && kuruneState == KuruneState::Yandere;
}

bool YandereMoodController::CheckIfStartYangire() const {
  return numberOfTimeSwitchedToYangire == 0 && numberOfTimeSwitchedToYandere == 0;
}

int YandereMoodController::GetNumberOfTimeHiddenInLockerBasedOnDifficulty() const {
  return Difficulty() == DifficultyChosen::Normal ? 1 : 0;
}

// The limits on health and time are strict: two keys, 101 seconds and 51 health pass, but a health
// of exactly 50 does not.
bool YandereMoodController::CanQuickKuruneSwitch() const {
  if (!ai || !ai->player || !controller) return false;
  const PlayerController& player = *ai->player;
  return timeBetweenQuickSwitch <= 0.0f && numberOfKeysUnlocked >= 2 && !YanderePlayerView::IsDrugged(player) &&
         !controller->isWeakened && timeUntilWeakened > 100.0f && player.GetHealth() > 50.0f;
}

bool YandereMoodController::CanExitAtemptKidnap() const {
  if (!canExitAtemptKidnap || !ai || !ai->player) return false;
  const PlayerController& player = *ai->player;
  // The exit key is enough by itself. Without it the cooldown, the unlocked door and the exit tile
  // are all needed.
  if (YanderePlayerView::HoldsKey(player, kExitKeyId)) return true;
  const CustomTag* tile = YanderePlayerView::FloorTag(player);
  const bool onExit = tile && tile->tileFlag == TileFlag::Exit;
  // A missing exit door counts as closed.
  const bool exitOpen = controller && controller->settings.exitDoor && !controller->settings.exitDoor->GetLockStatus();
  return atemptKidnapCoolDown <= 0.0f && exitOpen && onExit;
}

bool YandereMoodController::CanCheckRoomWindows() const {
  const bool drugged = ai && ai->player && YanderePlayerView::IsDrugged(*ai->player);
  return CheckWindowsCoolDown <= 0.0f && !drugged;
}

// A granted push starts the cooldown that all three callers share, so ask only when she is ready
// to act: a second question in the same step is refused.
bool YandereMoodController::PushGranted(bool allowed) {
  if (allowed) pushBackPlayerCooldown = kPushCooldown;
  return allowed;
}

bool YandereMoodController::CanPushDownStairsFromBehind() {
  if (!ai || !ai->player || !controller) return false;
  const PlayerController& player = *ai->player;
  // The path test comes last and runs only when the cheaper conditions hold. Her temper plays no
  // part in this push.
  const bool allowed = !player.isFeelingSleepy && YanderePlayerView::CanDropFromStairs(player) &&
                       ai->DistanceReachedPlayerAndAI(3.0f) && pushBackPlayerCooldown == 0.0f &&
                       player.IsKuruneInPushStairRange() && controller->CheckObjectInPathForPushTester();
  return PushGranted(allowed);
}

bool YandereMoodController::CanPushFromBehind() {
  if (!ai || !ai->player || !controller) return false;
  const PlayerController& player = *ai->player;
  const engine::Vector3 toHer = ai->transform()->position() - player.transform()->position();
  const float angle = engine::Vec3::Angle(player.transform()->forward(), toHer);
  const bool allowed = !player.isFeelingSleepy && kuruneState == KuruneState::Yandere && angle < 45.0f &&
                       ai->DistanceReachedPlayerAndAI(2.0f) && pushBackPlayerCooldown == 0.0f &&
                       player.hasKeyInHand && controller->CheckObjectInPathForPushTester();
  return PushGranted(allowed);
}

// Has no angle test. It asks instead that no key has been unlocked yet and that the player is
// outside the rooms.
bool YandereMoodController::CanPushFromBehindWithOutLooking() {
  if (!ai || !ai->player || !controller) return false;
  const PlayerController& player = *ai->player;
  const bool allowed = !player.isFeelingSleepy && kuruneState == KuruneState::Yandere && numberOfKeysUnlocked == 0 &&
                       ai->DistanceReachedPlayerAndAI(2.5f) && pushBackPlayerCooldown == 0.0f &&
                       player.hasKeyInHand && !YanderePlayerView::Room(player) &&
                       controller->CheckObjectInPathForPushTester();
  return PushGranted(allowed);
}

// Starts no cooldown and leaves activateStealMode raised for CanStealKey to use up.
bool YandereMoodController::CanPushFromFront() const {
  const bool holdsKey = ai && ai->player && ai->player->hasKeyInHand;
  return kuruneState == KuruneState::Yandere && holdsKey && activateStealMode;
}

bool YandereMoodController::CanStealKey(bool isForced) {
  const bool drugged = ai && ai->player && YanderePlayerView::IsDrugged(*ai->player);
  if (!canStealKey || drugged) return false;
  // A forced steal leaves activateStealMode untouched, but it cannot get past a missing ability or
  // a drugged player.
  if (isForced) return true;
  // The flag pays for one steal and is lowered as it is used.
  if (activateStealMode) {
    activateStealMode = false;
    return true;
  }
  if (DoorKeyManagerRole* keys = KeyLayout(); keys && keys->CheckIfRoomsHaveKeys()) return true;
  // After an odd number of falls only hard mode steals: with 1 the answer is no on Normal and yes
  // on Hard, with 2 it is yes on both.
  if (numberOfTimePushedDown % 2 == 1) return IsHardMode();
  return true;
}

bool YandereMoodController::CanGoToPowerRoom() {
  if (!ai || !ai->player) return false;
  const PlayerController& player = *ai->player;
  const bool powerOff = !PowerIsOn();
  const AIRoom* room = YanderePlayerView::Room(player);
  const bool inClassRoom = room && room->roomType == RoomType::ClassRoom;
  // These refusals come before the countdown, so the cooldown stands still while the player is
  // drugged or outside a classroom, or the power is off.
  if (YanderePlayerView::IsDrugged(player) || !canShutDownPower || powerOff || !inClassRoom) return false;
  // A yes does not refill the cooldown; SetCooldownForPowerOut does that, on Normal and Hard.
  if (PowerShutDownCoolDown <= 0.0f) return true;
  // The cooldown runs only while she keeps asking.
  PowerShutDownCoolDown -= time().fixedDeltaTime();
  return false;
}

// A level without a power object counts as powered.
bool YandereMoodController::PowerIsOn() const { return !power_ || !power_->IsPowerOff(); }

// Null when the level has no key manager, so callers test the result.
DoorKeyManagerRole* YandereMoodController::KeyLayout() const { return keyLayout_.get(); }
