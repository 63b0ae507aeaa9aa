// Her chase and her strikes: the chase states, the choice between a push, a
// slice, a stab, a neck break and the kill from the front, and the timed
// sequences of the stab and the feint with the player's struggle. What the
// player suffers is the body's side (PlayerController, HealthManager).
#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/VELK_GameManager.h"
#include "player/body/HealthManager.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/LightSwitchUse.h"
#include "yandere/ai/SoundManager.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereMoodController.h"
#include "yandere/ai/YanderePlayerView.h"
#include "yandere/ai/YandereRoles.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"

using engine::Vector3;

namespace {
constexpr float kStrikeRange = 2.0f;
// AttackingState holds on longer than FoundYouState: at 11 units the first keeps chasing and the
// second gives up.
constexpr float kAttackGiveUp = 12.0f;
constexpr float kFoundYouGiveUp = 10.0f;
constexpr float kSneakRange = 6.0f;
constexpr float kChargeReach = 3.0f;
constexpr float kSurpriseStop = 1.25f;
constexpr float kChargeStop = 2.0f;
constexpr float kOutrightDamage = 100.0f;
constexpr float kViolentTimePerHit = 10.0f;
constexpr float kFrontKillHealth = 10.0f;
constexpr float kFeintReach = 3.0f;
constexpr float kFeintSneak = 8.0f;
// Compared with <=, so rolls of 0 to 4 pass. The roll is repeated on each FoundYouState step that
// reaches it.
constexpr int kYangireLaughChance = 4;
constexpr float kYangireAngerWhileChasing = 10.0f;
constexpr const char* kSliceNames[] = {"NewAttackSlice1", "NewAttackSlice2"};
}  // namespace

// --- what the player's body asks of her ---------------------------------------------

void YandereController::PlayNeckBreak() {
  StopAgent(false);
  PlayNeckBreakAnimation();
}

void YandereController::PlayNeckBreakAnimation() {
  if (engine::Camera* camera = engine::Camera::main(*engine())) camera->fieldOfView = 50.0f;
  // Layer 1 would blend over the neck snap, so its weight goes to 0; the count check covers an
  // animator with a base layer alone.
  if (anim && anim->layerCount() > 1) anim->SetLayerWeight(1, 0.0f);
  SetTrigger("NeckSnapQuick");
}

// The same preparation as the neck break, with a tighter view (30 against 50 degrees) and her
// killing sound.
void YandereController::PlayFinalMurderAnimation() {
  if (facial) facial->PlayFinalKillingSound();
  if (engine::Camera* camera = engine::Camera::main(*engine())) camera->fieldOfView = 30.0f;
  if (anim && anim->layerCount() > 1) anim->SetLayerWeight(1, 0.0f);
  SetTrigger("FinalDeath");
}

// The angry line raises her anger when it plays, so these guards decide when a key in the player's
// hand counts against them: within 10 units, with detection possible, and not during a scare, a
// ride, a temper switch or a gift.
void YandereController::NoticeKeyInHand() {
  if (!aI || !facial || !mood || !playerChar) return;
  if (!aI->DistanceReachedPlayerAndAI(10.0f) || State() == AIState::ScarePlayer || playerChar->beingRide ||
      !aI->PlayerCanDetectAI() || InState({AIState::SwitchKuruneState, AIState::GiveSenpaiGift}))
    return;
  facial->PlayAngryVoice(mood->angerLevel, true, false);
}

// True means the line was started, so a caller can tell a spoken line from one held back by
// another line, by the view range or by her temper.
bool YandereController::SayLineWhileWatching(int line, bool calmOnly) {
  if (!facial || facial->IsPlaying() || !IsInViewRange()) return false;
  if (calmOnly && !TemperIs(KuruneState::Yandere)) return false;
  facial->PlayVoiceNumber(line);
  return true;
}

namespace {
// No room, no switch and a switch whose state cannot be told all count as dark.
bool SwitchOn(const AIRoom* room) { return room && room->lightSwitch && SwitchIsOn(*room->lightSwitch).value_or(false); }
}  // namespace

bool YandereController::DragRoomLit() const { return SwitchOn(attack.draggingRoom.get()); }

// Being in no room counts as lit here, but a room without a switch still counts as dark;
// DragRoomLit answers false for both.
bool YandereController::PlayerRoomLitOrNone() const {
  const AIRoom* room = playerChar ? YanderePlayerView::Room(*playerChar) : nullptr;
  return !room || SwitchOn(room);
}

bool YandereController::PlayerLooksAtHer() const { return aI && aI->playerLookingAt(); }

// --- the chase ------------------------------------------------------------------------

void YandereController::ChaseSpeed() {
  // A calm temper or weakness keeps her at patrol speed even in a chase.
  if (playerAgent)
    playerAgent->speed = TemperIs(KuruneState::Yandere) || isWeakened ? settings.patrolSpeed : settings.chaseSpeed;
  // Until the first counted switch to Yangire, each chase step puts her fresh anger back to 10
  // seconds, so it cannot run out while she is chasing.
  if (TemperIs(KuruneState::Yangire) && mood->numberOfTimeSwitchedToYangire == 0)
    mood->tempAnger = kYangireAngerWhileChasing;
}

// True means she has started on a locker or a door, and the calling state must end its step there.
// The locker check has to reject null, because the pointer is dereferenced right after it.
bool YandereController::OpenLockerOrDoorAhead() {
  AIInteractibleObject* locker = YanderePlayerView::Locker(*playerChar);
  if (IsLockerCanBeInteracted(locker)) {
    RunLockUpCheckUp(*locker);
    return true;
  }
  if (CheckDoorAhead()) return true;
  return false;
}

// Looks at the first door in the room's list only, and that door must be open; a player in a
// locker or in no room rules the move out.
bool YandereController::ComeHereCheck() {
  if (playerChar->isInLocker) return false;
  AIRoom* room = YanderePlayerView::Room(*playerChar);
  const AIInteractibleObject* mainDoor = room && !room->door.empty() ? room->door.front().get() : nullptr;
  if (!mainDoor || !mainDoor->dynamicObj || !mainDoor->dynamicObj->isOpened) return false;
  if (!CheckIfCanGoToComeHerePosition(*room)) return false;
  GoToComeHerePosition(*room);
  return true;
}

// The numbered steps are in order of priority, and one that takes over the step returns false.
// Enraged comes first, so the charge starts without the contact flags being set here.
bool YandereController::AttackingState() {
  // 1. Enraged: the charge.
  if (mood->IsEnraged()) {
    EnrageYandere();
    return false;
  }
  // 2. Contact; an asleep player is carried off.
  enemyKnows = inChase = playerKnows = true;
  if (playerChar->canBeKidnapped) {
    SetState(AIState::KidnapSenpai);
    return false;
  }
  // 3. Lockers and doors.
  CheckIfPlayerInLocker();
  if (OpenLockerOrDoorAhead()) return false;
  // 4. Close on a clear line: the strike.
  if (aI->DistanceReachedPlayerAndAI(kStrikeRange) && aI->PlayerCanDetectAI()) return StrikeChoice(false);
  // 5. The chase.
  if (timeBeforeNextAttack > 0.0f) return true;
  // Reached only when her cooldown is over; until then she gets no new speed, target or
  // destination. The strike above does not wait for that cooldown, while the one in FoundYouState
  // does.
  ChaseSpeed();
  attackTarget = PlayerObject();
  if (playerAgent) playerAgent->SetDestination(PlayerPosition());
  if (aI->GetPlayerDistance() > kAttackGiveUp) SetState(AIState::FindingSpot);
  // Creeping up needs the player to be looking away, and either a calm temper or permission to
  // leave the kidnap attempt.
  if (aI->DistanceReachedPlayerAndAI(kSneakRange) && !aI->playerLookingAt() &&
      (TemperIs(KuruneState::Yandere) || mood->CanExitAtemptKidnap())) {
    ScarePlayer();
    return false;
  }
  return !ComeHereCheck();
}

bool YandereController::FoundYouState() {
  // 1. Enraged, contact, kidnap.
  if (mood->IsEnraged()) {
    EnrageYandere();
    return false;
  }
  // Unlike AttackingState this leaves playerKnows alone, because step 2 chooses by it.
  enemyKnows = inChase = true;
  if (playerChar->canBeKidnapped) {
    SetState(AIState::KidnapSenpai);
    return false;
  }
  CheckIfPlayerInLocker();
  // 2. Unnoticed she harasses or creeps up; noticed she talks or laughs.
  if (!playerChar->isInLocker) {
    // Every path in this branch returns, so the strike and the chase below are reached only when
    // the player knows of her or sits in a locker. Harassment is tried first, then the lights, and
    // creeping up is what remains.
    if (!playerKnows) {
      AIRoom* room = YanderePlayerView::Room(*playerChar);
      if (room && room->lightSwitch) {
        if (HarrassChosen()) return false;
        if (IsSwitchCanBeInteracted(*room)) {
          RunSwitchOffLights(*room->lightSwitch);
          return false;
        }
      }
      ScarePlayer();
      return false;
    }
    if (TemperIs(KuruneState::Yandere))
      PlayYandereTalking();
    else if (engine::Random::Range(0, 100) <= kYangireLaughChance && facial)
      facial->PlayRandomLaugh();
  }
  // 3. Lockers and doors.
  if (OpenLockerOrDoorAhead()) return false;
  // 4. Close on a clear line, her cooldown over: the strike.
  if (aI->DistanceReachedPlayerAndAI(kStrikeRange) && aI->PlayerCanDetectAI() && timeBeforeNextAttack <= 0.0f)
    return StrikeChoice(true);
  // With a violent temper, a player in a room and no cooldown: at 11 units she tries a pane and
  // otherwise gives up, at 8 she chases and tries a pane on the way, and at 5 she leaves the glass
  // alone and looks for a chance to creep up.
  const float distance = aI->GetPlayerDistance();
  AIRoom* room = YanderePlayerView::Room(*playerChar);
  // 6. Too far: she gives up, unless a pane lets her into the player's room.
  if (distance > kFoundYouGiveUp) {
    if (TemperIs(KuruneState::Yangire) && room && TryBreakGlass()) return false;
    // Cleared so that her next strike starts afresh instead of resuming an old one.
    isAttacking = false;
    SetState(AIState::FindingSpot);
    return true;
  }
  // 5. The chase.
  if (timeBeforeNextAttack > 0.0f) return true;
  ChaseSpeed();
  attackTarget = PlayerObject();
  if (playerAgent) playerAgent->SetDestination(PlayerPosition());
  if (aI->DistanceReachedPlayerAndAI(kSneakRange)) {
    if (!aI->playerLookingAt() && (TemperIs(KuruneState::Yandere) || mood->CanExitAtemptKidnap())) {
      ScarePlayer();
      return false;
    }
  } else if (distance > kSneakRange && room && TemperIs(KuruneState::Yangire) && TryBreakGlass()) {
    return false;
  }
  return !ComeHereCheck();
}

// Shared by both chase states; foundYou says which one asks. In the Surprise attack state she
// pushes, shows mercy or takes a key but does not cut; in the others the checks run from the neck
// break down to the ordinary slice or stab.
bool YandereController::StrikeChoice(bool foundYou) {
  if (currentAttackState == AttackState::Surprise) {
    if (playerAgent) playerAgent->stoppingDistance = kSurpriseStop;
    if (TemperIs(KuruneState::Yangire)) return true;
    // The first match wins. The pushes drop the stopping distance to 0 again so that she can come
    // right up to the player; with no match she keeps 1.25 and the step still ends.
    if (mood->CanPushFromFront()) {
      if (playerAgent) playerAgent->stoppingDistance = 0.0f;
      PushPlayerDown(false);
    } else if (mood->CanGiveMercy()) {
      GiveSpace();
    } else if (playerChar->hasKeyInHand && !YanderePlayerView::Room(*playerChar)) {
      // A forced key theft.
      if (playerAgent) playerAgent->stoppingDistance = 0.0f;
      PushPlayerDown(true);
    }
    return false;
  }
  // Slice or stab.
  if (!foundYou && playerAgent) playerAgent->stoppingDistance = 0.0f;
  // Raises the next hit from damagePerSwing to 100. The flag stays up until AttackPlayer uses it.
  if (foundYou && playerChar->isInLocker) isInstaKill = true;
  if (playerChar->CheckPervertPosition() || mood->IsEnraged()) {
    BreakNeck(kSurpriseStop);
    return false;
  }
  if (mood->CanPushFromFront()) {
    PushPlayerDown(false);
    return false;
  }
  // Slices, stabs and the front kill lie beyond this line, so the nonLethal switch and a calm
  // temper both stop her here.
  if (mood->nonLethal || TemperIs(KuruneState::Yandere)) return true;
  // A weakened slice becomes the scripted kill from the front; a weakened stab goes on and does
  // 100 damage through AttackPlayer.
  if (isWeakened && currentAttackState == AttackState::Slice) {
    KillPlayerFromFront();
    return false;
  }
  AttackingPlayer();
  return true;
}

// A chase without strike choice or cooldown: within 2 units on a clear line she goes straight to
// the kill from the front. It ends in FindingSpot once the player is in no room.
bool YandereController::RoomChaseState() {
  CheckIfPlayerInLocker();
  enemyKnows = inChase = playerKnows = true;
  AIInteractibleObject* locker = YanderePlayerView::Locker(*playerChar);
  if (IsLockerCanBeInteracted(locker)) {
    RunLockUpCheckUp(*locker);
    return false;
  }
  if (aI->DistanceReachedPlayerAndAI(kStrikeRange) && aI->PlayerCanDetectAI()) {
    KillPlayerFromFront();
    return false;
  }
  if (playerAgent)
    playerAgent->speed = TemperIs(KuruneState::Yandere) || isWeakened ? settings.patrolSpeed : settings.chaseSpeed;
  if (playerAgent) playerAgent->SetDestination(PlayerPosition());
  if (!YanderePlayerView::Room(*playerChar)) SetState(AIState::FindingSpot);
  return true;
}

bool YandereController::KillState() {
  CheckIfPlayerInLocker();
  if (OpenLockerOrDoorAhead()) return false;
  // Both conditions are needed, so at 2.5 units with the line blocked she keeps running until it
  // clears.
  if (!aI->DistanceReachedPlayerAndAI(kChargeReach) || !aI->PlayerCanDetectAI()) {
    if (playerAgent) {
      playerAgent->speed = settings.runSpeed;
      playerAgent->SetDestination(PlayerPosition());
    }
    return true;
  }
  BreakNeck(kChargeStop);
  return false;
}

bool YandereController::KillFromFrontState() {
  if (!playerChar->frontSpot) {
    WarnOnce(gameObject()->name() + ": the player has no frontSpot to be killed at");
    return true;
  }
  // KillPlayerFromFront has sent her to the player's frontSpot; nothing starts until she gets
  // there.
  if (!PathCompleted()) return true;
  // This state runs step after step, so the flag lets the camera animation start once, while
  // stopping and turning to the player are repeated.
  if (!attack.animationStarted) {
    attack.animationStarted = true;
    if (CameraMotionControllerRole* camera = PlayerCamera()) camera->PlayNeckStabAnimation();
  }
  StopAgent(true);
  RotateTowardsObject(PlayerPosition());
  return true;
}

// The feint within 3 units comes before the cooldown check, so one already under way can still be
// finished. Otherwise she runs in, gives up on a player in a locker, or creeps up from within 8
// units on one who looks away.
bool YandereController::FakeAttackState() {
  if (aI->DistanceReachedPlayerAndAI(kFeintReach) && aI->PlayerCanDetectAI()) {
    FakeAttackingPlayer();
    return true;
  }
  if (timeBeforeNextAttack > 0.0f) return true;
  if (playerAgent) {
    playerAgent->speed = settings.runSpeed;
    playerAgent->SetDestination(PlayerPosition());
  }
  if (playerChar->isInLocker) {
    SetState(AIState::FindingSpot);
    return false;
  }
  if (aI->DistanceReachedPlayerAndAI(kFeintSneak) && aI->PlayerCanDetectAI() && !aI->playerLookingAt()) {
    ScarePlayer();
    return false;
  }
  return true;
}

// --- strikes ----------------------------------------------------------------------------

void YandereController::AttackingPlayer() {
  // On an off-mesh link she is in the middle of a crossing, and stopping her to strike would leave
  // her there.
  if (playerAgent && playerAgent->isOnOffMeshLink()) return;
  // Every attack state other than Stabbing is handled as a slice.
  if (currentAttackState != AttackState::Stabbing) {
    SliceAtPlayer(true);
    return;
  }
  if (!isAttacking) {
    isAttacking = true;
    StopAgent(true);
    aI->chosenStalkPoint = nullptr;
    StartCoroutine("stabbing", stabbing());
    // Watches for the end of the struggle in case the calling state does not come back here.
    stopStabbing_ = StartCoroutine("stopStabbing", stopStabbing());
    return;
  }
  // From the second call on, this polling replaces the watcher and ends the attack once the player
  // is no longer marked as attacked.
  StopCoroutine(stopStabbing_);
  if (!playerChar->attacked) {
    isAttacking = false;
    StopStabbing();
  }
}

// Works in two phases told apart by isAttacking. The first call picks the animation and deals the
// damage at once; later calls count the slice down and close it.
void YandereController::SliceAtPlayer(bool isStopped) {
  RotateTowardsObject(PlayerPosition());
  if (!isAttacking) {
    isAttacking = true;
    if (isStopped) StopAgent(true);
    // The choice is kept until the slice ends, because its name is compared with the playing state
    // below; 1 - index alternates the two slices.
    if (attack.animationPicked.empty()) {
      attack.animationPicked = kSliceNames[attack.sliceAnimToPlay];
      attack.sliceAnimToPlay = 1 - attack.sliceAnimToPlay;
    }
    if (settings.trail) settings.trail->emitting = true;
    Invoke("StopTrail", 1.0f);
    SetTrigger(attack.animationPicked.c_str());
    AttackPlayer(true);
    aI->chosenStalkPoint = nullptr;
    attack.attackCoolDownTimer = 0.25f;
    // A fallback just after the 0.25 second timer, for when no later call closes the slice.
    Invoke("StopSliceAttack", 0.26f);
    playerChar->SpawnBlood();
    // Bleeding needs at least one unlocked key, the difficulty switch and a roll of 0.
    if (mood->numberOfKeysUnlocked > 0 && mood->canMakeBleed && engine::Random::Range(0, 4) == 0)
      playerChar->StartBleeding();
    return;
  }
  attack.attackCoolDownTimer -= time().fixedDeltaTime();
  // The slice is over only when the timer has run out and the animator has left the slice state;
  // the timer covers the first steps, before the trigger has taken effect.
  if (topStateInfo.IsName(attack.animationPicked) || attack.attackCoolDownTimer > 0.0f) return;
  // Without this the pending fallback would fire after the slice had already been closed.
  CancelInvoke("StopSliceAttack");
  attack.animationPicked.clear();
  if (isStopped) StopAgent(true);
  timeBeforeNextAttack = 1.0f;
  if (mood->timeSinceTurnedYangire > 0.0f) {
    if (facial) facial->PlayRandomLaugh();
  } else {
    SetState(AIState::Attacking);
  }
  isAttacking = false;
  if (playerChar->GetHealth() <= kFrontKillHealth && mood->timeSinceTurnedYangire > 0.0f) KillPlayerFromFront();
}

void YandereController::StopSliceAttack() {
  if (isAttacking) {
    isAttacking = false;
    attack.animationPicked.clear();
    StopAgent(true);
    // Above anger level 1 she pauses for half a second; otherwise she breaks off into Dialogue
    // with a laugh and waits 2.5 seconds.
    if (mood->angerLevel > 1) {
      timeBeforeNextAttack = 0.5f;
    } else {
      aI->stateBeforeDialogue = AIState::FindingSpot;
      SetState(AIState::Dialogue);
      timeBeforeNextAttack = 2.5f;
      if (facial) facial->PlayRandomLaugh();
    }
  }
  // Tested even when the slice was already closed, and whatever violent time is left.
  if (playerChar->GetHealth() <= kFrontKillHealth) KillPlayerFromFront();
}

void YandereController::StopTrail() {
  if (settings.trail) settings.trail->emitting = false;
}

void YandereController::ShakePlayerCamera() { playerChar->PlayCameraClip(PlayerController::kShakeClip); }

void YandereController::AttackPlayer(bool isSlice) {
  if (facial) facial->PlayRandomLaugh();
  SpawnBloodFx();
  if (auto* sounds = engine()->FindObjectOfType<SoundManager>()) {
    if (isSlice)
      sounds->PlaySlice();
    else
      sounds->PlayRandomStab();
  }
  const float damage = isInstaKill || isWeakened ? kOutrightDamage : mood->damagePerSwing;
  // The strike that kills outright is the next one only.
  isInstaKill = false;
  if (playerChar->hm) playerChar->hm->ApplyDamage(damage);
  ShakePlayerCamera();
  // Each hit uses up violent time: 25 becomes 15, and 6 becomes -4, which the > 0 tests treat as
  // over. A hit with none left sets it to exactly 0.
  mood->timeSinceTurnedYangire =
      mood->timeSinceTurnedYangire > 0.0f ? mood->timeSinceTurnedYangire - kViolentTimePerHit : 0.0f;
}

// Always 100 damage; unlike AttackPlayer it leaves isInstaKill and the violent time untouched and
// does not shake the camera.
void YandereController::OneShotAttackPlayer() {
  StopAgent(true);
  if (facial) facial->PlayRandomLaugh();
  SpawnBloodFx();
  if (auto* sounds = engine()->FindObjectOfType<SoundManager>()) sounds->PlayRandomStab();
  if (playerChar->hm) playerChar->hm->ApplyDamage(kOutrightDamage);
}

void YandereController::BackOffWithLaugh(float cooldown) {
  StopAgent(true);
  aI->stateBeforeDialogue = AIState::FindingSpot;
  SetState(AIState::Dialogue);
  timeBeforeNextAttack = cooldown;
  if (facial) facial->PlayFullLaugh(true);
}

// Does nothing while the player is still marked as attacked, so that flag has to be cleared first.
// With violent time left she backs off for 5 seconds; otherwise she returns to Attacking, unless a
// temper switch is under way.
void YandereController::StopStabbing() {
  if (playerChar->attacked) return;
  isAttacking = false;
  if (mood->timeSinceTurnedYangire > 0.0f)
    BackOffWithLaugh(5.0f);
  else if (State() != AIState::SwitchKuruneState)
    SetState(AIState::Attacking);
}

// Follows the same start, watch and poll pattern as AttackingPlayer, but the polling path ends in
// the laughing retreat whatever her violent time.
void YandereController::FakeAttackingPlayer() {
  if (playerAgent && playerAgent->isOnOffMeshLink()) return;
  if (!isAttacking) {
    isAttacking = true;
    StopAgent(true);
    aI->chosenStalkPoint = nullptr;
    StartCoroutine("fakeStabbing", fakeStabbing());
    stopStabbing_ = StartCoroutine("stopStabbing", stopStabbing());
    return;
  }
  StopCoroutine(stopStabbing_);
  if (playerChar->attacked) return;
  isAttacking = false;
  BackOffWithLaugh(5.0f);
}

void YandereController::SpawnBloodFx() {
  const engine::GameObject* fx = settings.bloodFx.get();
  if (!fx || !settings.bloodFxCopy.valid()) {
    WarnOnce(gameObject()->name() + ": YandereController has no bloodFx to spill");
    return;
  }
  // Created in the world and not under the knife, so the burst stays where the hit fell.
  engine::GameObject* copy =
      engine()->Instantiate(settings.bloodFxCopy, fx->transform()->position(), engine::Quat::identity);
  copy->SetActive(true);
  // A burst is gone once it has played; a long fight must not pile them up.
  if (const auto* burst = copy->GetComponent<engine::ParticleSystem>())
    engine()->Destroy(copy, burst->duration + burst->startLifetime);
}

// --- kills -----------------------------------------------------------------------------

void YandereController::BreakNeck(float stoppingDistance) {
  // The flag and the stopping distance are set and she is halted before the player's side begins
  // to react. Callers pass 1.25 for a strike and 2 for a charge.
  attack.breakNeck = true;
  if (playerAgent) playerAgent->stoppingDistance = stoppingDistance;
  StopAgent(true);
  playerChar->GetsNeckBroken();
}

// Sets the kill up and sends her to the frontSpot; KillFromFrontState carries on from there. The
// argument is ignored, and the kind is always StabNeck.
void YandereController::KillPlayerFromFront(KillType) {
  if (playerChar->hasKeyInHand) playerChar->DropKey(playerChar->currentKeyIdInHand);
  if (playerAgent) {
    playerAgent->updateRotation = true;
    // A distance left over from a surprise or a neck break would let her stop short of the spot.
    playerAgent->stoppingDistance = 0.0f;
  }
  currentKillType = KillType::StabNeck;
  if (CameraMotionControllerRole* camera = PlayerCamera()) camera->RotatePlayerToFaceEnemy(true);
  RotateTowardsObject(PlayerPosition());
  SetState(AIState::KillFromFront);
  if (playerChar->frontSpot) PatrolToDestination(playerChar->frontSpot->transform()->position());
}

void YandereController::KidnapSenpai() { SetState(AIState::KidnapSenpai); }

bool YandereController::KidnapSenpaiState() {
  StopAgent(true);
  RotateTowardsObject(PlayerPosition());
  // Her controller stops being active here, so this is the last thing the state does for her.
  isActive = false;
  return true;
}

// --- sequences --------------------------------------------------------------------------

engine::Routine YandereController::stabbing() {
  // A local copy, so that the whole sequence stays with the same player across its waits.
  engine::Ref<PlayerController> player = playerChar;
  player->BeingAttacked();
  co_await engine::WaitForSeconds(0.2f);
  for (;;) {
    // Covers a player who broke free or died. StopStabbing is not called here; with the flag
    // cleared, the watcher or the next AttackingPlayer call does it.
    if (!player->attacked || player->checkHealth() <= 0.0f) {
      player->SpawnBigBlood();
      player->attacked = false;
      co_return;
    }
    SetTrigger("Stab");
    co_await engine::WaitForSeconds(0.4f);
    AttackPlayer(false);
    // She goes on stabbing while violent time remains. Starting from 25 seconds the hits leave
    // about 15, 5 and -5, so the third stab is the last.
    if (mood->timeSinceTurnedYangire > 0.0f) continue;
    co_await engine::WaitForSeconds(0.1f);
    break;
  }
  if (VELK_GameManager::instance) VELK_GameManager::instance->StopQuickTimeEvents();
  // Must come before StopStabbing, which returns at once while the flag is set.
  player->attacked = false;
  StopStabbing();
  player->SpawnBigBlood();
  player->attacked = false;
}

engine::Routine YandereController::stopStabbing() {
  while (playerChar->attacked) co_await engine::WaitForSeconds(0.1f);
  // Runs up to 0.1 seconds after the flag clears, because the loop above looks only that often.
  StopStabbing();
}

engine::Routine YandereController::fakeStabbing() {
  engine::Ref<PlayerController> player = playerChar;
  player->BeingFakeAttacked();
  co_await engine::WaitForSeconds(0.2f);
  SetTrigger("FakeStab");
  co_await engine::WaitForSeconds(1.0f);
  // No damage is dealt; clearing the flag, about 1.2 seconds after the start, is what lets the
  // polling or the watcher end the feint.
  player->attacked = false;
}
