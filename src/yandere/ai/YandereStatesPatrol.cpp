// Her hunting handlers: finding a stalk point near the player and walking to
// it, and the door check-up she breaks off for when a closed door is ahead.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "interaction/DynamicObject.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereMoodController.h"
#include "yandere/ai/YanderePlayerView.h"
#include "yandere/ai/YandereRoles.h"
#include "yandere/markup/AIInteractibleObject.h"
#include "yandere/markup/CustomTag.h"
#include "yandere/markup/StalkPoint.h"

namespace {
/// Closer than this to the player she stops looking for cover and comes at them.
constexpr float kCloseInRange = 8.0f;
/// Seconds she looks for a stalk point before going back to the last place she saw the player.
constexpr float kFindSpotPatience = 2.0f;
/// Seconds she spends creeping up behind the player.
constexpr float kScareTime = 20.0f;
}  // namespace

bool YandereController::IsDoorCanBeInteracted(const AIInteractibleObject* door) const {
  if (!door || isAttacking) return false;
  const DynamicObject* moving = door->dynamicObj.get();
  return moving && !moving->isOpened && !moving->GetLockStatus();
}

void YandereController::RunDoorCheckUp(AIInteractibleObject& door) {
  playerInteractedDoor = &door;
  aI->prevState = State();
  DisablePendingAnimations();
  SetState(AIState::InteractingWithDoor);
  patrol.isLookingAround = false;
  const engine::Vector3 spot = door.GetNearestDoorPoint(transform()->position());
  if (mood->IsUpset())
    RunToDestination(spot);
  else
    PatrolToDestination(spot);
}

bool YandereController::CheckDoorAhead() {
  AIInteractibleObject* door = aI->DetectDoor(false);
  playerInteractedDoor = door;
  if (!IsDoorCanBeInteracted(door)) return false;
  RunDoorCheckUp(*door);
  return true;
}

bool YandereController::FindingSpotState(float step) {
  CheckIfPlayerInLocker();
  if (mood->IsEnraged()) {
    EnrageYandere();
    return false;
  }
  inChase = true;
  const CustomTag* playerTile = YanderePlayerView::FloorTag(*playerChar);
  // Inside a room there is no cover worth peeking from, so a running search is dropped.
  if (playerTile && playerTile->aiFloorType == AIFloor::Room) aI->searchingForStalkPoints = false;
  if (!CheckDoorAhead() && !aI->searchingForStalkPoints) aI->SearchForStalkPoints();
  if (aI->chosenStalkPoint) {
    // A spot found wins over the door she was about to check.
    RunToDestination(aI->chosenStalkPoint->transform()->position());
    SetState(AIState::Moving);
    return true;
  }
  if (aI->DistanceReachedPlayerAndAI(kCloseInRange)) {
    SetState(AIState::FoundYou);
    if (facial && aI->playerLookingAt()) facial->FoundYou(false);
    ChaseThePlayer();
    return true;
  }
  patrol.timeBeforeFindSpotFails += step;
  if (patrol.timeBeforeFindSpotFails > kFindSpotPatience) {
    patrol.timeBeforeFindSpotFails = 0.0f;
    SetState(AIState::Investigating);
    PatrolToDestination(lastPlayerPos);
  }
  return true;
}

bool YandereController::MovingState() {
  CheckIfPlayerInLocker();
  if (!aI->chosenStalkPoint) {
    SetState(AIState::Investigating);
    PatrolToDestination(lastPlayerPos);
    return true;
  }
  if (PathCompleted()) {
    SetState(AIState::Stalking);
    return true;
  }
  if (!CheckDoorAhead() && aI->DistanceReachedPlayerAndAI(kCloseInRange) && aI->PlayerCanDetectAI()) {
    if (aI->playerLookingAt()) {
      // The chase ends the step: the stalk point check below must not take it back.
      SetState(AIState::FoundYou);
      ChaseThePlayer();
      return false;
    } else {
      SneakBehindPlayer();
      return false;
    }
  }
  if (!aI->CheckIfChosenPointIsStillValid()) {
    // A spot gone bad wins over the door she was about to check.
    aI->chosenStalkPoint = nullptr;
    SetState(AIState::FindingSpot);
  }
  return true;
}

void YandereController::SneakBehindPlayer() {
  aI->chosenStalkPoint = nullptr;
  SetState(AIState::ScarePlayer);
  patrol.scareTimer = kScareTime;
  if (playerChar->backSpot)
    RunToDestination(playerChar->backSpot->transform()->position());
  else
    WarnOnce(gameObject()->name() + ": the player has no backSpot to creep up to");
}
