#pragma once
// Components of later subsystems that doors, items and the interaction ray
// call into, reduced to what is asked of them here. The real components derive
// from these roles, so the lookups below find them by type in the scene; until
// they exist the lookups find nothing and the step that needs them is skipped.
#include <string>

#include "engine/core/Component.h"
#include "player/PlayerRoles.h"

/// The yandere's state machine and perception, as doors see her.
class YandereRole : public YandereBodyRole {
 public:
  /// Her per-step routine runs only while set; a door unlock wakes her.
  bool isActive = false;
  /// Her high-level state (the AIState number).
  virtual int AIStateValue() const = 0;
  virtual void AlertToPlayerPosition(bool force, bool run) = 0;
  /// She is closer than `minDist` units to the player.
  virtual bool DistanceReachedPlayerAndAI(float minDist) const = 0;
  /// Units between her and the player.
  virtual float GetPlayerDistance() const = 0;
  /// The slam of a door she kicked open hits the player.
  virtual void SlamOnPlayerFace() = 0;
};

/// Her temper.
class YandereMoodRole : public engine::Component {
 public:
  virtual bool IsEnraged() const = 0;
  virtual void TriggerDoorOpenCloseEvent() = 0;
};

/// The level's door-and-key manager, through which the power lever reads the electric puzzle.
class DoorKeyManagerRole : public engine::Component {
 public:
  virtual bool ElectricPuzzleSolved() const = 0;
};

/// The yandere's markup on a door or locker.
class AIInteractibleRole : public engine::Component {
 public:
  /// The door's room is no longer locked to her.
  virtual void UnlockRoom() = 0;
  virtual void BreakGlassWindow() = 0;
};

/// A key pickup's name tag: the key the player takes in hand.
class KeyNameTagRole : public engine::Component {
 public:
  int keyId = -1;
  std::string roomName;
};

/// The yandere's AIState numbers doors test.
namespace AIStateNumber {
inline constexpr int WaitInsideRoom = 28;
inline constexpr int HideInsideLocker = 30;
inline constexpr int LockRoomAndCount = 46;
}  // namespace AIStateNumber

/// A hand object that refills from an inventory part (a lamp from oil, a flashlight from batteries).
class ReloadableRole : public engine::Component {
 public:
  virtual bool CanReload() const = 0;
};
