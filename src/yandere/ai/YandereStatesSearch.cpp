// Her patrol of the waypoints, the walk to where she last noticed the player,
// looking around on the spot, the pull of the noises the player makes and her
// closing in on the locker the player hides in.
//
// Searching is where she starts and where most behaviours fall back to. A
// patrol step reads, in order: her temper and the kidnap chance, a violent
// turn towards a close player, whether she sees the player, the detours she
// may take (a wild look-around after a temper change, the power room, a
// room's windows, a glass pane, the camera the player watches), and then the
// pause at a reached waypoint or the walk to the next one.
#include <algorithm>
#include <array>

#include "engine/anim/Animator.h"
#include "engine/anim/LookAtIK.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshTypes.h"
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
#include "yandere/markup/Waypoint.h"

using engine::Vector3;

namespace {
// Head turns of her look target.
constexpr const char* kLookLeft = "LookLeft";
constexpr const char* kLookRight = "LookRight";
constexpr const char* kLookBehind = "LookBehind";

/// Within this a violent patrol turns on the player at once.
constexpr float kPounceRange = 8.0f;
/// She searches around a close player this far out.
constexpr float kPounceSpread = 6.0f;
/// Farther than this she goes to see; closer than `kFoundRange` she has found the player.
constexpr float kInvestigateRange = 17.0f;
constexpr float kFoundRange = 15.0f;
/// Within this a calm temper stares the player down instead of speaking.
constexpr float kStareRange = 2.0f;
/// Within this she is on the player already and does not chase.
constexpr float kOnThePlayer = 4.0f;
/// Seconds of noise before she runs at it, on patrol and elsewhere.
constexpr float kPatrolNoiseThreshold = 3.0f;
constexpr float kNoiseThreshold = 1.5f;
/// A noise shorter than this is ignored; until `kHeyYouUntil` it is answered with a call.
constexpr float kNoiseNoticed = 0.2f;
constexpr float kHeyYouUntil = 1.0f;
/// Pauses at a waypoint, drawn with equal chances; a room's waypoint always takes the longest.
constexpr std::array<float, 3> kWaypointPauses = {0.0f, 2.0f, 4.0f};
constexpr float kRoomPause = 4.0f;
/// While at least this much pause is left she may glance around, no sooner than `kGlanceSpacing` apart.
constexpr float kGlancePauseLeft = 2.0f;
constexpr float kGlanceSpacing = 2.5f;
/// Seconds before she waits around a locker again, and how long she stands by it.
constexpr float kLockerRecheck = 10.0f;
constexpr float kAroundLockerWait = 3.0f;
/// Closer than this to where she last noticed the player she has arrived.
constexpr float kArrivedAtLastSeen = 2.0f;
/// Within this of the player on arrival she looks around rather than patrols.
constexpr float kLookAroundRange = 6.0f;
/// Around a locked door: how near the player she tries another way, how far she spreads, how long a way she takes.
constexpr float kLockedDoorRange = 10.0f;
constexpr float kLockedDoorSpread = 4.0f;
constexpr float kLockedDoorDetour = 10.0f;
/// Seconds of looking around before she moves on; within `kOnThePlayer` she steps closer by `kCloserSpread`.
constexpr float kLookAroundTime = 2.0f;
constexpr float kCloserSpread = 2.0f;
/// Interaction spots of a locker: where she stands beside it, and where the main hall's player stands.
constexpr size_t kBesideLockerSpot = 1;
constexpr size_t kMainHallLockerSpot = 2;

Vector3 PositionOf(const engine::GameObject& object) { return object.transform()->position(); }
}  // namespace

// --- shared pieces ----------------------------------------------------------------

void YandereController::CancelLookAround() {
  if (TemperIs(KuruneState::Yangire)) SetTrigger(Param::CancelLookingAround);
}

float YandereController::SearchPace() const {
  return TemperIs(KuruneState::Yandere) || isWeakened ? settings.patrolSpeed : settings.chaseSpeed;
}

void YandereController::HeyYouWhenLookedAt() {
  if (facial && aI->playerLookingAt() && !facial->IsPlaying()) facial->HeyYou(true);
}

bool YandereController::NoisePull(float step, float threshold) {
  if (!aI->PlayerAttactAI()) {
    patrol.timeBeforeAIStartsToAttract = 0.0f;
    return false;
  }
  patrol.timeBeforeAIStartsToAttract += step;
  patrol.isLookingAround = false;
  const float heard = patrol.timeBeforeAIStartsToAttract;
  // Searching and investigating, she does not run at a noise from a locker she cannot place.
  const bool searching = InState({AIState::Searching, AIState::Investigating});
  const bool runs = heard > threshold && !(searching && playerChar->isInLocker);
  if (playerAgent) {
    if (runs)
      playerAgent->speed = settings.runSpeed;
    else if (State() == AIState::Investigating)
      playerAgent->speed = SearchPace();
  }
  if (heard <= kNoiseNoticed) return true;
  if (heard < kHeyYouUntil) {
    HeyYouWhenLookedAt();
    SetAgentStopped(false);
  }
  lastPlayerPos = wayPointChosenLocation = PlayerPosition();
  if (playerAgent) playerAgent->SetDestination(lastPlayerPos);
  return true;
}

bool YandereController::LockerHunt() {
  if (!playerChar->isInLocker || lockerToCheck) return false;
  AIRoom* playerRoom = YanderePlayerView::Room(*playerChar);
  if (!playerRoom) return false;
  const AIRoom* herRoom = lastFloorTag ? lastFloorTag->room.get() : nullptr;
  const bool inMainHall = playerRoom->roomName == AIRoom::kMainHallName;
  if (herRoom ? herRoom != playerRoom : !inMainHall) return false;

  const AIInteractibleObject* locker = playerRoom->GetLockerAtTheGivenPosition(lastPlayerPos);
  if (!locker) {
    // She does not know the locker yet: she heads for where the player must be.
    const AIInteractibleObject* hidingIn = YanderePlayerView::Locker(*playerChar);
    if (inMainHall && hidingIn && hidingIn->pointsOfInteraction.size() > kMainHallLockerSpot &&
        hidingIn->pointsOfInteraction[kMainHallLockerSpot])
      lastPlayerPos = PositionOf(*hidingIn->pointsOfInteraction[kMainHallLockerSpot]);
    else if (!inMainHall && playerRoom->roomPoint)
      lastPlayerPos = playerRoom->roomPoint->transform()->position();
    else
      WarnOnce(
          gameObject()->name() + ": " + playerRoom->gameObject()->name() +
          (inMainHall ? " has no player locker with an interaction spot 2" : ": AIRoom.roomPoint is not set"));
    return false;
  }
  if (locker->pointsOfInteraction.size() <= kBesideLockerSpot || !locker->pointsOfInteraction[kBesideLockerSpot])
    return false;
  const bool investigating = State() == AIState::Investigating;
  CancelLookAround();
  patrol.timeBeforeRecheckingTheLocker = kLockerRecheck;
  patrol.waitForLookAroundLocker = kAroundLockerWait;
  SetState(AIState::AroundLocker);
  lastPlayerPos = wayPointChosenLocation = PositionOf(*locker->pointsOfInteraction[kBesideLockerSpot]);
  if (playerAgent) {
    if (investigating) playerAgent->speed = SearchPace();
    playerAgent->SetDestination(lastPlayerPos);
  }
  return true;
}

// She looks in from the tiles the level flags as lying in front of a room's
// windows; tiles beside a windowless room carry the drag route's flag instead.
AIRoom* YandereController::RoomToWatchThroughWindows() const {
  if (!mood->CanCheckRoomWindows() || !lastFloorTag || lastFloorTag->tileFlag != TileFlag::Window) return nullptr;
  AIRoom* room = lastFloorTag->outSideOfRoom.get();
  if (!room || room != YanderePlayerView::Room(*playerChar) || room->windowsPositions.empty()) return nullptr;
  return room;
}

bool YandereController::HeadForNextWaypoint() {
  if (Waypoint* next = aI->chosenPoint.get()) {
    aI->isSearchingForWayPoints = false;
    waypointSearch_ = 0;
    patrol.prevWaypoint = next;
    wayPointChosenLocation = next->transform()->position();
    aI->chosenPoint = nullptr;
    PatrolToDestination(wayPointChosenLocation);
    return true;
  }
  if (aI->isSearchingForWayPoints && aI->IsRunning(waypointSearch_)) return false;
  if (aI->isSearchingForWayPoints && waypointSearch_ != 0) {
    // Her search found nothing near her: she walks on to the next waypoint of
    // the round rather than stand here for good.
    engine::Log::Warning(gameObject()->name() + ": null waypoints; walking on to the next waypoint of the round");
    aI->isSearchingForWayPoints = false;
    waypointSearch_ = 0;
    patrol.prevWaypoint = nullptr;
    wayPointChosenLocation = aI->GetNextWaypointPosition();
    PatrolToDestination(wayPointChosenLocation);
    return true;
  }
  // No search, or one she cannot follow (started elsewhere, or a flag left
  // set): she starts her own, so she knows when it is over.
  aI->StopCoroutine("getNextPointToSearch");
  aI->isSearchingForWayPoints = true;
  waypointSearch_ = aI->StartCoroutine("getNextPointToSearch", aI->getNextPointToSearch());
  return false;
}

void YandereController::WaypointSequence() {
  if (PathCompleted()) RunToDestination(aI->GetNextWaypointPosition());
}

// --- Searching ---------------------------------------------------------------------

bool YandereController::SearchingState(float step) {
  // 1. Enraged, she goes for the kill.
  if (mood->IsEnraged()) {
    CancelLookAround();
    EnrageYandere();
    return false;
  }
  // 2. A kidnap chance wins over everything else.
  isRun = false;
  if (playerChar->canBeKidnapped) {
    SetState(AIState::KidnapSenpai);
    return false;
  }
  // 3. Violent, she turns on a close player she can reach.
  if (TemperIs(KuruneState::Yangire) && !playerChar->isInLocker && aI->DistanceReachedPlayerAndAI(kPounceRange)) {
    CancelLookAround();
    SetState(AIState::LookAround);
    patrol.isLookingAround = false;
    PatrolToDestination(aI->RandomNavSphere(PlayerPosition(), kPounceSpread, engine::NavMesh::AllAreas));
    return false;
  }
  // 4. Patrolling means the player has not noticed her.
  playerKnows = false;
  patrol.timeBeforeRecheckingTheLocker = std::max(0.0f, patrol.timeBeforeRecheckingTheLocker - step);
  // 5-6. What she sees, else the detours she may take.
  if (IsInViewRange())
    ReactToSightingOnPatrol();
  else if (CheckSurroundingsOnPatrol())
    return false;
  // 7-8. At the waypoint, or on the way.
  return PathCompleted() ? PauseAtWaypoint(step) : WalkThePatrol(step);
}

void YandereController::ReactToSightingOnPatrol() {
  CheckIfPlayerInLocker();
  patrol.isLookingAround = false;
  DisablePendingAnimations();
  const bool seen = aI->playerLookingAt();
  if (aI->GetPlayerDistance() > kInvestigateRange) {
    HeyYouWhenLookedAt();
    CancelLookAround();
    lastPlayerPos = PlayerPosition();
    lastTimeDetected = 0.0f;
    SetState(AIState::Investigating);
    PatrolToDestination(PlayerPosition());
  } else if (aI->DistanceReachedPlayerAndAI(kFoundRange)) {
    SetState(AIState::FoundYou);
    if (seen) {
      if (aI->DistanceReachedPlayerAndAI(kStareRange) && TemperIs(KuruneState::Yandere))
        DetectPlayerWithCrazy(true);
      else if (facial)
        facial->FoundYou(false);
    }
    if (!aI->DistanceReachedPlayerAndAI(kOnThePlayer)) {
      CancelLookAround();
      ChaseThePlayer();
    }
  } else {
    CancelLookAround();
    if (seen && facial) facial->FoundYou(false);
    SetState(AIState::FindingSpot);
  }
}

bool YandereController::CheckSurroundingsOnPatrol() {
  // A temper just changed: she looks around wildly first.
  if (TemperIs(KuruneState::Yangire) && newlySwitched) {
    aI->prevState = AIState::Searching;
    LookingAroundCrazy();
    return true;
  }
  const AIRoom* herRoom = lastFloorTag ? lastFloorTag->room.get() : nullptr;
  if (mood->CanGoToPowerRoom() && !herRoom && GoCutThePower()) return true;
  if (AIRoom* watched = RoomToWatchThroughWindows()) {
    CancelLookAround();
    LookThroughWindow(*watched);
    return true;
  }
  if (herRoom) return herRoom == YanderePlayerView::Room(*playerChar) && TryBreakGlass();
  return LookIntoTheWatchedCamera();
}

bool YandereController::GoCutThePower() {
  const DoorKeyManagerRole* keys = engine()->FindObjectOfType<DoorKeyManagerRole>();
  AIRoom* storage = keys ? keys->StorageRoom() : nullptr;
  if (!storage || !storage->roomPoint) {
    WarnOnce(gameObject()->name() +
             (keys ? ": the door-and-key manager names no storage room with a roomPoint"
                   : ": no door-and-key manager to find the storage room") +
             "; the power cut is skipped");
    return false;
  }
  CancelLookAround();
  slowDownType = SlowDownType::PowerShutDown;
  harass.hideRoom = storage;
  MoveToCertainLocation(storage->roomPoint->transform()->position());
  return true;
}

bool YandereController::LookIntoTheWatchedCamera() {
  if (!mood->CheckIfCanLookAtCamer() || !lastFloorTag || lastFloorTag->aiFloorType != AIFloor::Hall) return false;
  const CustomTag* playerTile = YanderePlayerView::FloorTag(*playerChar);
  if (!YanderePlayerView::Room(*playerChar) || !playerTile || playerTile->Tag != CustomTag::kStartTag) return false;
  const CctvRole* cameras = engine()->FindObjectOfType<CctvRole>();
  if (!cameras) {
    WarnOnce(gameObject()->name() + ": no CCTV system to tell which camera the player watches");
    return false;
  }
  if (lastFloorTag->cameraRecordTag != cameras->CurrentChannelLive()) return false;
  CancelLookAround();
  LookAtCamera(lastFloorTag->cameraRecordTag);
  // A channel the system cannot show her is skipped, and the patrol goes on.
  return State() == AIState::LookAtCamera;
}

bool YandereController::PauseAtWaypoint(float step) {
  // 1. Arrived: how long she stays, and whether she calls out to a hider.
  if (patrol.nextWaypointMoveTimer == 0.0f) {
    patrol.nextWaypointMoveTimer = kWaypointPauses[static_cast<size_t>(engine::Random::Range(0, 3))];
    Waypoint* reached = patrol.prevWaypoint.get();
    bool callOut = reached != nullptr;
    if (reached && reached->type == WayPointType::Room) {
      if (reached->room) reached->room->isVisitedRoom = true;
      reached->pointVisitedBefore = true;
      patrol.nextWaypointMoveTimer = kRoomPause;
    } else if (reached && !reached->pointVisitedBefore) {
      callOut = engine::Random::Range(0, 10) <= 1;
    }
    if (callOut && facial) facial->DontHide();
  }
  // 2. The pause, with a glance now and then.
  GlanceWhilePausing(step);
  // 3. A noise draws her off.
  if (NoisePull(step, kPatrolNoiseThreshold)) return true;
  // 4. On to the next waypoint.
  if (patrol.nextWaypointMoveTimer == 0.0f) {
    patrol.isLookingAround = false;
    engine::Log::Info("walking to spot");
    HeadForNextWaypoint();
  }
  return true;
}

void YandereController::GlanceWhilePausing(float step) {
  if (patrol.nextWaypointMoveTimer <= 0.0f) {
    if (settings.lookAtIK) settings.lookAtIK->setEnabled(false);
    return;
  }
  if (settings.lookAtIK) settings.lookAtIK->setEnabled(true);
  if (!patrol.isLookingAround && patrol.nextWaypointMoveTimer >= kGlancePauseLeft &&
      patrol.delayBetweenLooking > kGlanceSpacing) {
    patrol.delayBetweenLooking = 0.0f;
    if (TemperIs(KuruneState::Yandere)) {
      // Standing at a waypoint she only turns her head to the sides.
      if (settings.lookAtAnim)
        settings.lookAtAnim->SetTrigger(engine::Random::Range(0, 2) == 0 ? kLookLeft : kLookRight);
    } else {
      if (settings.lookAtIK) settings.lookAtIK->setEnabled(false);
      SetTrigger(Param::LookingAroundCrazy);
    }
  }
  patrol.isLookingAround = false;
  patrol.delayBetweenLooking += step;
  patrol.nextWaypointMoveTimer = std::max(0.0f, patrol.nextWaypointMoveTimer - step);
  if (patrol.nextWaypointMoveTimer == 0.0f && settings.lookAtIK) settings.lookAtIK->setEnabled(false);
}

bool YandereController::WalkThePatrol(float step) {
  AIInteractibleObject* door = aI->DetectDoor(false);
  playerInteractedDoor = door;
  if (door) engine::Log::Info(door->gameObject()->name());
  if (IsDoorCanBeInteracted(door)) {
    CancelLookAround();
    RunDoorCheckUp(*door);
    return true;
  }
  if (NoisePull(step, kPatrolNoiseThreshold) || !playerChar->isInLocker) return true;
  if (!lockerToCheck) return !LockerHunt();
  if (IsLockerCanBeInteracted(lockerToCheck.get())) {
    CancelLookAround();
    RunLockUpCheckUp(*lockerToCheck);
  }
  return true;
}

// --- Investigating -------------------------------------------------------------------

bool YandereController::InvestigatingState(float step) {
  // 1. Temper and the kidnap chance.
  if (mood->IsEnraged()) {
    EnrageYandere();
    return false;
  }
  if (playerChar->canBeKidnapped) {
    SetState(AIState::KidnapSenpai);
    return false;
  }
  // 2. She sees the player again.
  if (PlayerFoundDetection()) return true;
  // 3. The player's room is right behind the window she passes.
  if (AIRoom* watched = RoomToWatchThroughWindows()) {
    LookThroughWindow(*watched);
    return false;
  }
  // 4. Arrived where she last noticed the player.
  const bool arrived = DistanceTo(lastPlayerPos) < kArrivedAtLastSeen;
  if (arrived) {
    if (facial) facial->SetFoundYouTimer();
    enemyKnows = false;
    patrol.numberOfTimesLookedAround = mood->angerLevel;
    SetState(aI->DistanceReachedPlayerAndAI(kLookAroundRange) ? AIState::LookAround : AIState::Searching);
  }
  // 5. Either way she keeps that place as her goal, at her search pace.
  wayPointChosenLocation = lastPlayerPos;
  if (playerAgent) playerAgent->speed = SearchPace();
  SetNewDestination(lastPlayerPos);
  // 6. On the way: doors, and the locker the player may hide in.
  if (!arrived && (CheckDoorAhead() || LockerHunt())) return false;
  // 7. A noise draws her on.
  NoisePull(step, kNoiseThreshold);
  return true;
}

// --- LookAround ----------------------------------------------------------------------

bool YandereController::LookAroundState(float step) {
  if (PlayerFoundDetection()) {
    dontLookForced = false;
    patrol.isLookingAround = false;
    return false;
  }
  if (!PathCompleted()) return LookAroundWhileWalking(step);
  if (patrol.isLookingAround) return FinishLookingAround(step);
  StartLookingAround();
  return true;
}

bool YandereController::LookAroundWhileWalking(float step) {
  AIInteractibleObject* door = aI->DetectDoor(false);
  playerInteractedDoor = door;
  if (door && door->dynamicObj && door->dynamicObj->GetLockStatus()) {
    door->foundLocked = true;
    // Near the player she tries to get round the locked door by a short way.
    if (aI->DistanceReachedPlayerAndAI(kLockedDoorRange)) {
      patrol.isLookingAround = false;
      const Vector3 around = aI->RandomNavSphere(PlayerPosition(), kLockedDoorSpread, engine::NavMesh::AllAreas);
      if (aI->GetDistanceWithNavmeshPathFinding(transform()->position(), around, "enemy") < kLockedDoorDetour) {
        CancelLookAround();
        PatrolToDestination(around);
        return false;
      }
    }
    dontLookForced = false;
    if (HeadForNextWaypoint()) return LeaveLookAroundForWaypoint();
  }
  if (IsDoorCanBeInteracted(door)) {
    CancelLookAround();
    dontLookForced = false;
    RunDoorCheckUp(*door);
  } else if (!aI->PlayerAttactAI()) {
    if (LockerHunt()) {
      dontLookForced = false;
      return false;
    }
    patrol.timeBeforeAIStartsToAttract = 0.0f;
  } else {
    dontLookForced = false;
    NoisePull(step, kNoiseThreshold);
  }
  return true;
}

bool YandereController::FinishLookingAround(float step) {
  if (patrol.delayBetweenLooking <= kLookAroundTime) {
    patrol.delayBetweenLooking += step;
    return true;
  }
  // The player is right here somewhere: a step closer and another look, as
  // many times as her anger gave her looks when she arrived.
  if (patrol.numberOfTimesLookedAround > 0 && aI->DistanceReachedPlayerAndAI(kOnThePlayer)) {
    CancelLookAround();
    patrol.isLookingAround = false;
    patrol.numberOfTimesLookedAround -= 1;
    PatrolToDestination(aI->RandomNavSphere(PlayerPosition(), kCloserSpread, engine::NavMesh::AllAreas));
    return false;
  }
  dontLookForced = false;
  if (HeadForNextWaypoint()) return LeaveLookAroundForWaypoint();
  return true;
}

bool YandereController::LeaveLookAroundForWaypoint() {
  CancelLookAround();
  SetState(AIState::Searching);
  return false;
}

void YandereController::StartLookingAround() {
  StopAgent(true);
  patrol.delayBetweenLooking = 0.0f;
  patrol.isLookingAround = true;
  if (TemperIs(KuruneState::Yandere)) {
    dontLookForced = false;
    static constexpr std::array<const char*, 3> kLooks = {kLookLeft, kLookRight, kLookBehind};
    if (settings.lookAtAnim) settings.lookAtAnim->SetTrigger(kLooks[static_cast<size_t>(engine::Random::Range(0, 3))]);
  } else {
    dontLookForced = true;
    SetTrigger(Param::LookingAroundCrazy);
  }
}
