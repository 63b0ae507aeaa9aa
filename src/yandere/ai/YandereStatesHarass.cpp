// Her harassment of a player who hides in a room, at the room's main door:
// with `HideAndSeek` she runs to the door, swings it shut and chases the
// player out; with `SlamPlayerWithDoor` she shuts it from inside and waits
// outside, and kicks it open in the face of a player who comes to it. Her
// ambush beside the door, inside, waits for the player to come close.
// Her waits here count on the clock her waits share (WaitedTooLong).
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "interaction/DynamicNode.h"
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
#include "yandere/markup/StalkPoint.h"

using engine::Vector3;

namespace {
constexpr const char* kInteract = "Interact";
constexpr const char* kKick = "Kick";

/// Seconds on the way to the door before she gives the harassment up and attacks.
constexpr float kHarrassApproach = 1.0f;
/// A player closer than this to the main door would see her coming to it.
constexpr float kHarrassDoorClear = 10.0f;
constexpr float kSlamHarrassCooldown = 200.0f;
constexpr float kHideAndSeekHarrassCooldown = 100.0f;
constexpr float kCloseTheDoorDelay = 0.1f;
/// Seconds of her use of a door, not counted while the use animation plays.
constexpr float kDoorUseWait = 0.25f;
/// Door spots and nodes: 0 outside, 1 inside.
constexpr int kOutside = 0;
constexpr int kInside = 1;
/// Waiting outside, a player within this who looks at her makes her come.
constexpr float kNoticedOnTheWay = 10.0f;
/// A player this close to the closed door, looking at her, gets it kicked into the face.
constexpr float kKickReach = 3.0f;
/// A player this close to a door she slams open is knocked down.
constexpr float kSlamReach = 4.0f;
constexpr float kKickingTime = 0.25f;
/// Ambush: a player within this is struck, or crept up on.
constexpr float kAmbushReach = 3.0f;
/// Ambush: a player closer than this to the main door would walk out past her.
constexpr float kAmbushDoorClear = 2.0f;
constexpr float kAmbushSliceCooldown = 4.0f;

AIInteractibleObject* MainDoor(const AIRoom* room) {
  return room && !room->door.empty() ? room->door.front().get() : nullptr;
}

const engine::Transform* DoorSpot(const AIInteractibleObject& door, int index) {
  const auto& spots = door.pointsOfInteraction;
  return index < static_cast<int>(spots.size()) && spots[index] ? spots[index]->transform() : nullptr;
}

bool DoorOpen(const AIInteractibleObject& door) { return door.dynamicObj && door.dynamicObj->isOpened; }
}  // namespace

// --- choosing and starting a harassment -----------------------------------------------

bool YandereController::CheckIfCanHarrass() {
  if (!TemperIs(KuruneState::Yandere)) return false;
  const StalkPoint* spot = aI->chosenStalkPoint.get();
  const AIRoom* room = spot ? spot->roomStalkPoint.get() : (lastFloorTag ? lastFloorTag->room.get() : nullptr);
  if (!room || !(mood->CanHarrassPlayer() || mood->CanSecondHarrassPlayer())) return false;
  return !room->pointsForWaitingPlayer.empty();
}

bool YandereController::HarrassChosen() {
  AIRoom* hers = lastFloorTag ? lastFloorTag->room.get() : nullptr;
  if (!CheckIfCanHarrass() || !hers || hers != YanderePlayerView::Room(*playerChar)) return false;
  const AIInteractibleObject* door = MainDoor(hers);
  if (!door || !DoorOpen(*door) ||
      engine::Vec3::Distance(door->transform()->position(), PlayerPosition()) <= kHarrassDoorClear)
    return false;
  engine::Log::Info("chosen harrass");
  return HarrassPlayer(*hers);
}

bool YandereController::HarrassPlayer(AIRoom& room) {
  const AIInteractibleObject* door = MainDoor(&room);
  const bool slam = mood->CanHarrassPlayer();
  const engine::Transform* spot = door ? DoorSpot(*door, slam ? kInside : kOutside) : nullptr;
  if (!spot) {
    WarnOnce(gameObject()->name() + ": " + room.roomName + "'s main door has no pointsOfInteraction[" +
             std::to_string(slam ? kInside : kOutside) + "]; she does not harrass it");
    return false;
  }
  engine::Log::Info("Harrassing room " + room.roomName);
  SetState(AIState::Harrass);
  harass.timeBeforeHarrassExpires = 0.0f;
  isInteracting = false;
  harass.harrassRoom = &room;
  harass.waitingToCloseTheDoor = kCloseTheDoorDelay;
  if (slam) {
    aI->harrassMethodChosen = HarrassMethod::SlamPlayerWithDoor;
    PatrolToDestination(spot->position());
  } else {
    engine::Log::Info("distance found " +
                      std::to_string(aI->GetDistanceWithNavmeshPathFinding(transform()->position(), spot->position(), "enemy")));
    aI->harrassMethodChosen = HarrassMethod::HideAndSeek;
    RunToDestination(spot->position());
  }
  harass.doorInteractedForHarrass = false;
  return true;
}

bool YandereController::WaitForDoorInteract(int posToInteract) {
  AIInteractibleObject* door = playerInteractedDoor.get();
  if (!isInteracting) {
    isInteracting = true;
    SetTrigger(kInteract);
    if (door && !door->childrenNodes.empty()) {
      if (posToInteract < static_cast<int>(door->childrenNodes.size()) && door->childrenNodes[posToInteract])
        door->childrenNodes[posToInteract]->UseObject();
      else
        WarnOnce(gameObject()->name() + ": " + door->gameObject()->name() + " has no childrenNodes[" +
                 std::to_string(posToInteract) + "] to use");
    }
    patrol.doorOpenCoolDown = kDoorUseWait;
    return false;
  }
  if (!topStateInfo.IsName(kInteract)) patrol.doorOpenCoolDown -= time().fixedDeltaTime();
  if (patrol.doorOpenCoolDown > 0.0f) return false;
  isInteracting = false;
  return true;
}

// --- at the door -------------------------------------------------------------------------

bool YandereController::HarrassState(float step) {
  // 1. The door she harasses.
  lastTimeDetected = 0.0f;
  AIInteractibleObject* door = MainDoor(harass.harrassRoom.get());
  playerInteractedDoor = door;
  if (!door) {
    WarnOnce(gameObject()->name() + ": the room she harasses has no main door; she comes for the player");
    ComeAtThePlayer();
    return false;
  }
  // 2. A door too far away to reach unseen: she attacks instead.
  if (!PathCompleted()) {
    if (harass.timeBeforeHarrassExpires > kHarrassApproach) {
      harass.timeBeforeHarrassExpires = 0.0f;
      isInteracting = false;
      ComeAtThePlayer();
      return false;
    }
    harass.timeBeforeHarrassExpires += step;
    return true;
  }
  // 3. Hide-and-seek: the door swings shut and she comes in after the player at once.
  if (aI->harrassMethodChosen == HarrassMethod::HideAndSeek) {
    mood->HarrassPlayerSecondCooldown = kHideAndSeekHarrassCooldown;
    door->lastPointInteracted = kOutside;
    WaitForDoorInteract(kInside);
    isInteracting = false;
    RotateTowardsObject(PlayerPosition());
    aI->chosenStalkPoint = nullptr;
    SetState(AIState::RoomChase);
    ChaseThePlayer();
    return false;
  }
  // 4. The slam: shut from inside, then she waits outside for the player to come.
  // Her own use of the door calls her to the player as anyone's does, and that
  // ends her harassment's scratch: the room she harasses is kept across it.
  AIRoom* room = harass.harrassRoom.get();
  mood->HarrassPlayerCooldown = kSlamHarrassCooldown;
  door->lastPointInteracted = kInside;
  WaitForDoorInteract(kOutside);
  isInteracting = false;
  harass.harrassRoom = room;
  NowWaitOutSideRoom();
  return false;
}

void YandereController::FaceAlongDoor(const AIInteractibleObject& door) {
  if (const engine::Transform* spot = DoorSpot(door, kOutside))
    RotateTowardsObjectForward(spot->forward());
  else
    WarnOnce(gameObject()->name() + ": " + door.gameObject()->name() + " has no pointsOfInteraction[0] to face along");
}

bool YandereController::WaitForPlayerState(float step) {
  AIInteractibleObject* door = MainDoor(harass.harrassRoom.get());
  // 1. On the way to the outside spot.
  if (!PathCompleted()) {
    if (aI->DistanceReachedPlayerAndAI(kNoticedOnTheWay) && aI->playerLookingAt()) {
      isInteracting = false;
      ComeAtThePlayer();
      return false;
    }
    if (door) FaceAlongDoor(*door);
    return true;
  }
  // 2. Arrived: she waits, watching the player.
  if (WaitedTooLong(step)) return false;
  lastTimeDetected = 0.0f;
  StopAgent(true);
  RotateTowardsObject(PlayerPosition());
  if (!door || !door->dynamicObj) {
    WarnOnce(gameObject()->name() + ": the room she waits outside has no main door to watch");
    return true;
  }
  // 3. The player opened the door: she comes.
  if (door->dynamicObj->isOpened) {
    ComeAtThePlayer();
    return false;
  }
  // 4. The player at the closed door, looking at her: the kick.
  if (engine::Vec3::Distance(PlayerPosition(), door->transform()->position()) < kKickReach && aI->playerLookingAt()) {
    KickTheDoorOpen(*door);
    return false;
  }
  return true;
}

void YandereController::KickTheDoorOpen(AIInteractibleObject& door) {
  // The door's slam event knocks the player down (SlamOnPlayerFace).
  if (!door.childrenNodes.empty() && door.childrenNodes.front())
    door.childrenNodes.front()->YandereUseObject();
  else
    WarnOnce(gameObject()->name() + ": " + door.gameObject()->name() + " has no childrenNodes[0] to kick open");
  SetTrigger(kKick);
  if (facial) facial->PlayFullLaugh(true);
  SetState(AIState::SlamTheDoor);
  harass.kickingTime = kKickingTime;
}

bool YandereController::SlamTheDoorState(float step) {
  if (harass.kickingTime > 0.0f) {
    harass.kickingTime -= step;
    lastTimeDetected = 0.0f;
    SetAgentStopped(true);
    return true;
  }
  isAttacking = false;
  StopAgent(true);
  aI->stateBeforeDialogue = AIState::Attacking;
  SetState(AIState::Dialogue);
  timeBeforeNextAttack = 0.0f;
  if (facial) facial->PlayFullLaugh(true);
  return true;
}

void YandereController::SlamOnPlayerFace() {
  AIInteractibleObject* door = playerInteractedDoor.get();
  if (!door || !playerChar ||
      engine::Vec3::Distance(door->transform()->position(), PlayerPosition()) >= kSlamReach)
    return;
  door->BreakGlassWindow();
  if (SoundManagerRole* sounds = engine()->FindObjectOfType<SoundManagerRole>())
    sounds->PlayDoorSlam();
  else
    WarnOnce(gameObject()->name() + ": no SoundManager to slam the door with");
  playerChar->StartFallDown(0);
}

// --- the ambush ---------------------------------------------------------------------------

bool YandereController::CheckIfCanAmbush() {
  AIRoom* room = YanderePlayerView::Room(*playerChar);
  const AIRoom* hers = lastFloorTag ? lastFloorTag->room.get() : nullptr;
  if (!room || hers != room || !mood->CanAmbushPlayers() || YanderePlayerView::IsDrugged(*playerChar) ||
      room->pointsForWaitingPlayer.size() <= 1)
    return false;
  const AIInteractibleObject* door = MainDoor(room);
  if (!door || !DoorOpen(*door)) return false;
  const Vector3 doorAt = door->transform()->position();
  return engine::Vec3::Distance(PlayerPosition(), doorAt) > kAmbushDoorClear && !aI->playerLookingAtPoint(doorAt);
}

bool YandereController::AmbushingState(float step) {
  // The door of the room she lies in wait in; a door she used earlier elsewhere
  // may still be her `playerInteractedDoor`, so it is not the one she faces along.
  AIInteractibleObject* door = MainDoor(harass.harrassRoom.get());
  // 1. On the way to her spot beside the door.
  if (!PathCompleted()) {
    if (door) FaceAlongDoor(*door);
    return true;
  }
  // 2. Arrived: she waits, watching the player.
  if (WaitedTooLong(step)) return false;
  lastTimeDetected = 0.0f;
  StopAgent(true);
  RotateTowardsObject(PlayerPosition());
  const bool close = aI->DistanceReachedPlayerAndAI(kAmbushReach);
  const bool clear = aI->PlayerCanDetectAI();
  const bool looks = aI->playerLookingAt();
  // 3. The player walks into her, looking: the violent temper strikes.
  if (close && clear && looks) {
    if (TemperIs(KuruneState::Yangire)) {
      if (mood->nonLethal) {
        FakeAttackingPlayer();
      } else {
        SliceAtPlayer(true);
        timeBeforeNextAttack = kAmbushSliceCooldown;
      }
    }
    return false;
  }
  // 4. Close with the player's back to her: she creeps up.
  if (close && clear) {
    SneakBehindPlayer();
    return false;
  }
  // 5. Seen from afar, the player gone from the room, or the door shut: the wait is over.
  if (clear && looks) {
    ComeAtThePlayer();
    return false;
  }
  if (!YanderePlayerView::Room(*playerChar)) {
    aI->chosenStalkPoint = nullptr;
    SetState(AIState::Attacking);
    ChaseThePlayer();
    return true;
  }
  if (!door || !DoorOpen(*door)) {
    ComeAtThePlayer();
    return false;
  }
  return true;
}
