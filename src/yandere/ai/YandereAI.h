#pragma once
// Her perception: it holds the state of her state machine and answers every
// question her controller asks about the world. Can she see the player, is the
// player looking at her, did the player make a noise she hears, how far is a
// point along the navigation mesh, which stalk point or waypoint next, is
// there a door or locker right in front of her. It also drives the faint glow
// of her body and eyes by distance and swaps her eye texture with her mood.
//
// It decides nothing. The two searches run as timed sequences that yield after
// every candidate, so at most two path calculations happen in one frame.
//
// Distances are world units, angles degrees.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/nav/NavMeshTypes.h"
#include "engine/physics/Physics.h"
#include "yandere/ai/KuruneState.h"
#include "yandere/ai/YandereTypes.h"

namespace engine {
class Material;
class NavMesh;
}  // namespace engine
class AIInteractibleObject;
class PlayerController;
class StalkPoint;
class StalkPointGroup;
class Waypoint;
class WaypointGroup;
class YandereController;

class YandereAI : public engine::Component {
 public:
  /// Length of every sight and attention ray.
  static constexpr float kSightRange = 100.0f;
  /// Names of the player's colliders a sight ray may end on.
  static constexpr const char* kPlayerHeadName = "head";
  static constexpr const char* kPlayerBodyName = "FPSPLAYER";
  static constexpr const char* kDoorName = "door";
  static constexpr const char* kLockerName = "locker";
  /// Half-angles of "looking at her" and "looking at a point".
  static constexpr float kLookingAtAngle = 55.0f;
  static constexpr float kLookingAtPointAngle = 45.0f;
  static constexpr float kStalkFacingAngle = 45.0f;
  /// The stalk-point search's distance band around the player (both ends excluded).
  static constexpr float kStalkNearest = 8.0f;
  static constexpr float kStalkFarthest = 25.0f;
  /// She still trusts a chosen stalk point while closer than this to the player.
  static constexpr float kStalkKeepRange = 26.0f;
  /// Reach of the door test in front of and beside her.
  static constexpr float kDoorReach = 2.0f;
  /// Height above her feet of the door and locker rays.
  static constexpr float kObjectRayHeight = 1.0f;
  static constexpr const char* kSelfLitProperty = "_SelfLitIntensity";

  // --- her state machine (kept by the controller) ---
  AIState currentState = AIState::Searching;
  AIState prevState = AIState::Idle;
  AIState stateBeforeDialogue = AIState::Idle;

  // --- scene links ---
  engine::Ref<PlayerController> player;
  /// Found on the same object on creation.
  engine::Ref<YandereController> controller;
  engine::Ref<WaypointGroup> Waypoints;
  engine::Ref<StalkPointGroup> stalkPoints;
  /// Layers that block or answer sight and object rays.
  engine::LayerMask mask = engine::DefaultRaycastLayers;
  std::vector<std::shared_ptr<engine::Material>> toonShader;
  std::shared_ptr<engine::Material> eyeShader;
  std::shared_ptr<engine::Material> eyeMat;
  std::string yandereEyeTexture;
  std::string yangireEyeTexture;

  // --- patrol and search ---
  int waypoint = 0;
  /// Waypoints searched last, oldest first.
  std::vector<engine::Ref<engine::Transform>> lastPointsVisited;
  int numberOflastPoints = 3;
  float maxDistanceToMoveForSearch = 20.0f;
  /// Set while a waypoint search runs and until its caller takes the answer.
  bool isSearchingForWayPoints = false;
  engine::Ref<Waypoint> chosenPoint;
  bool searchingForStalkPoints = false;
  engine::Ref<StalkPoint> chosenStalkPoint;
  engine::Ref<StalkPoint> prevStakPoint;
  /// Desk chosen by the controller to hide behind.
  engine::Ref<engine::Component> chosenHideBehindPoint;
  HarrassMethod harrassMethodChosen = HarrassMethod::SlamPlayerWithDoor;
  bool forcedEyeLit = false;

  void Awake() override;
  void FixedUpdate() override;

  // Sight and attention.
  bool RayCastToAndFrom(const engine::Vector3& from, const engine::Vector3& to) const;
  bool RayCastToAndFrom(const engine::Vector3& from, const engine::Vector3& to, const engine::GameObject* obj) const;
  bool PlayerCanDetectAI() const;
  bool DetectPlayerLookingDown() const;
  bool playerLookingAt() const;
  bool playerLookingAtPoint(const engine::Vector3& point) const;
  float GetAngleBetweenAIandPlayer() const;
  bool stalkPointFacing(const StalkPoint& point) const;
  bool PlayerAttactAI() const;
  /// The player's steps are a noise above this speed (units per second).
  static constexpr float kAudibleSpeed = 2.0f;
  /// Within this a run is heard through walls: 60 with shoes on, 40 barefoot.
  float RunNoiseRange() const;
  /// Within this walking is heard, with a clear line to the player: 20 with shoes on, 10 barefoot.
  float NearNoiseRange() const;
  bool CanSeePlayerFromStalk() const;
  bool IfStalkingPlayer() const { return CanSeePlayerFromStalk(); }
  bool CheckIfStalkPointIsStillValid(const StalkPoint* point) const;
  bool CheckIfNewStalkBecomeValid() const;
  bool CheckIfChosenPointIsStillValid() const;
  bool CheckIfSpookPointIsValid() const;

  // Distances.
  bool DistanceReachedPlayerAndAI(float minDist) const { return GetPlayerDistance() < minDist; }
  float GetPlayerDistance() const;
  bool AIDistanceLessThenPlayer(const engine::Vector3& point) const;
  static bool IsDistanceBetweenTwoPointsLess(const engine::Vector3& a, const engine::Vector3& b, float range);
  static bool IsDistanceBetweenTwoPointsGreater(const engine::Vector3& a, const engine::Vector3& b, float range);
  /// Path length over all areas; 0 when no path joins them. `name` only labels the query.
  float GetDistanceWithNavmeshPathFinding(const engine::Vector3& a, const engine::Vector3& b,
                                          std::string_view name) const;
  static float GetPathLength(const engine::NavMeshPath& path);
  bool IsAIFurthestFromPointFromPlayer(const StalkPoint& point) const;
  engine::Vector3 RandomNavSphere(const engine::Vector3& origin, float dist, int areaMask) const;
  /// The navigation mesh she walks on, when the level has one.
  const engine::NavMesh* Mesh() const;

  // Navigation and search.
  int NextWaypoint();
  engine::Vector3 GetNextWaypointPosition();
  std::vector<StalkPoint*> GetClosestStalkPointsWithInRangeFromPlayer(float range) const;
  void SearchForStalkPoints();
  void SearchingForNextWaypoint();
  void RefreshWayPointMemory() { lastPointsVisited.clear(); }
  /// The two searches as timed sequences, for callers that start them themselves.
  engine::Routine searchForStalkPoints();
  engine::Routine getNextPointToSearch();

  // Objects in front of her.
  AIInteractibleObject* DetectObjectWithName(std::string_view name, float range) const;
  AIInteractibleObject* DetectObjectWithName(std::string_view name, float range,
                                             const engine::Vector3& localDirection) const;
  AIInteractibleObject* DetectDoorAllSide() const;
  AIInteractibleObject* DetectDoor(bool isPlayerAround) const;

  void SwitchKuruneEye(KuruneState state);

 private:
  engine::Vector3 Position() const;
  engine::Vector3 PlayerPosition() const;
  engine::Vector3 HeadPosition() const;
  engine::Vector3 PlayerHeadPosition() const;
  const engine::GameObject* PlayerHeadObject() const;
  bool StalkPointPassesAllTests(const StalkPoint& point) const;
  void ChooseFallbackStalkPoint(const std::vector<engine::Ref<StalkPoint>>& candidates);
  bool WaypointMaySearch(const Waypoint& candidate) const;
  void RememberWaypoint(Waypoint& picked);
  void UpdateGlow();
  KuruneState Mood() const;
};
