#pragma once
// Components of later subsystems that doors, items and the interaction ray
// call into, reduced to what is asked of them here. The real components derive
// from these roles, so the lookups below find them by type in the scene; until
// they exist the lookups find nothing and the step that needs them is skipped.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "player/body/PlayerRoles.h"

class AIInteractibleObject;
class AIRoom;
class CustomTag;
class KeyNameTag;

/// The yandere's state machine and perception, as doors see her.
class YandereRole : public YandereBodyRole {
 public:
  /// Her high-level state (the AIState number).
  virtual int AIStateValue() const = 0;
  virtual void AlertToPlayerPosition(bool force, bool run) = 0;
  /// She is closer than `minDist` units to the player.
  virtual bool DistanceReachedPlayerAndAI(float minDist) const = 0;
  /// The slam of a door she kicked open hits the player.
  virtual void SlamOnPlayerFace() = 0;
  /// Puts her straight into another state (an AIState number), as the power and the keypad do.
  virtual void SetAIStateValue(int state) = 0;
  /// The floor tile she last stood on, as the security cameras follow her; none before her first.
  virtual const CustomTag* LastFloorTag() const { return nullptr; }
};

/// Her temper.
class YandereMoodRole : public engine::Component {
 public:
  virtual bool IsEnraged() const = 0;
  virtual void TriggerDoorOpenCloseEvent() = 0;
  /// Her calm, possessive temper (not the violent one).
  virtual bool IsCalmTemper() const = 0;
  virtual void IncreaseAngerNumber() = 0;
  /// The right code at the keypad: her kidnap attempt at the exit is armed.
  virtual void ArmExitKidnapAttempt() = 0;
};

/// The level's door-and-key placement, as the power lever, dropped keys and
/// the yandere's mood, alerts and key theft see it.
class DoorKeyManagerRole : public engine::Component {
 public:
  /// The electric puzzle beside the power lever is solved.
  virtual bool ElectricPuzzleSolved() const = 0;
  /// The room of the power lever she goes to when she cuts the power; none
  /// while the placement names no storage room.
  virtual AIRoom* StorageRoom() const { return nullptr; }
  /// The power lever's markup she pulls; none while the placement has none.
  virtual AIInteractibleObject* PowerSwitch() const { return nullptr; }
  /// Rooms locked at the start whose first door the player has unlocked.
  virtual int GetNumberOfKeysUnlocked() const = 0;
  /// More than one room that received a start key is still locked.
  virtual bool CheckIfRoomsHaveKeys() const = 0;
  /// Takes away the door key of a room she locked the player in; nothing when there is none.
  virtual void RemoveSpawnRandomDoorKey() = 0;
  /// Where she hides a stolen key, given the player's floor tile; none when no room fits.
  virtual AIRoom* GetRoomToHideKey(const CustomTag*) { return nullptr; }
  /// Locks her captive into `room` with its key somewhere inside.
  virtual void SpawnRandomDoorLockKeyInRoomAndLockDoor(AIRoom&) {}
  /// The room a key id opens, for a key dropped from the inventory; empty when unknown.
  virtual std::string KeyRoomName(int) const { return {}; }
  /// A key of `roomName` lying at `position`, as a start key is laid; none when the placement has no key template.
  virtual KeyNameTag* SpawnKey(int, const std::string&, const engine::Vector3&) { return nullptr; }
  /// Closes and locks the registry around the chair as the player is tied to it.
  virtual void CloseDoorAndLockRegistryRoom() {}
  /// The shards a broken door pane leaves on the floor; empty while the level gives none.
  virtual engine::Prefab GlassTrapPrefab() const { return {}; }
};

/// The yandere's markup on a door or locker.
class AIInteractibleRole : public engine::Component {
 public:
  /// The door's room is no longer locked to her.
  virtual void UnlockRoom() = 0;
  virtual void BreakGlassWindow() = 0;
};

/// The yandere's AIState numbers doors test; her controller static_asserts them against AIState.
namespace AIStateNumber {
inline constexpr int WaitInsideRoom = 28;
inline constexpr int HideInsideLocker = 30;
inline constexpr int LockRoomAndCount = 46;
inline constexpr int Attacking = 4;
inline constexpr int ScarePlayer = 16;
inline constexpr int GiveSpace = 40;
inline constexpr int LookAtCamera = 36;
}  // namespace AIStateNumber

/// A hand object that refills from an inventory part (a lamp from oil, a flashlight from batteries).
class ReloadableRole : public engine::Component {
 public:
  /// The message that carries out a refill the role accepted.
  static constexpr const char* kReloadMessage = "Reload";
  virtual bool CanReload() const = 0;
};

/// A level marker that names what an object is made of for shots (the level's
/// CustomTag); it wins over the object's own tag.
class SurfaceTagRole : public engine::Component {
 public:
  virtual const std::string& SurfaceTag() const = 0;
};

/// The level's shared one-shot sounds that pickups play.
class PickupSoundsRole : public ClothSoundRole {
 public:
  virtual void PlayHealthPack() = 0;
  virtual void PutShoesOnSound() = 0;
};

/// The run's data that survives scene changes, as pickups read it.
class RunDataRole : public RunDifficultyRole {
 public:
  /// The run was started on the easy difficulty.
  virtual bool EasyDifficulty() const = 0;
};
