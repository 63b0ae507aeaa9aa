// Her sneak up behind the player and what it ends in: a push (from behind,
// down the stairs, or the key theft), the jump onto the player's back, the
// ride, the choke and the kidnap attempt, the drag into a room and the
// lock-in. The player's side of each is the body's (PlayerController).
#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/VELK_GameManager.h"
#include "interaction/DynamicObject.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/DifficultyChosen.h"
#include "yandere/ai/LightSwitchUse.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereMoodController.h"
#include "yandere/ai/YanderePlayerView.h"
#include "yandere/ai/YandereRoles.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"
#include "yandere/markup/CustomTag.h"

using engine::Vector3;

namespace {
// The player's speed must be above this, not equal to it, for ScarePlayerState to count a step as
// running.
constexpr float kRunningSpeed = 6.0f;
// Compared with attack.runningTimeAtBack, which adds up every running step of the sneak. Walking
// in between doesn't lower the total, so several short sprints can reach the limit together.
constexpr float kRunningAtBackLimit = 10.0f;
constexpr float kSliceRunnerRange = 4.0f;
constexpr float kNearRange = 2.0f;
constexpr float kCrazyRange = 3.0f;
constexpr float kAmbushDoorRange = 8.0f;
constexpr float kJumpRange = 2.0f;
constexpr float kAtBackRange = 0.5f;
constexpr float kAtBackAngle = 120.0f;
constexpr float kPushWait = 0.35f;
constexpr float kDragDoorRange = 6.0f;
constexpr float kWaitOutsideRange = 4.0f;
constexpr float kTauntDelay = 1.2f;
// Besides being a wait, this exact value marks the first arrived step in LockRoomAndCountState, so
// HeadForLockSpot must assign it unchanged.
constexpr float kLockDelay = 2.0f;
// The line numbers belong to two separate sets: some go to PlayIntroVoice and some to
// PlayVoiceNumber. The 15 here is an intro voice, while the 15 of the choke below is a numbered
// voice, so equal numbers don't mean the same line.
constexpr int kDragYandereLine = 15, kDragYangireLine = 16;
constexpr int kChokeLine = 15, kKidnapLine = 20;
constexpr int kTheftIntroLine = 17, kTheftLine = 8;
constexpr int kTauntLine = 13;
// Zero-based, so a room needs at least three waiting points before this one exists.
constexpr int kWaitingSpot = 2;
constexpr const char* kTheftHint = "你的钥匙被偷了！";
// Used both as the trigger that starts the push and as the animation state name
// PushPlayerDownState waits on, so the two must keep the same name.
constexpr const char* kPushState = "Push";
}  // namespace

// --- entry points -----------------------------------------------------------------------

void YandereController::ScarePlayer() {
  if (playerAgent) playerAgent->stoppingDistance = 0.0f;
  playerKnows = false;
  SneakBehindPlayer();
}

// Chooses the kind of fall before StartFallDown begins it. Stairs win over theft: even with
// forcedStealKey set, a player who can drop from stairs gets StairDrop. StealKey is only an
// intention here, as PushPlayerDownState carries it out if a key was really dropped.
void YandereController::PushPlayerDown(bool forcedStealKey) {
  if (playerAgent) playerAgent->stoppingDistance = 0.0f;
  attack.waitingToPushPlayer = kPushWait;
  // PushPlayerDownState reads a false isInteracting as its first step. If this stayed true, the
  // camera shake and the push trigger would be skipped.
  isInteracting = false;
  StopAgent(true);
  SetState(AIState::PushPlayerDown);
  mood->numberOfTimePushedDown += 1;
  if (mood->CanStealKey(forcedStealKey) && !playerChar->canDropFromStairs)
    slowDownType = SlowDownType::StealKey;
  else if (playerChar->canDropFromStairs)
    slowDownType = SlowDownType::StairDrop;
  else
    slowDownType = SlowDownType::Normal;
  playerChar->StartFallDown(0);
}

// Only starts the run to the back spot. beingRide is still false at this point, and
// RideOnTheBackState attaches her once the path is completed.
void YandereController::JumpAndGrab() {
  SetState(AIState::RideOnTheBack);
  if (playerChar->backSpot) RunToDestination(playerChar->backSpot->transform()->position());
}

// Turns the agent and the capsule off before placing her, so that neither works against a
// transform that is now set directly. beingRide is what moves RideOnTheBackState from the approach
// to the ride itself.
void YandereController::DisableControllerAndAttachToPlayerBack() {
  playerChar->beingRide = true;
  if (playerAgent) playerAgent->setEnabled(false);
  if (auto* capsule = GetComponent<engine::CapsuleCollider>()) capsule->setEnabled(false);
  if (playerChar->playerRidePos) transform()->setPosition(playerChar->playerRidePos->position());
  RotateTowardsObject(PlayerPosition());
  SetBool("Riding", true);
}

// Despite the name this is the release: it clears beingRide and gives her back the agent and the
// capsule. It leaves the "Riding" animation flag alone, so each caller clears that itself, and it
// must run before she is sent anywhere by the agent again.
void YandereController::EnableControllerAndAttachToPlayerBack() {
  playerChar->beingRide = false;
  if (playerAgent) playerAgent->setEnabled(true);
  if (auto* capsule = GetComponent<engine::CapsuleCollider>()) capsule->setEnabled(true);
}

void YandereController::GetOffBack() { SetState(AIState::GetOffFromBack); }

// Hands over from the ride to the choke. isChoking is raised before the state changes, so
// ChokePlayerState idles until the chokingPlayer routine lowers it. The caller must have set
// attack.draggingRoom, because that state needs it for the door and the drag.
void YandereController::ChokePlayer() {
  mood->SetRidingCooldown();
  EnableControllerAndAttachToPlayerBack();
  SetBool("Riding", false);
  attack.isChoking = true;
  SetState(AIState::ChokePlayer);
  StartCoroutine("chokingPlayer", chokingPlayer(false));
}

// Runs the same routine as ChokePlayer in its kidnap form. No dragging room is needed, since
// AtemptAtKidnapState only waits for the routine to end and for the player to become kidnappable.
void YandereController::AtemptKidnapPlayer() {
  mood->SetAtemptKidnapCooldown();
  EnableControllerAndAttachToPlayerBack();
  SetBool("Riding", false);
  attack.isChoking = true;
  SetState(AIState::AtemptAtKidnap);
  StartCoroutine("atemptKidnapPlayer", chokingPlayer(true));
}

// Called from inside the choke routine. The delay and the destination are set before isChoking
// drops, because from then on ChokePlayerState runs and reads both.
void YandereController::MoveToTauntPosition() {
  delayBetweenDialogue = kTauntDelay;
  if (playerChar->backSpot) PatrolToDestination(playerChar->backSpot->transform()->position());
  attack.isChoking = false;
}

void YandereController::PositionForDragPlayer() {
  // Gravity stays off through the whole drag; DragPlayerToRoomState turns it on again at arrival.
  if (playerChar->playerRigidbody) playerChar->playerRigidbody->setUseGravity(false);
  SetBool("LookingDown", false);
  SetState(AIState::PositionForDrag);
  if (playerChar->frontSpot) RunToDestination(playerChar->frontSpot->transform()->position());
}

// Expects PositionForDragState to have brought her to the player's front spot. What is set here
// for the drag, namely isDragged, "Dragging" and the agent's rotation, is undone by
// DragPlayerToRoomState when the path is completed.
void YandereController::DragPlayerToTheRoom(AIRoom& room) {
  RotateTowardsObject(PlayerPosition());
  SetState(AIState::DragPlayerToRoom);
  playerChar->isDragged = true;
  if (settings.dragPoint)
    playerChar->transform()->SetPositionAndRotation(settings.dragPoint->position(), settings.dragPoint->rotation());
  SetBool("Dragging", true);
  if (playerChar->playerAnimModel) playerChar->playerAnimModel->SetTrigger("Dragged");
  if (playerAgent) {
    // DragPlayerToRoomState turns her by hand to face away from the target, and the agent's own
    // steering would fight that.
    playerAgent->updateRotation = false;
    playerAgent->speed = settings.patrolSpeed;
    playerAgent->setIsStopped(false);
    if (room.pointToDrag) playerAgent->SetDestination(room.pointToDrag->position());
  }
  if (facial) {
    if (TemperIs(KuruneState::Yandere))
      facial->PlayIntroVoice(kDragYandereLine);
    else
      facial->PlayVoiceNumber(kDragYangireLine);
  }
}

namespace {

// Yields a position only if the room, its light switch and the first interaction point all exist.
// An empty result tells HeadForLockSpot to use the other spot.
std::optional<Vector3> LightSwitchSpot(const AIRoom* room) {
  const AIInteractibleObject* lights = room ? room->lightSwitch.get() : nullptr;
  if (!lights || lights->pointsOfInteraction.empty() || !lights->pointsOfInteraction.front()) return std::nullopt;
  return lights->pointsOfInteraction.front()->transform()->position();
}

std::optional<Vector3> ThirdWaitingSpot(const AIRoom* room) {
  // The size is tested before the index is used, so a room with two points gives no spot instead
  // of reading past the end.
  if (!room || room->pointsForWaitingPlayer.size() <= kWaitingSpot || !room->pointsForWaitingPlayer[kWaitingSpot])
    return std::nullopt;
  return room->pointsForWaitingPlayer[kWaitingSpot]->position();
}

}  // namespace

// A drag room short of one of its two lock spots is still locked properly: she goes to
// the other spot rather than doing the lock from wherever the drag ended.
void YandereController::HeadForLockSpot(std::optional<Vector3> wanted, std::optional<Vector3> other,
                                        const std::string& missing) {
  // The taunt over the choked player leaves "LookingDown" set when the drag is skipped, so it is
  // cleared before she moves off.
  if (anim && anim->GetBool("LookingDown")) SetBool("LookingDown", false);
  delayBetweenDialogue = kLockDelay;
  SetState(AIState::LockRoomAndCount);
  if (!wanted) WarnOnce(gameObject()->name() + ": the drag room has no " + missing + "; she uses its other lock spot");
  // With neither spot present no new run is started, and LockRoomAndCountState goes by whatever
  // path she had last.
  if (std::optional<Vector3> spot = wanted ? wanted : other) RunToDestination(*spot);
}

void YandereController::GoLockRoomAndCount() {
  const AIRoom* room = attack.draggingRoom.get();
  HeadForLockSpot(LightSwitchSpot(room), ThirdWaitingSpot(room), "light switch spot");
}

// Enters the same state as GoLockRoomAndCount and differs only in which spot is preferred. Whether
// she then waits outside or counts is decided by her temper in LockRoomAndCountState.
void YandereController::GoOutSideRoomAndWait() {
  const AIRoom* room = attack.draggingRoom.get();
  HeadForLockSpot(ThirdWaitingSpot(room), LightSwitchSpot(room), "third waiting point");
}

// --- where the player stands ----------------------------------------------------------

AIRoom* YandereController::PlayerRoomOrOutside() const {
  // The room the player is in takes precedence. Otherwise the floor tile can name the room it lies
  // outside of, so a player standing by a classroom still yields that classroom. Null means
  // neither applies.
  if (AIRoom* room = YanderePlayerView::Room(*playerChar)) return room;
  const CustomTag* tile = YanderePlayerView::FloorTag(*playerChar);
  return tile ? tile->outSideOfRoom.get() : nullptr;
}

// Asked before the jump and again during the ride, since the door and the player's surroundings
// can change in between. A door without a dynamic object counts as unlocked.
bool YandereController::CanDragInto(const AIRoom* room) const {
  if (!room || room->door.empty() || !room->door.front() || !room->pointToDrag) return false;
  const DynamicObject* mainDoor = room->door.front()->dynamicObj.get();
  if (mainDoor && mainDoor->isLocked) return false;
  return !playerChar->IsCornered() && !playerChar->hasBackCollided() && !playerChar->isInLocker;
}

bool YandereController::PlayerNearDragRoomDoor() const {
  const AIRoom* room = attack.draggingRoom.get();
  const CustomTag* tile = YanderePlayerView::FloorTag(*playerChar);
  const bool outsideTile = tile && tile->outSideOfRoom;
  // No room or no door means there is no distance to measure, and the answer is then "near".
  // ChokePlayerState therefore gets past its distance check with a null room and has to test for
  // that separately.
  if (!room || room->door.empty() || !room->door.front()) return true;
  const float distance = engine::Vec3::Distance(room->door.front()->transform()->position(), PlayerPosition());
  // A tile marked as outside a room counts as near at any distance. At 9 units the answer is false
  // on a plain tile but true on such a tile; at 5 units it is true on both.
  return distance <= kDragDoorRange || outsideTile;
}

// --- the sneak ----------------------------------------------------------------------------

bool YandereController::ScarePlayerState(float step) {
  // 1. Locker, enraged, asleep.
  CheckIfPlayerInLocker();
  // Rage and a kidnappable player are settled before anything else, so no ambush, jump or push can
  // start over them.
  if (mood->IsEnraged()) {
    EnrageYandere();
    return false;
  }
  if (playerChar->canBeKidnapped) {
    SetState(AIState::KidnapSenpai);
    return false;
  }
  // 2. A runner is counted.
  if (playerChar->speed > kRunningSpeed) attack.runningTimeAtBack += step;
  // 3. Seen, or no clear line.
  if (aI->playerLookingAt() || !aI->PlayerCanDetectAI()) return ScareWhenSeen();
  // 4. The player's room: an ambush or the lights.
  if (AIRoom* room = YanderePlayerView::Room(*playerChar)) {
    const AIInteractibleObject* mainDoor = room->door.empty() ? nullptr : room->door.front().get();
    const float toDoor =
        mainDoor ? engine::Vec3::Distance(mainDoor->transform()->position(), PlayerPosition()) : kAmbushDoorRange;
    // Only the Yangire temper ambushes, and only with the player less than 8 units from the main
    // door. The cooldown and the room are stored before WaitForAmbush takes over.
    if (TemperIs(KuruneState::Yangire) && CheckIfCanAmbush() && toDoor < kAmbushDoorRange) {
      mood->SetCooldownForAmbush();
      harass.harrassRoom = room;
      WaitForAmbush();
      return false;
    }
    if (room->lightSwitch && IsSwitchCanBeInteracted(*room)) {
      RunSwitchOffLights(*room->lightSwitch);
      return false;
    }
  }
  // 5. The jump onto the back.
  if (TryJumpOnBack()) return false;
  // 6. Out of patience.
  if (patrol.scareTimer <= 0.0f) {
    // The timer is not lowered for every temper here: step 7 drains it only for Yangire and only
    // while the player is out of a locker. The ride drains the same timer.
    DetectPlayerWithLaugh();
    return false;
  }
  // 7. The violent temper's clock and the runner's slice.
  if (!playerChar->isInLocker && TemperIs(KuruneState::Yangire)) {
    patrol.scareTimer -= step;
    // All three must hold: more than 10 of accumulated running, lethal mode, and the player within
    // 4 units. The total is cleared with the slice, so the next one has to be earned from zero.
    if (attack.runningTimeAtBack > kRunningAtBackLimit && !mood->nonLethal &&
        aI->DistanceReachedPlayerAndAI(kSliceRunnerRange)) {
      attack.runningTimeAtBack = 0.0f;
      SliceAtPlayer(false);
      return false;
    }
  }
  // 8. The player in a locker.
  if (playerChar->isInLocker) {
    // Neither branch returns, so the at-the-back test below still runs on this step.
    if (TemperIs(KuruneState::Yangire))
      DetectPlayerWithLaugh();
    else if (aI->DistanceReachedPlayerAndAI(kCrazyRange) && anim && !anim->GetBool(Param::CrazyLook))
      SetBool(Param::CrazyLook, true);
  }
  // 9. At the back, or 10. not yet.
  const bool atBack = playerChar->backSpot &&
                      DistanceTo(playerChar->backSpot->transform()->position()) < kAtBackRange &&
                      aI->GetAngleBetweenAIandPlayer() > kAtBackAngle;
  // Being at the back takes both closeness and angle. At 0.4 units and 130 degrees she is there;
  // at 0.4 units and 100 degrees she is still on her way.
  return atBack ? ScareAtTheBack() : ScareNotYetAtBack();
}

// Reached when the player looks at her or when she has no clear line to them. Outside a locker a
// push is tried first, then a close encounter within 2 units; failing both, she drops the sneak
// and goes back to finding a spot.
bool YandereController::ScareWhenSeen() {
  if (playerChar->isInLocker) {
    if (TemperIs(KuruneState::Yangire))
      DetectPlayer();
    else if (aI->DistanceReachedPlayerAndAI(kCrazyRange))
      DetectPlayerWithCrazy(false);
  } else {
    if (mood->CanPushFromBehind()) {
      PushPlayerDown(false);
      return false;
    }
    if (aI->DistanceReachedPlayerAndAI(kNearRange)) {
      if (TemperIs(KuruneState::Yandere))
        DetectPlayerWithCrazy(true);
      else if (facial)
        facial->FoundYou(false);
      return false;
    }
  }
  // Only a real look sets playerKnows. If merely the line was lost, she breaks off without the
  // player counting as warned.
  if (aI->playerLookingAt()) {
    SetAgentStopped(false);
    playerKnows = true;
    SetBool(Param::CrazyLook, false);
    if (facial) facial->FoundYou(false);
  } else {
    SetBool(Param::CrazyLook, false);
  }
  if (playerAgent) playerAgent->speed = settings.patrolSpeed;
  SetState(AIState::FindingSpot);
  return true;
}

bool YandereController::TryJumpOnBack() {
  // CanExitAtemptKidnap overrides both the riding cooldown and the player's sleepiness. Without
  // it, the cooldown must have run out and the player must not be sleepy.
  const bool allowed = (mood->ridingCoolDown <= 0.0f && !playerChar->isFeelingSleepy) || mood->CanExitAtemptKidnap();
  if (!allowed || !playerChar->backSpot) return false;
  if (DistanceTo(playerChar->backSpot->transform()->position()) >= kJumpRange || playerChar->hasBackCollided() ||
      playerChar->state == Posture::Crouching || isAttacking)
    return false;
  // Yandere, or a permitted kidnap attempt, needs no room. Other tempers jump only as a lead-in to
  // a drag, so they must pass the difficulty, hide-and-seek and room tests that follow.
  if (TemperIs(KuruneState::Yandere) || mood->CanExitAtemptKidnap()) {
    JumpAndGrab();
    return true;
  }
  // The drag is never tried on Easy.
  if (mood->Difficulty() == DifficultyChosen::Easy || !mood->CanDoHideAndSeek()) return false;
  const AIRoom* room = PlayerRoomOrOutside();
  const bool roomFits = room && (room->roomType == RoomType::ClassRoom || room->roomType == RoomType::StaffRoom);
  if (!roomFits || !CanDragInto(room) || playerChar->state == Posture::Crouching) return false;
  JumpAndGrab();
  return true;
}

// The stairs flag adds the scream and marks the fall, but the slowdown type still comes from
// canDropFromStairs inside PushPlayerDown. It returns false on every path so that callers can
// return it directly.
bool YandereController::PushFromBehind(bool stairs) {
  if (stairs) {
    playerChar->PlayRandomScream();
    playerChar->pushedDownFromStairs = true;
  }
  PushPlayerDown(false);
  return false;
}

bool YandereController::ScareAtTheBack() {
  if (!playerChar->isInLocker) {
    RotateTowardsObject(PlayerPosition());
    StopAgent(true);
    // This runs on every step she stands behind the player, so a sound needs two lucky draws: the
    // first picks the laugh or the surprise branch, and the second must come up 0 or 1 out of a
    // range reaching to 200.
    if (engine::Random::Range(0, 3) == 0) {
      if (TemperIs(KuruneState::Yangire) && engine::Random::Range(0, 200) <= 1 && facial) facial->PlayRandomLaugh();
    } else if (TemperIs(KuruneState::Yandere) && engine::Random::Range(0, 200) <= 1 && facial) {
      facial->PlayRandomSurprise();
    }
    if (mood->CanPushFromBehindWithOutLooking()) return PushFromBehind(false);
    if (mood->CanPushDownStairsFromBehind()) return PushFromBehind(true);
    // An unnoticed player ends the step here and she keeps standing behind them. The pushes and
    // the detection below are therefore reached only when the player looks at her or is in a
    // locker.
    if (!aI->playerLookingAt()) return true;
    if (mood->CanPushFromBehind()) return PushFromBehind(false);
    if (mood->CanPushDownStairsFromBehind()) return PushFromBehind(true);
  }
  // 9.4's detection.
  if (!playerChar->isInLocker || !TemperIs(KuruneState::Yandere))
    DetectPlayer();
  else if (aI->DistanceReachedPlayerAndAI(kCrazyRange))
    DetectPlayerWithCrazy(false);
  return false;
}

bool YandereController::ScareNotYetAtBack() {
  if (aI->CheckIfSpookPointIsValid()) {
    if (playerAgent && playerChar->backSpot) {
      playerAgent->speed =
          TemperIs(KuruneState::Yandere) || isWeakened ? settings.chaseSpeed : settings.runSpeed;
      playerAgent->setIsStopped(false);
      // Set anew on each step because the back spot moves with the player; a destination given
      // once would lead to where they used to be.
      playerAgent->SetDestination(playerChar->backSpot->transform()->position());
    }
    if (mood->CanPushDownStairsFromBehind()) return PushFromBehind(true);
    return true;
  }
  // With no valid spook point she halts rather than walking into view. A push is still possible
  // from here, but detection also needs the player to be looking.
  StopAgent(true);
  engine::Log::Info("looked at");
  if (mood->CanPushFromBehind()) return PushFromBehind(false);
  if (mood->CanPushDownStairsFromBehind()) return PushFromBehind(true);
  if (aI->playerLookingAt()) {
    if (!playerChar->isInLocker || !TemperIs(KuruneState::Yandere))
      DetectPlayer();
    else if (aI->DistanceReachedPlayerAndAI(kCrazyRange))
      DetectPlayerWithCrazy(false);
  }
  return false;
}

// --- the push -----------------------------------------------------------------------------

bool YandereController::PushPlayerDownState(float step) {
  RotateTowardsObject(PlayerPosition());
  // The first step only starts things: shake, trigger and timer. Later steps take the waiting
  // branch until the animation is over.
  if (!isInteracting) {
    ShakePlayerCamera();
    isInteracting = true;
    StopAgent(true);
    SetTrigger(kPushState);
    // The door cooldown is borrowed as a minimum wait, because the animation may not have entered
    // the push state by the next step. Without it that step could take the push for finished. In
    // steps of 0.1 it goes 0.25, 0.15, 0.05, -0.05, so it holds for four steps.
    patrol.doorOpenCoolDown = kPushWait;
    return true;
  }
  if (topStateInfo.IsName(kPushState) || patrol.doorOpenCoolDown > 0.0f) {
    patrol.doorOpenCoolDown -= step;
    return true;
  }
  isInteracting = false;
  aI->stateBeforeDialogue = AIState::FindingSpot;
  SetState(AIState::Dialogue);
  timeBeforeNextAttack = 5.0f;
  // The borrowed timer usually ends a little below zero, so it is put back to a clean zero.
  patrol.doorOpenCoolDown = 0.0f;
  // The theft takes the key this fall dropped; with none dropped it is a plain push.
  if (slowDownType == SlowDownType::StealKey && playerChar->lastDroppedKey) {
    if (VELK_GameManager::instance) VELK_GameManager::instance->ShowHint(kTheftHint);
    if (facial) facial->PlayRandomLaughForce();
    // The key is kept in stolenKey before lastDroppedKey is cleared. Clearing it stops a later
    // push from taking the same key again.
    stolenKey = playerChar->lastDroppedKey;
    playerChar->lastDroppedKey = nullptr;
    stolenKey->SetActive(false);
    if (settings.keyObj) settings.keyObj->SetActive(true);
    SetTrigger("YourKey");
    if (facial) {
      if (engine::Random::Range(0, 2) == 0)
        facial->PlayIntroVoice(kTheftIntroLine);
      else
        facial->PlayVoiceNumber(kTheftLine);
    }
    if (playerChar->threatenPoint) PatrolToDestination(playerChar->threatenPoint->transform()->position());
    // Replaces the Dialogue state set above, which is where a plain push ends.
    SetState(AIState::YourKey);
    return false;
  }
  if (facial) facial->PlayFullLaugh(true);
  return false;
}

// --- riding --------------------------------------------------------------------------------

bool YandereController::RideOnTheBackState(float step) {
  // Two phases share this state: while beingRide is false she is still running to the back spot,
  // and attaching her on arrival starts the ride.
  if (!playerChar->beingRide) {
    if (PathCompleted()) DisableControllerAndAttachToPlayerBack();
    return true;
  }
  RotateTowardsObject(PlayerPosition());
  if (facial && !facial->IsPlaying() && facial->CheckIfCanSayVoice()) {
    facial->PlayVoiceNumber(engine::Random::Range(12, 15));
    facial->SetDelayTimeBetweenVoice(engine::Random::Range(8.0f, 16.0f));
  }
  // Once the timer is spent only getting off is considered, never a choke. If the player is
  // cornered or there is no room behind them, she stays on and asks again on the next step.
  if (patrol.scareTimer <= 0.0f) {
    if (!playerChar->IsCornered() && CheckBackInPath() && !playerChar->hasBackCollided() && !playerChar->isInLocker) {
      SetState(AIState::GetOffFromBack);
      return false;
    }
    return true;
  }
  // The ride doesn't run down while the player is in a locker.
  if (!playerChar->isInLocker) patrol.scareTimer -= step;
  if (lerpingToPos < 1.0f || !(mood->CanDoHideAndSeek() || mood->CanExitAtemptKidnap())) return true;
  AIRoom* room = PlayerRoomOrOutside();
  // Stricter than the jump, which accepts a staff room: the drag itself doesn't. If the room fails
  // here she simply rides on.
  if (room && CanDragInto(room) && room->roomType != RoomType::StaffRoom) {
    // Must be set before ChokePlayer, whose state and routine both read the dragging room.
    attack.draggingRoom = room;
    mood->SetHideAndSeekCooldown();
    ChokePlayer();
    return false;
  }
  // The kidnap attempt is for a player who is in no room and on no tile next to one.
  if (!room && mood->CanExitAtemptKidnap()) {
    AtemptKidnapPlayer();
    return false;
  }
  return true;
}

bool YandereController::GetOffFromBackState(float step) {
  if (!playerChar->beingRide) return true;
  // Falls by 5 per unit of time, so from 1 it takes 0.2 to reach zero, or about ten steps of 0.02.
  // The clamp keeps the blend from overshooting the back spot.
  lerpingToPos = std::max(0.0f, lerpingToPos - 5.0f * step);
  if (playerChar->backSpot && playerChar->playerRidePos)
    transform()->setPosition(engine::Vec3::Lerp(playerChar->backSpot->transform()->position(),
                                                playerChar->playerRidePos->position(), lerpingToPos));
  RotateTowardsObject(PlayerPosition());
  if (lerpingToPos > 0.0f) return true;
  // The agent has to be on again before ScarePlayer starts a new sneak, and the cooldown keeps
  // that sneak from turning straight into another ride.
  mood->SetRidingCooldown();
  EnableControllerAndAttachToPlayerBack();
  SetBool("Riding", false);
  ScarePlayer();
  return false;
}

// --- the choke and the drag -------------------------------------------------------------

bool YandereController::ChokePlayerState(float step) {
  // Held by the chokingPlayer routine. After a lost struggle this state carries on with the taunt
  // and the drag; after an escape the routine has already switched to another state.
  if (attack.isChoking) return true;
  // A player choked too far from the door is not dragged. The door is opened, the player is laid
  // down, and she goes straight to the locking.
  if (!PlayerNearDragRoomDoor()) {
    if (AIRoom* room = attack.draggingRoom.get()) {
      DynamicObject* mainDoor = room->door.empty() || !room->door.front() ? nullptr : room->door.front()->dynamicObj.get();
      if (mainDoor && !mainDoor->isOpened) mainDoor->UseObject(false);
    }
    if (playerChar->eyeBlinkAnim) playerChar->eyeBlinkAnim->SetTrigger("ForceOpen");
    if (playerChar->playerAnimModel) playerChar->playerAnimModel->SetTrigger("ChangeLayDown");
    return LeaveTheDragRoom();
  }
  if (!PathCompleted()) return true;
  SetBool("LookingDown", true);
  StopAgent(true);
  RotateTowardsObject(PlayerPosition());
  // The taunt plays once, on the step that takes the delay to zero or below. From 1.2 in steps of
  // 0.5 it goes 0.7, 0.2, -0.3, and the line starts on the third. The drag then waits until the
  // voice has finished.
  if (delayBetweenDialogue > 0.0f) {
    delayBetweenDialogue -= step;
    if (delayBetweenDialogue <= 0.0f && facial) facial->PlayIntroVoice(kTauntLine);
    return true;
  }
  if (facial && facial->IsPlaying()) return true;
  AIRoom* room = attack.draggingRoom.get();
  if (!room) {
    WarnOnce(gameObject()->name() + ": she choked the player without a room to drag them to");
    return LeaveTheDragRoom();
  }
  DynamicObject* mainDoor = room->door.empty() || !room->door.front() ? nullptr : room->door.front()->dynamicObj.get();
  // UseObject is the same call that closes the door in LockRoomAndCountState, hence the test of
  // isOpened before each use.
  if (mainDoor && !mainDoor->isOpened) mainDoor->UseObject(false);
  if (!PlayerNearDragRoomDoor()) {
    if (playerChar->playerAnimModel) playerChar->playerAnimModel->SetTrigger("ChangeLayDown");
    return LeaveTheDragRoom();
  }
  if (room->pointToDrag) {
    PositionForDragPlayer();
  } else {
    if (playerChar->playerAnimModel) playerChar->playerAnimModel->SetTrigger("ChangeLayDown");
    GoLockRoomAndCount();
  }
  return false;
}

// Both ways lead to LockRoomAndCount; the temper only decides which spot she runs to.
bool YandereController::LeaveTheDragRoom() {
  if (TemperIs(KuruneState::Yandere))
    GoOutSideRoomAndWait();
  else
    GoLockRoomAndCount();
  return false;
}

bool YandereController::PositionForDragState() {
  if (!PathCompleted()) return true;
  if (attack.draggingRoom) DragPlayerToTheRoom(*attack.draggingRoom);
  return false;
}

bool YandereController::DragPlayerToRoomState() {
  if (playerAgent) playerAgent->updateRotation = false;
  const AIRoom* room = attack.draggingRoom.get();
  // She faces away from the target while moving towards it, so she walks backwards and pulls the
  // player after her.
  if (room && room->pointToDrag) RotateAwayObject(room->pointToDrag->position());
  if (!PathCompleted()) return true;
  // Undoes what PositionForDragPlayer and DragPlayerToTheRoom set. It has to happen before the
  // lock run, which needs normal steering again.
  if (playerChar->playerRigidbody) playerChar->playerRigidbody->setUseGravity(true);
  playerChar->isDragged = false;
  if (playerAgent) {
    playerAgent->updateRotation = true;
    playerAgent->setIsStopped(false);
  }
  if (playerChar->playerAnimModel) playerChar->playerAnimModel->SetTrigger("Dragged");
  SetBool("Dragging", false);
  return LeaveTheDragRoom();
}

bool YandereController::LockRoomAndCountState(float step) {
  AIRoom* room = attack.draggingRoom.get();
  if (!room || !PathCompleted()) return true;
  // The door and the light are dealt with on the first arrived step only.
  if (delayBetweenDialogue == kLockDelay) {
    if (CameraMotionControllerRole* camera = PlayerCamera()) camera->PlayerGetUp();
    DynamicObject* mainDoor = room->door.empty() || !room->door.front() ? nullptr : room->door.front()->dynamicObj.get();
    if (mainDoor && mainDoor->isOpened) mainDoor->UseObject(false);
    // A switch whose state can't be told counts as off and is left alone, so she never turns a
    // light on by mistake.
    if (room->lightSwitch && SwitchIsOn(*room->lightSwitch).value_or(false)) FlipSwitch(*room->lightSwitch);
  }
  // The first subtraction also moves the delay off kLockDelay, which is what keeps the block above
  // from running again.
  if (delayBetweenDialogue > 0.0f) {
    delayBetweenDialogue -= step;
    return true;
  }
  if (DoorKeyManagerRole* keys = engine()->FindObjectOfType<DoorKeyManagerRole>())
    keys->SpawnRandomDoorLockKeyInRoomAndLockDoor(*room);
  else
    WarnOnce(gameObject()->name() + ": no door-and-key manager to lock the player in");
  if (TemperIs(KuruneState::Yandere)) {
    playerChar->isTrapped = false;
    SetState(AIState::WaitOutSide);
  } else {
    SetState(AIState::CountingTen);
  }
  return false;
}

bool YandereController::WaitOutSideState(float step) {
  // Cleared on every step of the wait, so no detection time builds up while she stands outside.
  lastTimeDetected = 0.0f;
  StopAgent(true);
  RotateTowardsObject(PlayerPosition());
  // Her alert on the limit unlocks the room she locked the player in.
  if (WaitedTooLong(step)) return false;
  if (aI->DistanceReachedPlayerAndAI(kWaitOutsideRange) && aI->PlayerCanDetectAI()) {
    if (aI->playerLookingAt()) {
      // The switch comes before the temper test, so the FoundYou branch is taken only if she is
      // still Yandere afterwards. Otherwise the nonLethal setting chooses between a fake attack
      // and a real one.
      QuickKuruneSwitchToYangire();
      if (TemperIs(KuruneState::Yandere))
        SetState(AIState::FoundYou);
      else if (mood->nonLethal)
        FakeAttackingPlayer();
      else
        SliceAtPlayer(true);
    } else {
      ScarePlayer();
    }
  }
  return false;
}

bool YandereController::AtemptAtKidnapState() {
  // Both conditions are needed: the routine lowers isChoking just before the kidnap call, so the
  // finished choke alone doesn't prove that the player can be taken yet.
  if (!attack.isChoking && playerChar->canBeKidnapped) {
    SetState(AIState::KidnapSenpai);
    return false;
  }
  return true;
}

// --- the choke sequence --------------------------------------------------------------------

engine::Routine YandereController::chokingPlayer(bool kidnap) {
  // The routine keeps its own reference because it runs across many waits. It serves both choke
  // and kidnap: a shared struggle, then either a lost ending that differs by the kidnap flag or a
  // common escape.
  engine::Ref<PlayerController> player = playerChar;
  if (facial) facial->PlayVoiceNumber(kidnap ? kKidnapLine : kChokeLine);
  playerKnows = enemyKnows = inChase = true;
  // Has to leave player->attacked set, since the checks below read a cleared flag as a won
  // struggle.
  player->BeingChoked();
  player->ToggleCharacterMotion(false);
  player->fellDown = true;
  if (player->eyeBlinkAnim) player->eyeBlinkAnim->SetTrigger("GettingChoked");
  SetTrigger("Choking");
  if (player->playerAnimModel) player->playerAnimModel->SetTrigger("ChokedFromBehind");
  co_await engine::WaitForSeconds(0.1f);
  co_await engine::WaitForSeconds(0.2f);
  // The struggle: six checks, 0.4 s apart; a win after the sixth comes too late.
  bool escaped = false;
  for (int check = 0; check < 6 && !escaped; ++check) {
    // Counting the 0.3 s of waits above, the checks fall at about 0.3, 0.7, 1.1, 1.5, 1.9 and 2.3
    // s. The first has no wait of its own.
    if (check > 0) co_await engine::WaitForSeconds(0.4f);
    escaped = !player->attacked;
  }
  if (!escaped) {
    co_await engine::WaitForSeconds(0.4f);
    if (VELK_GameManager::instance) VELK_GameManager::instance->StopQuickTimeEvents();
    player->attacked = false;
    if (playerAgent) playerAgent->stoppingDistance = 0.0f;
    SetTrigger("chokingEnd");
    if (player->playerAnimModel) player->playerAnimModel->SetTrigger("ChokedEnd");
    co_await engine::WaitForSeconds(2.0f);
    if (!kidnap) {
      const CustomTag* tile = YanderePlayerView::FloorTag(*player);
      // PlayerNearDragRoomDoor also says yes for an outside tile, so that case is excluded here:
      // she walks up to taunt only when the player is not on such a tile.
      if (PlayerNearDragRoomDoor() && !(tile && tile->outSideOfRoom)) MoveToTauntPosition();
      player->StartLowVisionChange();
    }
    co_await engine::WaitForSeconds(0.1f);
    if (player->playerAnimModel) player->playerAnimModel->SetTrigger("ChangeToNormalDrop");
    co_await engine::WaitForSeconds(0.1f);
    if (kidnap) {
      attack.isChoking = false;
      player->numberOfTimesKidnapped += 1;
      player->DropKeyAndGetKidnapped();
    } else {
      if (player->eyeBlinkAnim) {
        player->eyeBlinkAnim->SetTrigger("OpenEyes");
        player->eyeBlinkAnim->SetBool("DropDown", true);
      }
      attack.isChoking = false;
    }
    co_return;
  }
  // The escape.
  SetTrigger("chokingCancel");
  if (player->playerAnimModel) player->playerAnimModel->SetTrigger("ChokeCancel");
  if (player->eyeBlinkAnim) player->eyeBlinkAnim->SetTrigger("OpenEyes");
  co_await engine::WaitForSeconds(0.1f);
  if (player->eyeBlinkAnim) player->eyeBlinkAnim->SetTrigger("ForceOpen");
  co_await engine::NextFrame{};
  co_await engine::WaitForSeconds(0.5f);
  if (playerAgent) playerAgent->stoppingDistance = 0.0f;
  timeBeforeNextAttack = 5.0f;
  // The state is left before isChoking is lowered at the end. In the opposite order
  // ChokePlayerState or AtemptAtKidnapState could take the escape for a finished choke and go on.
  SetState(AIState::FoundYou);
  // Losing her victim feeds her anger, and the temper clocks move in opposite ways: the Yandere
  // time starts again from zero, while the Yangire time jumps ahead by 20.
  if (mood->canGetAngry) {
    mood->tempAnger = 20.0f;
    mood->angerLevel += 1;
    if (TemperIs(KuruneState::Yandere))
      mood->timeSinceTurnedYandere = 0.0f;
    else
      mood->timeSinceTurnedYangire += 20.0f;
  }
  // Gives back the movement taken at the start. Only the escape does so here; after a lost
  // struggle the routine ends with the player still down.
  player->ToggleCharacterMotion(true);
  player->fellDown = false;
  attack.draggingRoom = nullptr;
  attack.isChoking = false;
}
