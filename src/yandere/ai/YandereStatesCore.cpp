// Her reactions to being seen, the dialogue pause, temper changes (animated
// and quick), enrage and weakening, and the alert that doors and noises send.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Material.h"
#include "interaction/DynamicObject.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereMoodController.h"
#include "yandere/ai/YanderePlayerView.h"
#include "yandere/ai/YandereRoles.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"

using engine::Vector3;

// --- finding the player --------------------------------------------------------

bool YandereController::PlayerFoundDetection() {
  // All three tests must pass before anything changes; false tells the caller she found nobody and
  // may carry on.
  if (!isInNpcFOV() || !isInSeeDistance() || !aI->PlayerCanDetectAI()) return false;
  CheckIfPlayerInLocker();
  // The distance bands run from far to near. At 18 she only walks closer and keeps her state; at
  // 16 she takes FindingSpot; at 10 she scares a player who isn't looking, or takes FoundYou and
  // chases one who is.
  if (!aI->DistanceReachedPlayerAndAI(17.0f)) {
    if (playerAgent) playerAgent->SetDestination(PlayerPosition());
    return true;
  }
  const bool seen = aI->playerLookingAt();
  if (!aI->DistanceReachedPlayerAndAI(15.0f)) {
    if (seen && facial) facial->FoundYou(false);
    SetState(AIState::FindingSpot);
    return true;
  }
  if (!seen) {
    ScarePlayer();
    return true;
  }
  SetState(AIState::FoundYou);
  // At this range DetectPlayerWithCrazy replaces the FoundYou state just set with Dialogue. The
  // chase test below then fails, so the chase waits until DialogueState ends the pause.
  if (aI->DistanceReachedPlayerAndAI(2.0f) && TemperIs(KuruneState::Yandere))
    DetectPlayerWithCrazy(true);
  else if (facial)
    facial->FoundYou(false);
  if (!aI->DistanceReachedPlayerAndAI(4.0f)) ChaseThePlayer();
  return true;
}

// --- reactions to being seen ------------------------------------------------------

void YandereController::DetectPlayer() {
  playerKnows = true;
  SetBool(Param::CrazyLook, false);
  if (facial) facial->FoundYou(false);
  if (playerAgent) playerAgent->speed = settings.patrolSpeed;
  // Stored before the switch to Dialogue because DialogueState returns her to this state, and
  // starts the chase only when it is FoundYou.
  aI->stateBeforeDialogue = AIState::FoundYou;
  SetState(AIState::Dialogue);
}

// Hands over to the dialogue pause as DetectPlayer does, but leaves the CrazyLook flag as it was.
void YandereController::DetectPlayerWithLaugh() {
  playerKnows = true;
  if (facial) facial->PlayFullLaugh(false);
  if (playerAgent) playerAgent->speed = settings.patrolSpeed;
  aI->stateBeforeDialogue = AIState::FoundYou;
  SetState(AIState::Dialogue);
}

// With animStart false the CrazyLook flag keeps its old value; it is not cleared.
void YandereController::DetectPlayerWithCrazy(bool animStart) {
  StopAgent(true);
  RotateTowardsObject(PlayerPosition());
  if (animStart) SetBool(Param::CrazyLook, true);
  playerKnows = true;
  if (facial) facial->PlayFullCrazy();
  if (playerAgent) playerAgent->speed = settings.patrolSpeed;
  aI->stateBeforeDialogue = AIState::FoundYou;
  SetState(AIState::Dialogue);
}

// --- handlers ------------------------------------------------------------------------

void YandereController::DialogueState(float step) {
  // Without a facial component she counts as silent, so the pause still ends after the settling
  // delay.
  const bool speaking = facial && facial->IsPlaying();
  if (speaking) {
    countDownSafeFailTimer += step;
    // A line that never ends is cut, so she cannot stand here for ever.
    if (countDownSafeFailTimer > kDialogueFailSafe) {
      countDownSafeFailTimer = 0.0f;
      facial->StopLipSync();
    }
    return;
  }
  // Only silent steps add to this delay. If she speaks again before it runs out, the time already
  // counted is kept.
  delayBetweenDialogue += step;
  if (delayBetweenDialogue <= kDialogueSettle) return;
  delayBetweenDialogue = 0.0f;
  countDownSafeFailTimer = 0.0f;
  // An attack in progress keeps control of the agent, so the end of the pause must not release it.
  if (!isAttacking) SetAgentStopped(false);
  SetState(aI->stateBeforeDialogue);
  if (aI->stateBeforeDialogue == AIState::FoundYou) ChaseThePlayer();
}

// Runs the animated change begun by SwitchKuruneState, which has already switched the mood. The
// temper tested here is therefore the new one, and a line starts each time she falls silent until
// the timer runs out.
void YandereController::SwitchKuruneStateState(float step) {
  dontLookForced = true;
  transStateTimer -= step;
  if (facial && !facial->IsPlaying()) {
    const int line = engine::Random::Range(0, 2);
    if (TemperIs(KuruneState::Yandere))
      facial->PlaySorryNumber(line);
    else
      facial->PlayIWontAllowNumber(line);
  }
  if (transStateTimer > 0.0f) return;
  dontLookForced = false;
  SetTrigger(Param::SnapOut);
  aI->RefreshWayPointMemory();
  // Replaces the wait of 5 that SwitchKuruneState sets on the way to Yangire, so the longer one
  // holds only during the change.
  timeBeforeNextAttack = 1.0f;
  enemyKnows = false;
  inChase = false;
  SetState(AIState::Searching);
  transStateTimer = 5.0f;
}

void YandereController::LookingAroundCrazyState(float step) {
  delayLookingAround -= step;
  SetAgentStopped(true);
  // prevState is not restored on this path, since that would overwrite a state
  // PlayerFoundDetection may have just chosen.
  if (PlayerFoundDetection()) {
    dontLookForced = false;
    SetAgentStopped(false);
    SetTrigger(Param::CancelLookingAround);
    return;
  }
  if (delayLookingAround > 0.0f) return;
  dontLookForced = false;
  SetTrigger(Param::CancelLookingAround);
  SetAgentStopped(false);
  SetState(aI->prevState);
}

// --- temper ---------------------------------------------------------------------------

void YandereController::SwitchKuruneState() {
  // Starts the animated change in either direction; SwitchKuruneStateState finishes it once
  // transStateTimer runs out.
  if (!mood || !aI) return;
  if (playerAgent) {
    playerAgent->stoppingDistance = 0.0f;
    playerAgent->updateRotation = true;
    // Aiming the agent at its own position replaces the old path, so she does not resume it when
    // released.
    playerAgent->SetDestination(transform()->position());
    playerAgent->setIsStopped(true);
  }
  // A timeUntilWeakened of 0 gives a change of 10 seconds, and 3 gives 5. The longer time applies
  // in both directions, though only the turn to Yangire plays the fall and weakens her.
  transStateTimer = mood->timeUntilWeakened <= 0.0f ? 10.0f : 5.0f;
  SetState(AIState::SwitchKuruneState);
  newlySwitched = true;
  if (TemperIs(KuruneState::Yandere)) {
    timeBeforeNextAttack = 5.0f;
    mood->numberOfTimeSwitchedToYangire += 1;
    mood->SwitchKuruneState(KuruneState::Yangire);
    if (mood->timeUntilWeakened <= 0.0f) {
      SetTrigger(Param::WeakenedFall);
      WeakensKurune();
    }
    SetTrigger(Param::ToYangire);
    aI->SwitchKuruneEye(KuruneState::Yangire);
  } else {
    mood->numberOfTimeSwitchedToYandere += 1;
    mood->SwitchKuruneState(KuruneState::Yandere);
    SetTrigger(Param::ToYandere);
    aI->SwitchKuruneEye(KuruneState::Yandere);
  }
}

// Changes temper at once, with no state change, animation trigger or stop. It does not check the
// current temper; QuickKuruneSwitchToYangire does that first.
void YandereController::QuickKuruneSwitch() {
  if (!mood || !aI) return;
  mood->timeSinceTurnedYangire += 10.0f;
  mood->numberOfTimeSwitchedToYangire += 1;
  mood->SwitchKuruneState(KuruneState::Yangire);
  aI->SwitchKuruneEye(KuruneState::Yangire);
}

void YandereController::QuickKuruneSwitchToYangire() {
  // A refusal is silent. ApproachedWhileGivingSpace tests the temper afterwards to learn whether
  // the switch happened.
  if (!mood || !TemperIs(KuruneState::Yandere) || !mood->CanQuickKuruneSwitch()) return;
  QuickKuruneSwitch();
  // Clears the wait GiveGiftToSenpai sets, so it no longer holds back the next offer to a hurt
  // player.
  mood->delayBetweenNextGiveGift = 0.0f;
  mood->timeBetweenQuickSwitch = 50.0f;
}

void YandereController::LookingAroundCrazy() {
  dontLookForced = true;
  newlySwitched = false;
  delayLookingAround = 4.0f;
  SetTrigger(Param::LookingAroundCrazy);
  // Must be read before SetState, or LookingAroundCrazyState would send her back into
  // LookingAroundCrazy when its 4 seconds end.
  if (aI) aI->prevState = State();
  SetState(AIState::LookingAroundCrazy);
  SetAgentStopped(true);
}

void YandereController::EnrageYandere() {
  attack.IsEnraged = true;
  SetAgentStopped(false);
  SetState(AIState::Kill);
  if (playerAgent) playerAgent->speed = settings.runSpeed;
  // The player's position is copied once here, so these fields do not follow later movement by
  // themselves.
  lastPlayerPos = wayPointChosenLocation = PlayerPosition();
  if (playerAgent) playerAgent->SetDestination(PlayerPosition());
}

namespace {

void SetBodyTexture(const std::shared_ptr<engine::Material>& body, const std::string& texture, const char* property) {
  if (body) body->SetTexture(property, texture);
}

}  // namespace

void YandereController::WeakensKurune() {
  isWeakened = true;
  SetBodyTexture(settings.bodyMat, settings.paleBodyTex, kBodyTexture);
}

// Sets its own flag, separate from the one in WeakensKurune, though both show the same pale
// texture.
void YandereController::YandereWeakened() {
  isYandereWeakened = true;
  SetBodyTexture(settings.bodyMat, settings.paleBodyTex, kBodyTexture);
}

// Restores the look only; neither weakened flag is cleared.
void YandereController::SetNormalTexture() { SetBodyTexture(settings.bodyMat, settings.normalBodyTex, kBodyTexture); }

// --- alerts -----------------------------------------------------------------------------

bool YandereController::CanAlert() const {
  // These states refuse even a forced alert, because AlertToPlayerPosition asks here before it
  // looks at force.
  if (InState({AIState::ChokePlayer, AIState::DragPlayerToRoom, AIState::LockRoomAndCount, AIState::PositionForDrag}))
    return false;
  return !(playerChar && playerChar->beingRide);
}

void YandereController::AlertToPlayerPosition(bool force, bool run) {
  if (!isActive || !aI || !CanAlert()) return;
  // Busy with something of her own, she ignores a noise unless it is forced.
  const bool busy = InState({AIState::InteractingWithDoor, AIState::Ambushing, AIState::MoveToLocation,
                             AIState::WaitInsideRoom, AIState::HideInsideLocker, AIState::CountingTen,
                             AIState::SwitchKuruneState, AIState::WaitOutSide, AIState::LookingAroundCrazy,
                             AIState::GiveSenpaiGift, AIState::KidnapSenpai});
  if (busy && !force) return;
  // Counting in hide-and-seek, she keeps counting whatever happens.
  if (State() == AIState::CountingTen) return;
  SetAgentStopped(false);
  if (run) {
    if (playerAgent) playerAgent->speed = settings.runSpeed;
    isRun = true;
  }
  if (anim && anim->GetBool(Param::CrouchingHide)) anim->SetBool(Param::CrouchingHide, false);
  if (mood) mood->waitingExpireTimer = 0.0f;
  // Tested before the state becomes Investigating, or the room's doors would stay locked and its
  // key would not be taken back. Only a forced alert gets here, as WaitOutSide counts as busy.
  if (State() == AIState::WaitOutSide && playerChar) {
    if (AIRoom* room = YanderePlayerView::Room(*playerChar)) {
      for (const auto& door : room->door)
        if (door && door->dynamicObj) door->dynamicObj->UnlockDoor();
      if (DoorKeyManagerRole* keys = engine()->FindObjectOfType<DoorKeyManagerRole>())
        keys->RemoveSpawnRandomDoorKey();
      else
        WarnOnce(gameObject()->name() + ": no door-and-key manager to take the room's key back");
    }
  }
  if (playerAgent) playerAgent->stoppingDistance = 0.0f;
  SetState(AIState::Investigating);
  lastPlayerPos = wayPointChosenLocation = PlayerPosition();
  if (playerAgent) playerAgent->SetDestination(PlayerPosition());
}
