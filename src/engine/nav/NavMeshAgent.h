#pragma once
// A character that walks the navigation mesh. The navigation system steers it
// through the crowd every frame (after Update) and moves its object's
// transform: position = the agent's point on the mesh + base offset up, and,
// with `updateRotation`, a turn towards where it walks.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshTypes.h"

struct dtCrowdAgent;

namespace engine {

class NavigationSystem;

class NavMeshAgent : public Component {
 public:
  // Designer settings (units, seconds, degrees).
  float speed = 3.5f;
  float acceleration = 8.0f;
  float angularSpeed = 120.0f;
  /// Stop this far before the destination.
  float stoppingDistance = 0.0f;
  /// Slow down in time to stop at the stopping distance instead of overrunning it.
  bool autoBraking = true;
  bool updateRotation = true;
  /// Cross off-mesh links on its own; when off the agent waits on the link until
  /// CompleteOffMeshLink (the game moves the object meanwhile).
  bool autoTraverseOffMeshLink = true;
  /// Height of the object's origin above the mesh.
  float baseOffset = 0.0f;
  float radius = 0.35f;
  float height = 1.8f;
  int areaMask = NavMesh::AllAreas;

  /// Heads for the mesh point nearest `target`. Setting it again every step is fine: a
  /// path being planned is let finish, and a destination that moved less than a few units
  /// slides the path's end instead of planning anew. False when the agent is not on the
  /// mesh or nothing walkable is near the target.
  bool SetDestination(const Vector3& target);
  /// The mesh point the agent is heading to (its position when it has none).
  Vector3 destination() const;
  void setDestination(const Vector3& target) { SetDestination(target); }

  bool isStopped() const { return stopped_; }
  /// A stopped agent brakes and stands, keeping its path.
  void setIsStopped(bool stopped) { stopped_ = stopped; }

  Vector3 velocity() const;
  /// Overrides the current velocity; the agent steers on from there.
  void setVelocity(const Vector3& velocity);
  /// Distance left along the path (units); 0 without a path, infinite while it is pending.
  float remainingDistance() const;
  bool pathPending() const;
  bool hasPath() const;
  /// The path ahead as corners: where the agent stands, then each turn up to the
  /// destination or an off-mesh link (at most 32 turns); empty without a path
  /// or while it is pending.
  std::vector<Vector3> pathCorners() const;
  NavMeshPathStatus pathStatus() const;
  bool isOnNavMesh() const;

  bool isOnOffMeshLink() const { return linkPhase_ == LinkPhase::OnLink; }
  OffMeshLinkData currentOffMeshLinkData() const;
  /// Puts the agent at the end of the link it stands on and lets it walk on.
  void CompleteOffMeshLink();

  /// Moves the agent (not along the mesh) to the mesh point nearest `position`, dropping
  /// its path. False when no mesh is near.
  bool Warp(const Vector3& position);
  void ResetPath();

  /// This agent's traversal cost of an area (the mesh's cost until set).
  void SetAreaCost(int area, float cost);
  float GetAreaCost(int area) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationSystem;
  enum class LinkPhase { None, Approach, OnLink };

  // Called by the navigation system.
  void PlaceInCrowd();
  void LeaveCrowd();
  void ForgetCrowd();
  void BeforeCrowdStep(float deltaTime);
  void AfterCrowdStep(float deltaTime);

  dtCrowdAgent* crowdAgent() const;
  /// The corners ahead, and whether they reach the path's end (or a link).
  struct PathAhead {
    std::vector<Vector3> corners;
    bool complete = true;
  };
  PathAhead FindPathAhead() const;
  Vector3 feet() const;
  void FollowMovedTransform();
  void UpdateParameters();
  float BrakingSpeed() const;
  void TakeOverOffMeshLink();
  void TraverseLink(float deltaTime);
  void FinishLink();
  void HeadForDestination();
  bool AdjustMoveTarget();
  void RequestDestination();
  void WriteTransform(float deltaTime);
  void FillOwnFilter() const;

  NavigationSystem* system_ = nullptr;
  int crowdIndex_ = -1;
  int filterIndex_ = 0;
  bool stopped_ = false;
  bool hasDestination_ = false;
  /// A destination set while on a link, handed to the crowd when the link ends.
  bool destinationWaiting_ = false;
  Vector3 destination_{};
  /// The destination the crowd's path was last planned or slid to.
  Vector3 requested_{};
  Vector3 lastWritten_{};
  LinkPhase linkPhase_ = LinkPhase::None;
  OffMeshLinkData link_;
  std::array<std::optional<float>, NavArea::Count> ownAreaCosts_{};
};

}  // namespace engine
