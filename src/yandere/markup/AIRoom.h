#pragma once
// One room of the school as the yandere knows it: its doors, lockers, lights,
// waypoints and the spots she uses around it, and what she remembers about
// the player hiding here. Almost everything is set by the level; the code
// keeps the flags below "kept at run time".
#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Light.h"
#include "yandere/markup/RoomTypes.h"

class AIInteractibleObject;
class HideBehind;
class KeyPointsInRoom;
class Waypoint;

class AIRoom : public engine::Component {
 public:
  /// The main hall, whose lockers stand in a long row and are found from further away.
  static constexpr const char* kMainHallName = "Main";
  /// The storage room, where the power lever is; she lies in wait there after cutting the power.
  static constexpr const char* kStorageName = "Storage";
  /// Seconds until one discovery of the player hiding here is forgotten.
  static constexpr float kForgetSeconds = 200.0f;
  /// Units within which a locker is found at a position; in the main hall.
  static constexpr float kLockerReach = 2.0f;
  static constexpr float kMainHallLockerReach = 4.0f;

  // --- set by the level ---
  std::string roomName;
  RoomType roomType = RoomType::ClassRoom;
  /// Entries may be empty.
  std::vector<engine::Ref<AIInteractibleObject>> lockers;
  /// The first is the main door.
  std::vector<engine::Ref<AIInteractibleObject>> door;
  engine::Ref<AIInteractibleObject> lightSwitch;
  std::vector<engine::Ref<engine::Light>> lights;
  /// The room's centre waypoint.
  engine::Ref<Waypoint> roomPoint;
  engine::Ref<KeyPointsInRoom> keypointSpawns;
  std::vector<engine::Ref<engine::Transform>> keySpawnPoints;
  /// Where she waits outside for the player, and inside.
  std::vector<engine::Ref<engine::Transform>> pointsForWaitingPlayer, pointsForWaitingInside;
  /// Where she looks through the windows from.
  std::vector<engine::Ref<engine::Transform>> windowsPositions;
  /// Where she drags the player to inside this room.
  engine::Ref<engine::Transform> pointToDrag;
  /// The desks she can hide behind.
  std::vector<engine::Ref<HideBehind>> hidingSpots;

  // --- kept at run time ---
  bool allowLights = true;
  bool isVisitedRoom = false;
  /// The player stands on this room's floor or in one of its lockers.
  bool playerInRoom = false;
  bool isLockedRoom = false;
  /// One flag per key spawn point: the one door-and-key placement used.
  std::vector<bool> spawnLocations;
  /// Discoveries of the player hiding in this room's lockers, decaying one per `kForgetSeconds`.
  int numberOfTimeHiddenHere = 0;
  float timeBeforeRoomIsForgotton = 0.0f;
  /// Used only to shuffle the lockers.
  std::mt19937 rng;

  AIRoom();
  void FixedUpdate() override;

  bool AllowLights() const { return allowLights; }
  /// Stores the flag and switches the lights to it.
  void AllowLights(bool allow);
  /// Activates or deactivates the object of every light.
  void ToggleLights(bool on);
  void HiddenHere();
  /// The key id of this room by its name; 0 for a name that has no key.
  int GetKeyID() const;
  /// A random locker whose door is shut, or none.
  AIInteractibleObject* GetRandomUnOpenedLocker();
  /// The first locker closer than the reach to `position`, or none.
  AIInteractibleObject* GetLockerAtTheGivenPosition(const engine::Vector3& position) const;
};
