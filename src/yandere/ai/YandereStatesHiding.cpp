// Where she lies in wait after hiding a stolen key or cutting the power:
// standing inside the room, or crouched in one of its lockers. Guarding a key
// she comes out for the player who takes it back; after a power cut, for the
// player who goes for the lever. Every wait ends after 60 seconds.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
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
/// The shared limit of her waits (s).
constexpr float kWaitLimit = 60.0f;
/// On her way to wait, a player this close who looks at her is attacked.
constexpr float kSeenOnTheWay = 10.0f;
/// After a power cut, a player this close to the lever is attacked, or crept up on from the locker.
constexpr float kLeverGuard = 5.0f;
constexpr float kLeverGuardFromLocker = 3.0f;
/// Her locker stands open this long (s, of her steps in all) before she jumps out.
constexpr float kLockerOpenBeforeJump = 0.25f;
/// A locker's spots: in front, beside, in its doorway (where she crouches).
constexpr size_t kLockerFront = 0;
constexpr size_t kLockerInside = 2;
}  // namespace

// --- entry points ---------------------------------------------------------------------

void YandereController::WaitForAmbushInsideRoom() {
  SetState(AIState::WaitInsideRoom);
  const AIRoom* room = harass.hideRoom.get();
  std::vector<const engine::Transform*> points;
  if (room)
    for (const auto& point : room->pointsForWaitingInside)
      if (point) points.push_back(point.get());
  if (points.empty()) {
    WarnOnce(gameObject()->name() + ": " + (room ? "room " + room->roomName : std::string("no hideRoom")) +
             " has no pointsForWaitingInside; she waits where she stands");
    return;
  }
  RunToDestination(points[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(points.size())))]->position());
}

void YandereController::HideInsideLockerCurrentRoom() {
  AIRoom* room = harass.hideRoom.get();
  if (!room) {
    WarnOnce(gameObject()->name() + ": no hideRoom to hide in a locker of; she searches");
    SetState(AIState::Searching);
    return;
  }
  std::vector<AIInteractibleObject*> lockers;
  for (const auto& locker : room->lockers)
    if (locker && locker->dynamicObj) lockers.push_back(locker.get());
  if (lockers.empty()) {
    WarnOnce(gameObject()->name() + ": room " + room->roomName + " has no lockers to hide in; she waits inside");
    WaitForAmbushInsideRoom();
    return;
  }
  AIInteractibleObject* locker = lockers[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(lockers.size())))];
  harass.currentLockerForHide = locker;
  if (locker->dynamicObj->isOpened) locker->dynamicObj->UseObject(false);
  SetState(AIState::HideInsideLocker);
  RunToDestination(LockerSpot(*locker, kLockerInside));
}

// --- shared by the waits --------------------------------------------------------------

bool YandereController::WaitedTooLong(float step) {
  mood->waitingExpireTimer += step;
  if (mood->waitingExpireTimer < kWaitLimit) return false;
  mood->waitingExpireTimer = 0.0f;
  AlertToPlayerPosition(true, false);
  return true;
}

bool YandereController::PlayerInHerRoom() const {
  const AIRoom* herRoom = lastFloorTag ? lastFloorTag->room.get() : nullptr;
  return herRoom && herRoom == YanderePlayerView::Room(*playerChar);
}

bool YandereController::PlayerHoldsGuardedKey() const {
  // Without a key to guard `stolenKeyId` is the last theft's, or 0 (another room's key).
  return guardKey && YanderePlayerView::HoldsKey(*playerChar, stolenKeyId);
}

bool YandereController::PlayerNearPowerSwitch(float range) const {
  const DoorKeyManagerRole* keys = engine()->FindObjectOfType<DoorKeyManagerRole>();
  const AIInteractibleObject* lever = keys ? keys->PowerSwitch() : nullptr;
  if (!lever) {
    WarnOnce(gameObject()->name() + ": no powerSwitch in the door-and-key manager to guard");
    return false;
  }
  return engine::Vec3::Distance(PlayerPosition(), lever->transform()->position()) < range;
}

// --- waiting inside -------------------------------------------------------------------

bool YandereController::WaitInsideRoomState(float step) {
  // 1. On the way, a player close by who looks at her is attacked.
  if (!PathCompleted()) {
    if (!aI->DistanceReachedPlayerAndAI(kSeenOnTheWay) || !aI->playerLookingAt()) return true;
    isInteracting = false;
    ComeAtThePlayer();
    return false;
  }
  // 2. Waiting.
  if (WaitedTooLong(step)) return false;
  StopAgent(true);
  RotateTowardsObject(PlayerPosition());
  if (!PlayerInHerRoom()) return true;
  if (guardKey) {
    // Guarding a key: the player who takes it, or comes within sight of her, is hers.
    if (!PlayerHoldsGuardedKey() && !aI->PlayerCanDetectAI()) return true;
    QuickKuruneSwitchToYangire();
    if (!aI->playerLookingAt()) {
      ScarePlayer();
      return false;
    }
    ComeAtThePlayer();
    return false;
  }
  // After a power cut: the player who goes for the lever, or sees her.
  if (!PlayerNearPowerSwitch(kLeverGuard) && !(aI->playerLookingAt() && aI->PlayerCanDetectAI())) return true;
  ComeAtThePlayer();
  return false;
}

// --- crouching in a locker ------------------------------------------------------------

bool YandereController::HideInsideLockerState(float step) {
  AIInteractibleObject* locker = harass.currentLockerForHide.get();
  if (!locker || !locker->dynamicObj) {
    WarnOnce(gameObject()->name() + ": the locker she hides in is gone; she searches");
    SetBool(Param::CrouchingHide, false);
    SetState(AIState::Searching);
    return true;
  }
  if (!PathCompleted()) return true;
  // 1. Crouched in it.
  if (WaitedTooLong(step)) return false;
  StopAgent(true);
  RotateTowardsObject(LockerSpot(*locker, kLockerFront));
  SetBool(Param::CrouchingHide, true);
  // 2. Seen: the locker open, or the key taken, she jumps out at the player.
  if (aI->playerLookingAt()) {
    if (!locker->dynamicObj->isOpened && !PlayerHoldsGuardedKey()) return true;
    if (!OutOfTheLocker(*locker, step)) return true;
    QuickKuruneSwitchToYangire();
    LeaveLockerForThePlayer();
    return false;
  }
  // 3. Unseen, guarding a key: the player who took it.
  if (guardKey) {
    if (!PlayerInHerRoom() || !PlayerHoldsGuardedKey() || !OutOfTheLocker(*locker, step)) return true;
    LeaveLockerForThePlayer();
    return false;
  }
  // 4. Unseen, after a power cut: the player at the lever is crept up on.
  const AIRoom* herRoom = lastFloorTag ? lastFloorTag->room.get() : nullptr;
  if (!herRoom || herRoom->roomName != AIRoom::kStorageName || !PlayerInHerRoom() ||
      !PlayerNearPowerSwitch(kLeverGuardFromLocker) || !OutOfTheLocker(*locker, step))
    return true;
  harass.currentLockerForHide = nullptr;
  ScarePlayer();
  return false;
}

bool YandereController::OutOfTheLocker(AIInteractibleObject& locker, float step) {
  SetBool(Param::CrouchingHide, false);
  if (!locker.dynamicObj->isOpened) locker.dynamicObj->UseObject(false);
  // 5. Her steps with the door open; the count goes with the rest of this behaviour's scratch.
  if (harass.waitForTheLockerToOpen > kLockerOpenBeforeJump) return true;
  harass.waitForTheLockerToOpen += step;
  return false;
}

void YandereController::LeaveLockerForThePlayer() {
  if (facial) facial->PlayRandomLaugh();
  SetState(AIState::Attacking);
  attackTarget = PlayerObject();
  PatrolToDestination(PlayerPosition());
  guardKey = nullptr;
}
