// Her key theft after the push that took a key: she shows the player the key
// for two seconds, picks a classroom the player is not in, runs there and
// puts the key down at one of its key spawn points, then guards it from a
// locker or from inside the room (YandereStatesHiding.cpp).
//
// A stolen key is never lost: were she called away on her way to the hiding
// room (an alert, the power, the keypad), a key that stayed in her hand would
// lock its room, and the code digit behind it, for good. Leaving that way she
// puts it down at her feet instead.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "interaction/KeyNameTag.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YanderePlayerView.h"
#include "yandere/markup/AIRoom.h"
#include "yandere/markup/Waypoint.h"

namespace {
/// She shows the stolen key this long (s).
constexpr float kShowTheKey = 2.0f;
/// No key id: a key without a name tag opens nothing the player could hold.
constexpr int kNoKeyId = -1;
}  // namespace

void YandereController::YourKey() { SetState(AIState::YourKey); }

void YandereController::HideTheKeyInOtherRoom() { SetState(AIState::HideTheKey); }

bool YandereController::YourKeyState(float step) {
  if (!PathCompleted()) return true;
  RotateTowardsObject(PlayerPosition());
  StopAgent(true);
  if (harass.delayBetweenNextInteract > kShowTheKey) {
    harass.delayBetweenNextInteract = 0.0f;
    if (settings.keyObj) settings.keyObj->SetActive(false);
    SetState(AIState::HideTheKey);
    return false;
  }
  harass.delayBetweenNextInteract += step;
  return true;
}

bool YandereController::HideTheKeyState() {
  slowDownType = SlowDownType::StealKey;
  DoorKeyManagerRole* keys = engine()->FindObjectOfType<DoorKeyManagerRole>();
  if (!keys) WarnOnce(gameObject()->name() + ": no door-and-key manager to choose a room to hide the key in");
  AIRoom* room = keys ? keys->GetRoomToHideKey(YanderePlayerView::FloorTag(*playerChar)) : nullptr;
  harass.hideRoom = room;
  if (!room || !room->roomPoint) {
    NoRoomToHideTheKey();
    return true;
  }
  engine::Log::Info("Room chosen for hiding " + room->roomName +
                    " lock status : " + (room->isLockedRoom ? "True" : "False"));
  MoveToCertainLocation(room->roomPoint->transform()->position());
  return true;
}

void YandereController::NoRoomToHideTheKey() {
  engine::Log::Warning(gameObject()->name() + ": last room is null");
  SetState(AIState::Searching);
}

void YandereController::HideTheStolenKey(AIRoom& room) {
  engine::GameObject* key = stolenKey.get();
  slowDownType = SlowDownType::Normal;
  if (!key) {
    WarnOnce(gameObject()->name() + ": she reached the room to hide a key in without one");
    SetState(AIState::Searching);
    return;
  }
  std::vector<const engine::Transform*> points;
  for (const auto& point : room.keySpawnPoints)
    if (point) points.push_back(point.get());
  if (points.empty())
    WarnOnce(gameObject()->name() + ": room " + room.roomName + " has no keySpawnPoints; the key lies at her feet");
  const engine::Vector3 at =
      points.empty() ? transform()->position()
                     : points[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(points.size())))]->position();
  key->transform()->setPosition(at);
  key->SetActive(true);
  guardKey = key;
  stolenKey = nullptr;
  const KeyNameTag* tag = key->GetComponent<KeyNameTag>();
  if (!tag) WarnOnce(gameObject()->name() + ": the stolen key " + key->name() + " has no KeyNameTag");
  stolenKeyId = tag ? tag->keyId : kNoKeyId;
  if (!room.pointsForWaitingInside.empty() && engine::Random::Range(0, 2) == 0)
    WaitForAmbushInsideRoom();
  else
    HideInsideLockerCurrentRoom();
}

void YandereController::PutDownStolenKeyWhenLeaving(AIState next) {
  engine::GameObject* key = stolenKey.get();
  if (!key) return;
  // The way to the hiding room, and a door she opens on it.
  switch (next) {
    case AIState::YourKey:
    case AIState::HideTheKey:
    case AIState::MoveToLocation:
    case AIState::InteractingWithDoor:
      return;
    default:
      break;
  }
  engine::Log::Info(gameObject()->name() + ": leaving for " + std::string(AIStateName(next)) +
                    ", she puts the stolen key down at her feet");
  key->transform()->setPosition(transform()->position());
  key->SetActive(true);
  stolenKey = nullptr;
  if (settings.keyObj) settings.keyObj->SetActive(false);
  if (slowDownType == SlowDownType::StealKey) slowDownType = SlowDownType::Normal;
}
