#pragma once
// The locker room of LockerRig as the room where she cuts the power or hides
// a stolen key: the power lever on its wall with its spot, key spawn points,
// two inside waiting points, a stolen key of room "Library" (id 14), her hand
// key, and the building's power as a switch the test sets. The door-and-key
// manager names this room as the storage room and as the room to hide keys in.
// She is put inside the room, on its floor, with the player.
#include "LockerFixture.h"
#include "engine/core/GameObject.h"
#include "interaction/DynamicObject.h"
#include "interaction/KeyNameTag.h"
#include "yandere/ai/YandereRoles.h"
#include "yandere/markup/Waypoint.h"

namespace yanderetest {

/// The building's power, on or off as the test says.
class PowerSwitchedByTest : public PowerRole {
 public:
  bool off = false;
  bool IsPowerOff() const override { return off; }
};

class HidingRig : public LockerRig {
 protected:
  static constexpr int kStolenKeyId = 14;
  inline static const engine::Vector3 kLeverAt{6.0f, 0.0f, -8.0f};
  inline static const engine::Vector3 kLeverSpotAt{6.0f, 0.0f, -7.0f};
  inline static const engine::Vector3 kRoomPointAt{2.0f, 0.0f, -6.0f};

  /// The room as the storage room, with her inside it in `state`.
  void ReadyInside(AIState state, KuruneState temper = KuruneState::Yandere) {
    Ready(state, temper);
    mood->setEnabled(false);  // her temper holds still
    controller->lastFloorTag = playerTile;
    her->transform()->setPosition(kRoomPointAt);
  }

  void AddToRoom() override {
    power = game->CreateGameObject("power")->AddComponent<PowerSwitchedByTest>();
    engine::GameObject* leverObject = game->CreateGameObject("lever");
    leverObject->transform()->setPosition(kLeverAt);
    lever = leverObject->AddComponent<DynamicObject>();
    lever->dynamicType = Type_Dynamic::Lever;
    lever->isOpened = true;  // up: the power is on
    leverMarker = leverObject->AddComponent<AIInteractibleObject>();
    leverMarker->powerSwitch = lever;
    leverMarker->room = room;
    leverMarker->pointsOfInteraction.push_back(Spot("lever spot", kLeverSpotAt));
    keys->storage = room;
    keys->powerSwitch = leverMarker;
    keys->hidingRoom = room;
    room->roomPoint = Spot("room point", kRoomPointAt)->AddComponent<Waypoint>();
    for (const engine::Vector3& at : {engine::Vector3{-4.0f, 0.0f, -9.0f}, engine::Vector3{4.0f, 0.0f, -9.0f}})
      room->keySpawnPoints.push_back(Spot("key spawn", at)->transform());
    for (const engine::Vector3& at : {engine::Vector3{-2.0f, 0.0f, -8.0f}, engine::Vector3{2.0f, 0.0f, -8.0f}})
      room->pointsForWaitingInside.push_back(Spot("inside waiting point", at)->transform());
    key = game->CreateGameObject("Drop_Key");
    key->AddComponent<KeyNameTag>()->SetKey(kStolenKeyId, "Library");
    key->SetActive(false);
    handKey = game->CreateGameObject("keyInHand", her->transform());
    handKey->SetActive(false);
    controller->settings.keyObj = handKey;
  }

  /// She carries the stolen key, shown in her hand.
  void CarryTheKey() {
    controller->stolenKey = key;
    handKey->SetActive(true);
  }

  /// The key lies hidden and she guards it.
  void GuardTheKey() {
    key->SetActive(true);
    controller->guardKey = key;
    controller->stolenKeyId = kStolenKeyId;
  }

  void PlayerHolds(int keyId) {
    player->hasKeyInHand = true;
    player->currentKeyIdInHand = keyId;
  }

  void PlayerFaces(const engine::Vector3& at) {
    engine::Vector3 to = at - player->transform()->position();
    to.y = 0.0f;
    player->transform()->setRotation(engine::Quat::LookRotation(to));
  }

  /// One frame with her switched off: moved colliders take their places in the physics world.
  void SettleWorld() {
    controller->isActive = false;
    game->Frame();
    controller->isActive = true;
  }

  void PlayerLooksAtHer() { PlayerFaces(her->transform()->position()); }
  void PlayerLooksAway() { PlayerFaces(2.0f * player->transform()->position() - her->transform()->position()); }

  PowerSwitchedByTest* power = nullptr;
  DynamicObject* lever = nullptr;
  AIInteractibleObject* leverMarker = nullptr;
  engine::GameObject* key = nullptr;
  engine::GameObject* handKey = nullptr;
};

}  // namespace yanderetest
