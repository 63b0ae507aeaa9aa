// Searching the lockers the player hides in, looking through a room's
// windows, and staring into the camera the player watches.
//
// The locker chain: standing by the player's locker (AroundLocker) she either
// opens it at once (the room has been hidden in too often), leaves, or peers
// into it (LookInsideLocker), from which she may still open it
// (LockerCheckUp). At a window she bangs on the glass or comes round for a
// standing player; a crouching or crawling one stays unseen.
#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/anim/LookAtIK.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "interaction/DynamicObject.h"
#include "player/body/PlayerController.h"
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
constexpr const char* kInteract = "Interact";
constexpr const char* kDoorBanging = "DoorBanging";

/// Interaction spots of a locker: in front of its door, and beside it.
constexpr size_t kLockerFront = 0;
// Not used by the functions around it that open or peer into a locker: both of those walk to
// kLockerFront.
constexpr size_t kLockerSide = 1;

/// Seconds the locker door takes to swing open before she looks in.
constexpr float kLockerOpening = 1.0f;
// Goes into patrol.doorOpenCoolDown when she pulls the door, and is cleared early if the player
// turns out to be inside.
constexpr float kLockerUseCoolDown = 0.25f;
/// Seconds she peers into a locker, and before she stands by one again.
constexpr float kPeerIntoLocker = 3.0f;
constexpr float kLockerRecheck = 10.0f;
/// A standing hider is heard with this many chances in ten per step.
constexpr int kHeardInLockerChances = 2;

/// Seconds between two looks through a room's windows.
constexpr float kWindowsCoolDown = 120.0f;
/// Seconds she looks through the windows, drawn, and waited before the next look.
constexpr float kWindowLookMin = 4.0f;
constexpr float kWindowLookMax = 6.0f;
constexpr float kWindowLookAgain = 5.0f;

/// Seconds she stares into the camera before the zoom, and after it before she comes.
constexpr float kStareBeforeZoom = 2.0f;
constexpr float kStareAfterZoom = 2.0f;
constexpr float kZoomedFieldOfView = 20.0f;
constexpr float kNormalFieldOfView = 60.0f;
constexpr float kCameraNoiseThreshold = 1.5f;

/// Waiting points of a room: outside its main door, then beside it inside.
constexpr size_t kWaitOutside = 0;
constexpr size_t kAmbushLeft = 1;
// Picking this spot needs at least three entries in pointsForWaitingPlayer; with two,
// WaitForAmbush falls back to kAmbushLeft.
constexpr size_t kAmbushRight = 2;
}  // namespace

// --- entry points -------------------------------------------------------------------

void YandereController::CheckIfPlayerInLocker() {
  // Out of a locker, the record is cleared. In one, it is replaced only if the player view knows
  // which locker, so a null answer leaves the earlier value standing.
  if (!playerChar->isInLocker)
    lockerToCheck = nullptr;
  else if (AIInteractibleObject* locker = YanderePlayerView::Locker(*playerChar))
    lockerToCheck = locker;
}

// Null locker, missing dynamicObj and an already open door all give false, so callers may pass an
// unchecked pointer.
bool YandereController::IsLockerCanBeInteracted(const AIInteractibleObject* locker) const {
  return locker && locker->dynamicObj && !locker->dynamicObj->isOpened;
}

// The locker is stored twice. playerInteractedDoor can be taken over by a door she opens on the
// way, while lockerOpening_ keeps the goal; LockerCheckUpState compares the two to notice that she
// was diverted and must set off again.
void YandereController::RunLockUpCheckUp(AIInteractibleObject& locker) {
  playerInteractedDoor = &locker;
  lockerOpening_ = &locker;
  // Must come before SetState below, or the state to go back to would be LockerCheckUp itself.
  // afterLocker_ is a second copy, from which prevState is restored after a detour.
  aI->prevState = afterLocker_ = State();
  DisablePendingAnimations();
  SetState(AIState::LockerCheckUp);
  patrol.isLookingAround = false;
  PatrolToDestination(LockerSpot(locker, kLockerFront));
}

// Uses the first window position alone; if that is missing, she keeps her present state. The look
// time is drawn here, but LookThroughWindowsState starts counting it down once she has arrived.
void YandereController::LookThroughWindow(const AIRoom& room) {
  if (room.windowsPositions.empty() || !room.windowsPositions.front()) return;
  if (playerAgent) playerAgent->stoppingDistance = 0.0f;
  // Allows one reaction per visit to the window: ReactToPlayerBehindWindow clears it on the first
  // call-out, bang or move to the door.
  patrol.canDoorBang = true;
  hasFoundThroughWindow = false;
  patrol.waitForLookingWindows = engine::Random::Range(kWindowLookMin, kWindowLookMax);
  SetState(AIState::LookThroughWindows);
  RunToDestination(room.windowsPositions.front()->position());
}

void YandereController::LookAtCamera(int camIndex) {
  const CctvRole* cctv = engine()->FindObjectOfType<CctvRole>();
  engine::Camera* camera = cctv ? cctv->ChannelCamera(camIndex) : nullptr;
  const engine::Transform* spot = cctv ? cctv->CamLookAtPosition(camIndex) : nullptr;
  // Both lookups are checked before any state changes, so a channel without a camera or a spot
  // leaves her doing what she did before.
  if (!camera || !spot) {
    WarnOnce(gameObject()->name() + (cctv ? ": the CCTV system has no camera or camLookAtPosition for channel "
                                                      : ": no CCTV system for channel ") +
                         std::to_string(camIndex) + "; she does not stare into it");
    return;
  }
  SetState(AIState::LookAtCamera);
  patrol.alreadySaidDialogue = false;
  // Both timers count upwards in LookAtCameraState, so a leftover value from an earlier stare
  // would shorten this one.
  patrol.cameraLookAtTimer = patrol.waitUntilDialogFinish = 0.0f;
  mood->SetCooldownForLookingAtCamera();
  patrol.currentCamToLookAt = camera;
  PatrolToDestination(spot->position());
}

// The caller must set harass.harrassRoom first, because the waiting point is read from it. Without
// a usable point she warns and stays in her current state.
void YandereController::NowWaitOutSideRoom() {
  const AIRoom* room = harass.harrassRoom.get();
  if (!room || room->pointsForWaitingPlayer.size() <= kWaitOutside || !room->pointsForWaitingPlayer[kWaitOutside]) {
    WarnOnce(gameObject()->name() + ": harrassRoom has no pointsForWaitingPlayer[0]; she does not wait outside");
    return;
  }
  harass.waitToPointTimer = 0.0f;
  SetState(AIState::WaitForPlayer);
  PatrolToDestination(room->pointsForWaitingPlayer[kWaitOutside]->position());
}

void YandereController::WaitForAmbush() {
  const AIRoom* room = harass.harrassRoom.get();
  const size_t points = room ? room->pointsForWaitingPlayer.size() : 0;
  // Both ambush spots are inside, beside the door; a room with only the outside spot has none.
  size_t pick = kAmbushLeft;
  // Range excludes its upper bound, so this is an even draw of 0 or 1. With 3 points she takes
  // index 1 or 2; with 2 points nothing is drawn and she takes 1; with 1 point index 1 fails the
  // check below and she does not ambush.
  if (points > kAmbushRight && engine::Random::Range(0, 2) == 1) pick = kAmbushRight;
  if (points <= pick || !room->pointsForWaitingPlayer[pick]) {
    WarnOnce(gameObject()->name() + ": harrassRoom has no pointsForWaitingPlayer[" + std::to_string(pick) +
                         "] to lie in wait at; she does not ambush");
    return;
  }
  SetState(AIState::Ambushing);
  RunToDestination(room->pointsForWaitingPlayer[pick]->position());
}

// --- helpers ------------------------------------------------------------------------------

bool YandereController::DetourThroughDoorAhead() {
  // A true result means RunDoorCheckUp has taken over. The locker states return its negation, so
  // their step then ends with false.
  AIInteractibleObject* door = aI->DetectDoor(false);
  if (!IsDoorCanBeInteracted(door)) return false;
  RunDoorCheckUp(*door);
  return true;
}

// Falls back to the locker's own position when the spot is missing, so callers get a usable
// destination either way.
Vector3 YandereController::LockerSpot(const AIInteractibleObject& locker, size_t index) const {
  const auto& spots = locker.pointsOfInteraction;
  if (index < spots.size() && spots[index]) return spots[index]->transform()->position();
  WarnOnce(gameObject()->name() + ": " + locker.gameObject()->name() + " has no pointsOfInteraction[" +
                       std::to_string(index) + "]; she goes to the locker itself");
  return locker.transform()->position();
}

// --- opening a locker ------------------------------------------------------------------

bool YandereController::LockerCheckUpState(float step) {
  AIInteractibleObject* locker = lockerOpening_.get();
  if (!locker || !locker->dynamicObj) {
    WarnOnce(gameObject()->name() + ": the locker she set out to open is gone or has no dynamicObj");
    // OpenTheLocker may already have set this flag; left on, it would make her next locker look as
    // if its door had been pulled.
    isInteracting = false;
    SetState(AIState::Searching);
    return true;
  }
  // Back from a door on the way, she sets off for the locker again.
  if (playerInteractedDoor.get() != locker) {
    // A different object here means a door replaced the locker on the way. Setting it back keeps
    // this branch from running again on the next step, which would restart the walk each time.
    playerInteractedDoor = locker;
    aI->prevState = afterLocker_;
    PatrolToDestination(LockerSpot(*locker, kLockerFront));
    return true;
  }
  if (!PathCompleted()) return !DetourThroughDoorAhead();
  return OpenTheLocker(*locker, step);
}

bool YandereController::OpenTheLocker(AIInteractibleObject& locker, float step) {
  if (playerChar->isInLocker) RotateTowardsObject(PlayerPosition());
  // The opening is spread over several calls. With a step of 0.25, the first call pulls the door
  // and sets the wait to 1.0, the next four bring it down to 0, and the sixth looks at the result
  // below.
  if (patrol.waitingOpenDoor > 0.0f) {
    patrol.waitingOpenDoor = std::max(0.0f, patrol.waitingOpenDoor - step);
    return true;
  }
  if (!isInteracting) {
    isInteracting = true;
    SetTrigger(kInteract);
    locker.dynamicObj->UseObject(false);
    patrol.waitingOpenDoor = kLockerOpening;
    patrol.doorOpenCoolDown = kLockerUseCoolDown;
    StopAgent(true);
    return true;
  }
  // The second half asks whether the door really opened; if it did not, she skips the verdict and
  // waits out the interaction. The first half keeps the verdict from being given twice.
  if (aI->stateBeforeDialogue != AIState::LockerCheckUp && locker.dynamicObj->isOpened) {
    // Being in some locker is not enough: a player who hides in a different one still counts as
    // not found here.
    if (playerChar->isInLocker && YanderePlayerView::Locker(*playerChar) == &locker) {
      engine::Log::Info(gameObject()->name() + ": found you");
      if (!isAttacking) SetAgentStopped(false);
      isInteracting = false;
      patrol.doorOpenCoolDown = 0.0f;
      if (facial) facial->FoundYou(false);
      aI->stateBeforeDialogue = AIState::FoundYou;
    } else {
      engine::Log::Info(gameObject()->name() + ": not you");
      // isInteracting stays set on this path. If she comes back to this state with both values
      // unchanged, she neither pulls the door again nor repeats the line, but goes on to finish
      // the interaction.
      aI->stateBeforeDialogue = AIState::LockerCheckUp;
      if (facial) facial->NotHere();
    }
    SetState(AIState::Dialogue);
    return false;
  }
  if (!InteractionWaitOver(kInteract, step)) return true;
  StopUsingAndGoBack();
  // Her last destination was the locker, so a return to Searching needs the waypoint she had
  // chosen set again.
  if (State() == AIState::Searching) PatrolToDestination(wayPointChosenLocation);
  return true;
}

// --- by the player's locker -----------------------------------------------------------

bool YandereController::AroundLockerState(float step) {
  // Runs before the path check so that she can notice the player while still walking; the result
  // matters below only once the wait is over.
  const bool found = PlayerFoundDetection();
  if (!PathCompleted()) return !DetourThroughDoorAhead();
  // Counts down from her arrival, since the lines above return while she is still on her way.
  patrol.waitForLookAroundLocker -= step;
  if (patrol.waitForLookAroundLocker > 0.0f) return true;
  patrol.waitForLookAroundLocker = 0.0f;
  if (playerChar->isInLocker) return ChooseWhatToDoAtTheLocker();
  // The player slipped out unseen: there is nothing left to wait for here.
  if (!found) SetState(AIState::Searching);
  return true;
}

bool YandereController::ChooseWhatToDoAtTheLocker() {
  AIInteractibleObject* locker = YanderePlayerView::Locker(*playerChar);
  AIRoom* room = YanderePlayerView::Room(*playerChar);
  if (!locker || !room) {
    WarnOnce(gameObject()->name() + ": the player hides in a locker with no room or locker on record");
    SetState(AIState::Searching);
    return true;
  }
  const int allowance = mood->GetNumberOfTimeHiddenInLockerBasedOnDifficulty();
  const int hidden = room->numberOfTimeHiddenHere;
  // With an allowance of 3, a count of 4 or more opens the locker at once, 2 or 3 makes her peer
  // in, and 0 or 1 gives an even chance that she leaves instead.
  if (allowance < hidden) {
    RunLockUpCheckUp(*locker);
    return false;
  }
  const bool mayLeave = allowance - 2 >= hidden && engine::Random::Range(0, 2) == 1;
  // Called after both comparisons, so the current hiding is judged by the count from before it.
  // The branch that opens the locker at once skips this call.
  room->HiddenHere();
  if (mayLeave) {
    SetState(AIState::Searching);
    return false;
  }
  SetState(AIState::LookInsideLocker);
  // Set before she walks over, but LookInsideLockerState takes time off it only after her path is
  // complete.
  patrol.waitForLookingInsideLocker = kPeerIntoLocker;
  PatrolToDestination(LockerSpot(*locker, kLockerFront));
  return false;
}

bool YandereController::LookInsideLockerState(float step) {
  PlayerFoundDetection();
  AIInteractibleObject* locker = YanderePlayerView::Locker(*playerChar);
  if (PathCompleted()) {
    patrol.waitForLookingInsideLocker -= step;
    // The animation flag also marks that she has settled in, so the line, the stop and the turn
    // happen once. Each way out of this state clears it for the next visit.
    if (!anim || !anim->GetBool(Param::LookingLocker)) {
      if (facial) facial->DontHide();
      SetBool(Param::LookingLocker, true);
      StopAgent(true);
      if (locker) RotateTowardsObjectForward(locker->transform()->forward());
    }
  }
  const AIRoom* room = YanderePlayerView::Room(*playerChar);
  const bool hiddenTooOften =
      room && mood->GetNumberOfTimeHiddenInLockerBasedOnDifficulty() < room->numberOfTimeHiddenHere;
  // The draw comes last, so it is made only when all the other conditions hold. As it repeats
  // every step, the odds add up: over 10 steps a hider stays unheard with a chance of 0.8 to the
  // tenth power, about 11 percent.
  if (locker && playerChar->isInLocker && playerChar->state == Posture::Standing && hiddenTooOften &&
      engine::Random::Range(0, 10) < kHeardInLockerChances) {
    if (facial) facial->FoundYou(true);
    SetBool(Param::LookingLocker, false);
    lockerToCheck = locker;
    RunLockUpCheckUp(*locker);
    return false;
  }
  if (patrol.waitForLookingInsideLocker > 0.0f) return true;
  patrol.waitForLookingInsideLocker = 0.0f;
  if (!lockerToCheck) patrol.timeBeforeRecheckingTheLocker = kLockerRecheck;
  aI->RefreshWayPointMemory();
  SetState(AIState::Searching);
  SetBool(Param::LookingLocker, false);
  // Her own position as destination drops the path to the locker, so she does not keep heading
  // there while Searching.
  if (playerAgent) playerAgent->SetDestination(transform()->position());
  patrol.nextWaypointMoveTimer = 0.0f;
  return true;
}

// --- at a room's windows ---------------------------------------------------------------

bool YandereController::LookThroughWindowsState(float step) {
  // Written again on every step, so the full 120 seconds are still ahead when she leaves the
  // window, however long she watched.
  mood->CheckWindowsCoolDown = kWindowsCoolDown;
  SoundManagerRole* sounds = engine()->FindObjectOfType<SoundManagerRole>();
  const auto stopMisc = [&] {
    if (sounds)
      sounds->StopPlayingMisc();
    else
      WarnOnce(gameObject()->name() + ": no SoundManager to stop the window sounds");
  };
  AIRoom* playerRoom = YanderePlayerView::Room(*playerChar);
  // A player who is in no room cannot be watched through a window, so she ends the look and goes
  // straight to ComeAtThePlayer below.
  if (!playerRoom) {
    stopMisc();
    SetBool(Param::LookingLocker, false);
  } else {
    PlayerFoundDetection();
    if (!PathCompleted()) return true;
    patrol.waitForLookingWindows -= step;
    if (!anim || !anim->GetBool(Param::LookingLocker)) {
      SetBool(Param::LookingLocker, true);
      StopAgent(true);
    }
    // The watched room comes from the floor tile she last stood on, not from the room given to
    // LookThroughWindow. Without a match to the player's room she just waits out the timer.
    AIRoom* watched = lastFloorTag ? lastFloorTag->outSideOfRoom.get() : nullptr;
    if (watched && !watched->windowsPositions.empty() && watched->windowsPositions.front())
      RotateTowardsObjectForward(watched->windowsPositions.front()->forward());
    // False means she has already been given another state, so nothing below may run and overwrite
    // it.
    if (watched == playerRoom && !ReactToPlayerBehindWindow(*playerRoom)) return false;
    if (patrol.waitForLookingWindows > 0.0f) return true;
    patrol.waitForLookingWindows = 0.0f;
    stopMisc();
    SetBool(Param::LookingLocker, false);
    // A sighting at any point of the watch counts: she finishes looking first and then falls
    // through to the attack.
    if (!hasFoundThroughWindow) {
      patrol.waitForLookingWindows = kWindowLookAgain;
      SetState(AIState::Searching);
      return false;
    }
  }
  ComeAtThePlayer();
  return false;
}

void YandereController::ComeAtThePlayer() {
  aI->chosenStalkPoint = nullptr;
  SetState(AIState::Attacking);
  ChaseThePlayer();
}

// Returns true to go on watching and false once she has left the window for an attack, a wait or
// an ambush.
bool YandereController::ReactToPlayerBehindWindow(AIRoom& room) {
  const auto callOut = [&] {
    if (patrol.canDoorBang && facial) facial->DontHide();
    patrol.canDoorBang = false;
  };
  if (playerChar->state == Posture::Crouching) {
    callOut();
    return true;
  }
  // A crawling player, or one in a locker, draws no response and leaves the single reaction
  // unspent.
  if (playerChar->state != Posture::Standing || playerChar->isInLocker) return true;
  const CustomTag* playerTile = YanderePlayerView::FloorTag(*playerChar);
  // On a tile with this tag even a standing player is treated like a crouching one: she calls out
  // but records no sighting.
  if (playerTile && playerTile->Tag == CustomTag::kIgnoreTag) {
    callOut();
    return true;
  }
  // Set before the check on canDoorBang, so a spent reaction does not hide a later sighting. If
  // the player crouches first and then stands up, she only calls out, yet still attacks when the
  // watch ends.
  hasFoundThroughWindow = true;
  if (!patrol.canDoorBang) return true;
  patrol.canDoorBang = false;
  if (aI->playerLookingAt()) {
    if (facial) facial->FoundYou(false);
    return true;
  }
  if (TemperIs(KuruneState::Yandere)) {
    SetTrigger(kDoorBanging);
    if (SoundManagerRole* sounds = engine()->FindObjectOfType<SoundManagerRole>())
      sounds->DoorBanging();
    else
      WarnOnce(gameObject()->name() + ": no SoundManager to bang on the door with");
    return true;
  }
  // Lowered because she is about to leave the window. If she stays after all, the next step of
  // LookThroughWindowsState raises it again.
  SetBool(Param::LookingLocker, false);
  AIInteractibleObject* mainDoor = room.door.empty() ? nullptr : room.door.front().get();
  if (!mainDoor || !mainDoor->dynamicObj) {
    WarnOnce(gameObject()->name() + ": " + room.gameObject()->name() +
                         " has no main door to come round to; she goes on watching");
    return true;
  }
  // A closed door sends her to wait outside it, or straight at the player for a classroom; an open
  // one lets her slip in for an ambush.
  if (!mainDoor->dynamicObj->isOpened) {
    // A classroom's door she cannot wait at: she comes for the player at once.
    if (room.roomType == RoomType::ClassRoom) {
      ComeAtThePlayer();
      return false;
    }
    playerInteractedDoor = mainDoor;
    // Has to be set before the call below, which takes its waiting point from this room.
    harass.harrassRoom = &room;
    NowWaitOutSideRoom();
    return false;
  }
  // While ambushes are cooling down she keeps watching; the sighting is already recorded, so the
  // attack follows at the end of the look.
  if (!mood->CanAmbushPlayers()) return true;
  mood->SetCooldownForAmbush();
  harass.harrassRoom = &room;
  WaitForAmbush();
  return false;
}

// --- into the camera -------------------------------------------------------------------

bool YandereController::LookAtCameraState(float step) {
  engine::Camera* camera = patrol.currentCamToLookAt.get();
  if (!camera) {
    WarnOnce(gameObject()->name() + ": the camera she stared into is gone");
    SetState(AIState::Searching);
    return true;
  }
  // Done before the path check, so she already looks towards the camera while walking to her spot.
  if (settings.lookAtIK && !settings.lookAtIK->IsAimingAt(camera->transform()))
    settings.lookAtIK->target = camera->transform();
  if (PathCompleted()) {
    RotateTowardsObject(camera->transform()->position());
    // Equality still counts as waiting. With a step of 0.5 the timer reaches 2.5 after five calls,
    // the sixth zooms in and starts the second timer, and the eleventh sends her after the player.
    if (patrol.cameraLookAtTimer <= kStareBeforeZoom) {
      patrol.cameraLookAtTimer += step;
    } else {
      if (!patrol.alreadySaidDialogue) {
        // Keeps the turn, the zoom and the line to a single step; LookAtCamera clears it for the
        // next stare.
        patrol.alreadySaidDialogue = true;
        if (settings.headPos) camera->transform()->LookAt(settings.headPos->position());
        camera->fieldOfView = kZoomedFieldOfView;
        if (facial) facial->FoundYou(true);
      }
      if (patrol.waitUntilDialogFinish <= kStareAfterZoom) {
        patrol.waitUntilDialogFinish += step;
      } else {
        camera->fieldOfView = kNormalFieldOfView;
        AlertToPlayerPosition(true, true);
        return false;
      }
    }
  }
  // Checked on the walk as well as during the stare. A detection ends the step here, so noise gets
  // no chance to pull her elsewhere.
  if (PlayerFoundDetection()) return false;
  NoisePull(step, kCameraNoiseThreshold);
  return true;
}
