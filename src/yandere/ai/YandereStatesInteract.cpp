// Peeking from a stalk point, and using doors, light switches and glass panes
// on her way.
//
// A door, switch or pane interrupts whatever she was doing: the entry point
// remembers that state in `prevState`, the handler walks her there, plays the
// use animation, waits it out and puts her back. Doors and panes then resume
// what she was doing (`ResumeAfterInteraction`); a switch only picks up the
// patrol again.
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "interaction/DynamicNode.h"
#include "interaction/DynamicObject.h"
#include "kit/BreakableWindow.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/LightSwitchUse.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereMoodController.h"
#include "yandere/ai/YanderePlayerView.h"
#include "yandere/ai/YandereRoles.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/AIRoom.h"
#include "yandere/markup/CustomTag.h"
#include "yandere/markup/StalkPoint.h"
#include "yandere/markup/Waypoint.h"

using engine::Vector3;

namespace {
// Her upper-body animations of using things, and her lean out of cover.
constexpr const char* kInteract = "Interact";
constexpr const char* kPushAngry = "PushAngry";
constexpr const char* kBreakGlass = "BreakGlass";
constexpr const char* kStalkRight = "Stalk_R";
constexpr const char* kStalkLeft = "Stalk_L";

/// Seconds she peeks before she may strike, drawn anew for every wait.
constexpr float kPeekMin = 2.0f;
constexpr float kPeekMax = 5.0f;
/// A player this close to the stalk point's head position is crept up on rather than struck at.
constexpr float kPeekNear = 8.0f;
/// From this far she does not leave cover to strike.
constexpr float kStrikeReach = 12.0f;
/// Chances in 100 of a laugh while the player knows she peeks, and as she comes out at them.
constexpr int kPeekLaughChance = 4;
constexpr int kFoundLaughChance = 49;

/// Chance in 100 that a usable switch is put out, per call; she must be closer than `kSwitchReach`.
constexpr int kSwitchChance = 24;
constexpr float kSwitchReach = 10.0f;

/// Seconds the use waits after its animation: kicking a door open is quicker.
constexpr float kDoorUseWait = 0.35f;
constexpr float kDoorKickWait = 0.2f;
constexpr float kSwitchUseWait = 0.25f;
constexpr float kGlassBreakWait = 0.25f;
/// Seconds she may take to reach a glass door before she gives up on it.
constexpr float kGlassFailSafe = 4.0f;

/// The door's outside spot: the one she asks from whether the player is in there.
constexpr int kOutsideSpot = 0;
/// The only spot of a light switch.
constexpr int kSwitchSpot = 0;

const engine::GameObject* Spot(const AIInteractibleObject& object, int index) {
  if (index < 0 || index >= static_cast<int>(object.pointsOfInteraction.size())) return nullptr;
  return object.pointsOfInteraction[index].get();
}

bool HasUnbrokenPane(const AIInteractibleObject* door) {
  return door && door->glassWindow && !door->glassWindow->isBroken();
}


std::string NoSpotToStandOn(const engine::GameObject& her, const AIInteractibleObject& lightSwitch) {
  return her.name() + ": the light switch " + lightSwitch.gameObject()->name() +
         " has no pointsOfInteraction[0] to stand on; she leaves it alone";
}

std::string NothingToFlip(const engine::GameObject& her, const AIInteractibleObject& lightSwitch) {
  return her.name() + ": the light switch " + lightSwitch.gameObject()->name() +
         " has neither a light-switch component nor a dynamicObj; she leaves it alone";
}

}  // namespace

// --- entry points -------------------------------------------------------------------

bool YandereController::IsSwitchCanBeInteracted(const AIRoom& room) const {
  const AIInteractibleObject* lightSwitch = room.lightSwitch.get();
  if (!lightSwitch || room.roomType != RoomType::ClassRoom) return false;
  const Vector3 at = lightSwitch->transform()->position();
  if (aI->playerLookingAtPoint(at)) return false;
  // Drawn only once everything before it holds, so the draws of a run stay the same.
  if (engine::Random::Range(0, 100) > kSwitchChance) return false;
  if (DistanceTo(at) >= kSwitchReach) return false;
  if (!Spot(*lightSwitch, kSwitchSpot)) {
    WarnOnce(NoSpotToStandOn(*gameObject(), *lightSwitch));
    return false;
  }
  const std::optional<bool> on = SwitchIsOn(*lightSwitch);
  if (!on) WarnOnce(NothingToFlip(*gameObject(), *lightSwitch));
  return on.value_or(false);
}

void YandereController::RunSwitchOffLights(AIInteractibleObject& lightswitch) {
  const engine::GameObject* spot = Spot(lightswitch, kSwitchSpot);
  if (!spot) {
    WarnOnce(NoSpotToStandOn(*gameObject(), lightswitch));
    return;
  }
  playerInteractedDoor = &lightswitch;
  aI->prevState = State();
  DisablePendingAnimations();
  SetState(AIState::InteractingWithSwitch);
  patrol.isLookingAround = false;
  RunToDestination(spot->transform()->position());
}

void YandereController::RunBreakGlass(AIInteractibleObject& doorWithGlass) {
  patrol.failSafeTimer = 0.0f;
  aI->chosenStalkPoint = nullptr;
  playerInteractedDoor = &doorWithGlass;
  aI->prevState = State();
  SetState(AIState::BreakGlass);
  patrol.isLookingAround = false;
  RunToDestination(doorWithGlass.GetNearestDoorPoint(transform()->position()));
}

bool YandereController::TryBreakGlass() {
  if (!TemperIs(KuruneState::Yangire) || !lastFloorTag || !playerChar) return false;
  AIRoom* room = lastFloorTag->room.get();
  if (!room || room != YanderePlayerView::Room(*playerChar)) return false;
  for (const auto& door : room->door) {
    if (!HasUnbrokenPane(door.get())) continue;
    RunBreakGlass(*door);
    return true;
  }
  return false;
}

void YandereController::FakeAttack() {
  // Only the calm temper feints; the violent one means it.
  if (!TemperIs(KuruneState::Yandere)) return;
  aI->chosenStalkPoint = nullptr;
  SetState(AIState::FakeAttack);
  attackTarget = PlayerObject();
  RunToDestination(PlayerPosition());
}

// --- shared by the interactions ---------------------------------------------------

bool YandereController::InteractionWaitOver(const char* animation, float step) {
  // Doors, switches and lockers all use "Interact"; only they log the cooldown.
  if (std::string_view(animation) == kInteract) engine::Log::Info("door cooldown");
  // The cooldown starts once her arms are done with the animation.
  if (!topStateInfo.IsName(animation) && patrol.doorOpenCoolDown > 0.0f) {
    engine::Log::Info("door interacted wait");
    patrol.doorOpenCoolDown -= step;
  }
  return patrol.doorOpenCoolDown <= 0.0f;
}

void YandereController::StopUsingAndGoBack() {
  aI->stateBeforeDialogue = AIState::Idle;
  isInteracting = false;
  SetState(aI->prevState);
}

void YandereController::ResumeAfterInteraction() {
  switch (State()) {
    case AIState::FindingSpot:
    case AIState::Stalking:
    case AIState::Moving:
      // The cover she was heading for is stale by now; she looks for a new one.
      isAttacking = false;
      aI->chosenStalkPoint = nullptr;
      SetState(AIState::FindingSpot);
      break;
    case AIState::Attacking:
    case AIState::Investigating:
    case AIState::FoundYou:
      if (isRun)
        RunToDestination(lastPlayerPos);
      else
        PatrolToDestination(lastPlayerPos);
      break;
    case AIState::Searching:
      PatrolToDestination(wayPointChosenLocation);
      break;
    case AIState::MoveToLocation:
      RunToDestination(harass.finalMoveLocation);
      break;
    default:
      break;
  }
}

// --- peeking ------------------------------------------------------------------------

bool YandereController::StalkingState(float step) {
  // 1. A player who may be carried off is carried off.
  if (playerChar->canBeKidnapped) {
    SetState(AIState::KidnapSenpai);
    return false;
  }
  CheckIfPlayerInLocker();
  // 2. The player notices her peeking.
  NoticedWhilePeeking();
  // 3. She holds still while the peek timer runs.
  DisablePendingAnimations();
  speed = 0.0f;
  if (patrol.attackTimer == 0.0f) patrol.attackTimer = engine::Random::Range(kPeekMin, kPeekMax);
  patrol.attackTimer -= step;
  // 4. Lean out of cover.
  if (!stateInfo.IsName(kStalkRight) && !stateInfo.IsName(kStalkLeft) && aI->chosenStalkPoint)
    SetAnimatorState(ActionState::Stalking, true);
  // 5. Cover that no longer watches the player is left.
  if (!aI->CheckIfChosenPointIsStillValid()) {
    aI->chosenStalkPoint = nullptr;
    SetState(AIState::FindingSpot);
    return false;
  }
  // 6. The violent temper smashes the glass door she peeks through.
  const StalkPoint& point = *aI->chosenStalkPoint;
  if (TemperIs(KuruneState::Yangire) && HasUnbrokenPane(point.glassDoor.get())) {
    RunBreakGlass(*point.glassDoor);
    aI->chosenStalkPoint = nullptr;
    return false;
  }
  // A valid point has its head position (the validity test looks through it).
  const bool playerNear = engine::Vec3::Distance(PlayerPosition(), point.midPoint->position()) < kPeekNear;
  // 7. The wait is over.
  if (patrol.attackTimer <= 0.0f && timeBeforeNextAttack <= 0.0f) {
    patrol.attackTimer = 0.0f;
    return StrikeFromCover(playerNear);
  }
  // 8. Still waiting.
  return WatchFromCover(playerNear);
}

void YandereController::NoticedWhilePeeking() {
  if (aI->playerLookingAt() && !playerKnows) {
    playerKnows = true;
    if (auto* sounds = engine()->FindObjectOfType<SoundManagerRole>())
      sounds->PlayRandomAIDetectedSound();
    else
      WarnOnce(gameObject()->name() + ": no SoundManager to play the detected sound");
  }
  if (playerKnows && TemperIs(KuruneState::Yangire) && engine::Random::Range(0, 100) <= kPeekLaughChance && facial)
    facial->PlayRandomLaugh();
}

bool YandereController::StrikeFromCover(bool playerNear) {
  const bool looking = aI->playerLookingAt();
  if (!looking) engine::Log::Info("player not looking at");
  if (!looking && playerNear) return SneakFromCover();
  if (!aI->DistanceReachedPlayerAndAI(kStrikeReach)) return true;
  if (engine::Random::Range(0, 2) == 0) {
    // Only the calm temper feints; for the violent one this toss lets the
    // moment pass, and the next step starts a new wait.
    FakeAttack();
    return false;
  }
  aI->chosenStalkPoint = nullptr;
  SetState(AIState::Attacking);
  ChaseThePlayer();
  return false;
}

bool YandereController::WatchFromCover(bool playerNear) {
  if (aI->playerLookingAt()) {
    if (!playerNear) return true;
    if (TemperIs(KuruneState::Yangire) && engine::Random::Range(0, 100) <= kFoundLaughChance && facial)
      facial->PlayRandomLaugh();
    SetState(AIState::FoundYou);
    ChaseThePlayer();
    return false;
  }
  return playerNear ? SneakFromCover() : true;
}

bool YandereController::SneakFromCover() {
  playerKnows = false;
  SneakBehindPlayer();
  return false;
}

// --- doors --------------------------------------------------------------------------

bool YandereController::InteractingWithDoorState(float step) {
  AIInteractibleObject* door = playerInteractedDoor.get();
  if (!door || !door->dynamicObj) {
    WarnOnce(gameObject()->name() +
                         ": the door she went to check is gone or has no dynamicObj; she goes back to what she did");
    isInteracting = false;
    SetState(aI->prevState);
    ResumeAfterInteraction();
    return true;
  }
  // 1. Face the door from the side she stands on. The door itself is the
  // target: our spots carry the door's own turn, so their forward is the same
  // on both sides and cannot say which way she looks.
  RotateTowardsObject(door->transform()->position());
  // 2. A calm look into a room she has not visited starts with a question from outside.
  if (AsksBeforeOpening(*door)) {
    StopAgent(true);
    aI->stateBeforeDialogue = AIState::InteractingWithDoor;
    SetState(AIState::Dialogue);
    if (facial) facial->PlayAreYouInTheRoom();
    return false;
  }
  // 3. Open it.
  if (!isInteracting) {
    OpenTheDoor(*door);
    return true;
  }
  // 4. Wait for the door, then go back to what she was doing.
  if (!InteractionWaitOver(kInteract, step)) return true;
  StopUsingAndGoBack();
  if (door->dynamicObj->isLocked) {
    GoOnPastLockedDoor(*door);
    return false;
  }
  ResumeAfterInteraction();
  return true;
}

bool YandereController::AsksBeforeOpening(const AIInteractibleObject& door) const {
  // A door without a room has nobody to ask after.
  return !mood->IsUpset() && aI->prevState != AIState::MoveToLocation && !playerKnows && door.room &&
         !door.room->isVisitedRoom && door.lastPointInteracted == kOutsideSpot && !inChase &&
         aI->stateBeforeDialogue != AIState::InteractingWithDoor;
}

void YandereController::OpenTheDoor(AIInteractibleObject& door) {
  isInteracting = true;
  const bool upset = mood->IsUpset();
  if (upset) {
    SetTrigger(kPushAngry);
  } else {
    SetTrigger(kInteract);
    if (aI->prevState != AIState::MoveToLocation && facial) facial->There();
  }
  if (DynamicNode* node = door.dynamicNode.get()) {
    if (upset)
      node->YandereUseObject();
    else
      node->UseObject();
  } else if (upset) {
    door.dynamicObj->YandereUseObject(false);
  } else {
    door.dynamicObj->UseObject(false);
  }
  patrol.doorOpenCoolDown = upset ? kDoorKickWait : kDoorUseWait;
}

void YandereController::GoOnPastLockedDoor(AIInteractibleObject& door) {
  if (door.room) {
    engine::Log::Error(door.room->roomName + " was locked");
    door.room->isLockedRoom = true;
  } else {
    engine::Log::Error(door.gameObject()->name() + " was locked");
  }
  if (!aI->isSearchingForWayPoints && !aI->chosenPoint) {
    aI->SearchingForNextWaypoint();
    return;
  }
  Waypoint* next = aI->chosenPoint.get();
  if (!next) return;  // the search still runs; the state she went back to takes its answer
  aI->isSearchingForWayPoints = false;
  patrol.prevWaypoint = next;
  aI->chosenPoint = nullptr;
  if (mood->IsUpset())
    RunToDestination(next->transform()->position());
  else
    PatrolToDestination(next->transform()->position());
}

// --- light switches -----------------------------------------------------------------

bool YandereController::InteractingWithSwitchState(float step) {
  // 2. On the way, a door ahead means the player is near: she gives up the switch for them.
  if (!PathCompleted()) return !GiveUpForDoorAhead();
  // 1. At the switch.
  lockerToCheck = nullptr;
  AIInteractibleObject* lightSwitch = playerInteractedDoor.get();
  if (!isInteracting) {
    isInteracting = true;
    SetTrigger(kInteract);
    if (!lightSwitch)
      WarnOnce(gameObject()->name() + ": the light switch she went to is gone");
    else if (!FlipSwitch(*lightSwitch))
      WarnOnce(NothingToFlip(*gameObject(), *lightSwitch));
    patrol.doorOpenCoolDown = kSwitchUseWait;
    StopAgent(true);
    return true;
  }
  if (!InteractionWaitOver(kInteract, step)) return true;
  StopUsingAndGoBack();
  if (State() == AIState::Searching) PatrolToDestination(wayPointChosenLocation);
  return true;
}

// --- glass panes --------------------------------------------------------------------

bool YandereController::BreakGlassState(float step) {
  AIInteractibleObject* door = playerInteractedDoor.get();
  // 1. Face the pane.
  if (door && door->glassWindow) RotateTowardsObject(door->glassWindow->transform()->position());
  // 4. Smashing it: wait out the blow, then go on.
  if (isInteracting) {
    if (!InteractionWaitOver(kBreakGlass, step)) return true;
    isInteracting = false;
    SetState(aI->prevState);
    SetAgentStopped(false);
    if (door) {
      mood->brokeFirstGlass = true;
      door->BreakGlassWindow();
    } else {
      WarnOnce(gameObject()->name() + ": the glass door she went to smash is gone");
    }
    ResumeAfterInteraction();
    return true;
  }
  // 2. On the way; a door she cannot reach is given up.
  if (!PathCompleted()) {
    if (patrol.failSafeTimer <= kGlassFailSafe)
      patrol.failSafeTimer += step;
    else
      SetState(aI->prevState);
    return true;
  }
  // 3. At the door.
  isInteracting = true;
  SetTrigger(kBreakGlass);
  patrol.doorOpenCoolDown = kGlassBreakWait;
  StopAgent(true);
  return true;
}
