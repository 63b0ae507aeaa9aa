#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavigationSystem.h"

namespace engine {
namespace {

constexpr int kMaxCornersForDistance = 32;
// How far from a target the nearest mesh point may be (units across, up or down).
const Vector3 kDestinationExtents{2.0f, 4.0f, 2.0f};
const Vector3 kWarpExtents{1.0f, 2.0f, 1.0f};
// A destination set again within this of the one the crowd heads for keeps the path (units).
constexpr float kSameDestination = 0.1f;
// Up to this far a destination that moved is slid along the mesh from the path's end;
// farther, the path is planned anew (units).
constexpr float kAdjustableDistance = 3.0f;

Vector3 ToVector(const float* v) { return {v[0], v[1], v[2]}; }
void Store(const Vector3& from, float* to) {
  to[0] = from.x;
  to[1] = from.y;
  to[2] = from.z;
}

bool PathIsPending(unsigned char targetState) {
  return targetState == DT_CROWDAGENT_TARGET_REQUESTING || targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

void NavMeshAgent::OnEnable() {
  system_ = &engine()->System<NavigationSystem>();
  system_->Register(this);
}

void NavMeshAgent::OnDisable() {
  if (system_) system_->Unregister(this);
  system_ = nullptr;
}

dtCrowdAgent* NavMeshAgent::crowdAgent() const {
  if (!system_ || !system_->crowd() || crowdIndex_ < 0) return nullptr;
  return system_->crowd()->getEditableAgent(crowdIndex_);
}

Vector3 NavMeshAgent::feet() const { return transform()->position() - Vec3::up * baseOffset; }

void NavMeshAgent::PlaceInCrowd() {
  dtCrowd* crowd = system_ ? system_->crowd() : nullptr;
  if (!crowd || crowdIndex_ >= 0) return;
  dtCrowdAgentParams params{};
  const Vector3 start = feet();
  crowdIndex_ = crowd->addAgent(&start.x, &params);
  if (crowdIndex_ < 0) {
    Log::Error("NavMeshAgent on '" + name() + "': the crowd is full; the agent will not move");
    return;
  }
  filterIndex_ = system_->AcquireFilter();
  if (filterIndex_ == 0)
    Log::Warning("NavMeshAgent on '" + name() + "': more agents than query filters; this one walks every area at "
                 "the mesh's costs");
  UpdateParameters();
  if (!isOnNavMesh()) Log::Warning("NavMeshAgent on '" + name() + "': no navigation mesh near its position");
  lastWritten_ = transform()->position();
  if (hasDestination_) RequestDestination();
}

void NavMeshAgent::LeaveCrowd() {
  if (dtCrowd* crowd = system_ ? system_->crowd() : nullptr; crowd && crowdIndex_ >= 0) crowd->removeAgent(crowdIndex_);
  ForgetCrowd();
}

void NavMeshAgent::ForgetCrowd() {
  crowdIndex_ = -1;
  if (system_) system_->ReleaseFilter(filterIndex_);
  filterIndex_ = 0;
  linkPhase_ = LinkPhase::None;
  link_ = {};
}

bool NavMeshAgent::isOnNavMesh() const {
  const dtCrowdAgent* agent = crowdAgent();
  return agent && agent->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!isOnNavMesh()) {
    Log::Warning("NavMeshAgent on '" + name() + "': SetDestination needs an active agent placed on a navigation mesh");
    return false;
  }
  Vector3 nearest;
  if (system_->navMesh().NearestPoly(target, kDestinationExtents, areaMask, &nearest) == 0) return false;
  destination_ = nearest;
  hasDestination_ = true;
  HeadForDestination();
  return true;
}

// Callers may set the same or a slowly moving destination every step. Planning
// anew each time would restart the crowd's path request, and a long path (to
// the other storey) would never come back: so a path being planned is left to
// finish, a destination that barely moved keeps the path, and one that moved a
// little slides the path's end.
void NavMeshAgent::HeadForDestination() {
  if (!crowdAgent()) return;
  if (linkPhase_ != LinkPhase::None) {
    destinationWaiting_ = true;  // handed to the crowd when the link ends
    return;
  }
  if (pathPending()) return;  // BeforeCrowdStep aims the path once it is there
  if (hasPath()) {
    const float moved = Vec3::Distance(destination_, requested_);
    if (moved < kSameDestination) return;
    if (moved < kAdjustableDistance && AdjustMoveTarget()) return;
  }
  RequestDestination();
}

bool NavMeshAgent::AdjustMoveTarget() {
  dtCrowdAgent* agent = crowdAgent();
  dtNavMeshQuery* query = system_->navMesh().detourQuery();
  const dtQueryFilter* filter = system_->crowd()->getFilter(filterIndex_);
  if (!agent->corridor.moveTargetPosition(&destination_.x, query, filter)) return false;
  // Walls between the old end and the new one stop the slide short: then only a new plan gets there.
  if (Vec3::Distance(ToVector(agent->corridor.getTarget()), destination_) > kSameDestination) return false;
  agent->targetRef = agent->corridor.getLastPoly();
  dtVcopy(agent->targetPos, agent->corridor.getTarget());
  requested_ = destination_;
  return true;
}

void NavMeshAgent::RequestDestination() {
  dtCrowdAgent* agent = crowdAgent();
  if (!agent) return;
  // The crowd must not re-plan the corridor while we carry the agent over a link.
  destinationWaiting_ = linkPhase_ != LinkPhase::None;
  if (destinationWaiting_) return;
  Vector3 nearest;
  const uint32_t ref = system_->navMesh().NearestPoly(destination_, kDestinationExtents, areaMask, &nearest);
  if (ref == 0) return;
  system_->crowd()->requestMoveTarget(crowdIndex_, ref, &nearest.x);
  requested_ = destination_;
}

Vector3 NavMeshAgent::destination() const { return hasDestination_ ? destination_ : feet(); }

Vector3 NavMeshAgent::velocity() const {
  const dtCrowdAgent* agent = crowdAgent();
  return agent ? ToVector(agent->vel) : Vec3::zero;
}

void NavMeshAgent::setVelocity(const Vector3& velocity) {
  if (dtCrowdAgent* agent = crowdAgent()) Store(velocity, agent->vel);
}

bool NavMeshAgent::pathPending() const {
  const dtCrowdAgent* agent = crowdAgent();
  return destinationWaiting_ || (agent && PathIsPending(agent->targetState));
}

bool NavMeshAgent::hasPath() const {
  const dtCrowdAgent* agent = crowdAgent();
  return agent && agent->targetState == DT_CROWDAGENT_TARGET_VALID && agent->corridor.getPathCount() > 0;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  const dtCrowdAgent* agent = crowdAgent();
  if (!agent || agent->targetState == DT_CROWDAGENT_TARGET_FAILED || agent->targetState == DT_CROWDAGENT_TARGET_NONE)
    return NavMeshPathStatus::PathInvalid;
  return agent->partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
}

NavMeshAgent::PathAhead NavMeshAgent::FindPathAhead() const {
  PathAhead ahead;
  dtCrowdAgent* agent = crowdAgent();
  if (!agent || !hasPath() || pathPending()) return ahead;
  float corners[kMaxCornersForDistance * 3];
  unsigned char flags[kMaxCornersForDistance];
  dtPolyRef polys[kMaxCornersForDistance];
  const int count = agent->corridor.findCorners(corners, flags, polys, kMaxCornersForDistance,
                                                system_->navMesh().detourQuery(),
                                                system_->crowd()->getFilter(filterIndex_));
  // Over a link the corridor already starts at the link's far end.
  ahead.corners.push_back(linkPhase_ == LinkPhase::None ? ToVector(agent->corridor.getPos()) : ToVector(agent->npos));
  if (linkPhase_ != LinkPhase::None) ahead.corners.push_back(ToVector(agent->corridor.getPos()));
  for (int i = 0; i < count; ++i) ahead.corners.push_back(ToVector(&corners[i * 3]));
  ahead.complete = count == 0 || (flags[count - 1] & DT_STRAIGHTPATH_END) || (flags[count - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION);
  return ahead;
}

float NavMeshAgent::remainingDistance() const {
  if (pathPending()) return Mathf::Infinity;  // not known until the path is
  const PathAhead ahead = FindPathAhead();
  if (!ahead.complete) return Mathf::Infinity;  // more corners than we looked at
  float total = 0.0f;
  for (std::size_t i = 1; i < ahead.corners.size(); ++i) total += Vec3::Distance(ahead.corners[i - 1], ahead.corners[i]);
  return total;
}

std::vector<Vector3> NavMeshAgent::pathCorners() const { return FindPathAhead().corners; }

OffMeshLinkData NavMeshAgent::currentOffMeshLinkData() const {
  return linkPhase_ == LinkPhase::OnLink ? link_ : OffMeshLinkData{};
}

void NavMeshAgent::CompleteOffMeshLink() {
  if (linkPhase_ != LinkPhase::None) FinishLink();
}

bool NavMeshAgent::Warp(const Vector3& position) {
  dtCrowdAgent* agent = crowdAgent();
  Vector3 nearest;
  const uint32_t ref = system_ ? system_->navMesh().NearestPoly(position, kWarpExtents, areaMask, &nearest) : 0;
  if (!agent || ref == 0) {
    Log::Warning("NavMeshAgent on '" + name() + "': Warp found no navigation mesh near the position");
    return false;
  }
  ResetPath();
  linkPhase_ = LinkPhase::None;
  link_ = {};
  agent->corridor.reset(ref, &nearest.x);
  agent->boundary.reset();
  agent->state = DT_CROWDAGENT_STATE_WALKING;
  Store(nearest, agent->npos);
  Store(Vec3::zero, agent->vel);
  Store(Vec3::zero, agent->dvel);
  Store(Vec3::zero, agent->nvel);
  transform()->setPosition(nearest + Vec3::up * baseOffset);
  lastWritten_ = transform()->position();
  return true;
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  destinationWaiting_ = false;
  if (crowdAgent()) system_->crowd()->resetMoveTarget(crowdIndex_);
}

void NavMeshAgent::SetAreaCost(int area, float cost) {
  if (area < 0 || area >= NavArea::Count || !(cost >= 0.0f)) {
    Log::Error("NavMeshAgent on '" + name() + "': SetAreaCost(" + std::to_string(area) + ", " + std::to_string(cost) +
               ") refused (areas 0.." + std::to_string(NavArea::Count - 1) + ", costs >= 0)");
    return;
  }
  if (ownAreaCosts_[static_cast<size_t>(area)] == cost) return;
  ownAreaCosts_[static_cast<size_t>(area)] = cost;
  // The corridor keeps its route until re-planned: plan again under the new costs.
  if (hasDestination_) RequestDestination();
}

float NavMeshAgent::GetAreaCost(int area) const {
  if (area < 0 || area >= NavArea::Count) return 0.0f;
  const auto& own = ownAreaCosts_[static_cast<size_t>(area)];
  return own ? *own : (system_ ? system_->navMesh().GetAreaCost(area) : 1.0f);
}

void NavMeshAgent::FillOwnFilter() const {
  if (filterIndex_ == 0) return;  // shares the mesh's filter
  dtQueryFilter* filter = system_->crowd()->getEditableFilter(filterIndex_);
  system_->navMesh().FillFilter(*filter, areaMask);
  for (int area = 0; area < NavArea::Count; ++area)
    if (const auto& own = ownAreaCosts_[static_cast<size_t>(area)]) filter->setAreaCost(area, *own);
}

float NavMeshAgent::BrakingSpeed() const {
  if (stopped_) return 0.0f;
  if (!hasPath() || linkPhase_ != LinkPhase::None) return speed;
  const float left = remainingDistance() - stoppingDistance;
  if (left <= 0.0f) return 0.0f;
  if (!autoBraking || std::isinf(left)) return speed;
  // The speed from which `acceleration` stops the agent in the distance left.
  return std::min(speed, std::sqrt(2.0f * std::max(acceleration, 0.01f) * left));
}

void NavMeshAgent::UpdateParameters() {
  dtCrowdAgent* agent = crowdAgent();
  if (!agent) return;
  dtCrowdAgentParams params = agent->params;
  params.radius = radius;
  params.height = height;
  params.maxAcceleration = acceleration;
  params.maxSpeed = BrakingSpeed();
  params.collisionQueryRange = radius * 12.0f;
  params.pathOptimizationRange = radius * 30.0f;
  params.separationWeight = 2.0f;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
  params.queryFilterType = static_cast<unsigned char>(filterIndex_);
  system_->crowd()->updateAgentParameters(crowdIndex_, &params);
}

// Someone placed the object (a scripted scene, a teleport): the agent goes with it.
void NavMeshAgent::FollowMovedTransform() {
  if (Vec3::Distance(transform()->position(), lastWritten_) < 1e-4f) return;
  dtCrowdAgent* agent = crowdAgent();
  Vector3 nearest;
  const uint32_t ref = system_->navMesh().NearestPoly(feet(), kWarpExtents, areaMask, &nearest);
  if (ref == 0) return;
  agent->corridor.reset(ref, &nearest.x);
  agent->boundary.reset();
  agent->state = DT_CROWDAGENT_STATE_WALKING;
  Store(nearest, agent->npos);
  if (hasDestination_) RequestDestination();
}

void NavMeshAgent::BeforeCrowdStep(float /*deltaTime*/) {
  dtCrowdAgent* agent = crowdAgent();
  if (!agent) return;
  if (linkPhase_ == LinkPhase::None) {
    FollowMovedTransform();
    TakeOverOffMeshLink();
  }
  FillOwnFilter();
  UpdateParameters();
  // A destination that moved while its path was being planned.
  if (hasDestination_ && linkPhase_ == LinkPhase::None && hasPath()) HeadForDestination();
}

// The crowd's own link crossing is a quick slide nobody can watch; we take the
// agent off the crowd before it gets there and carry it over ourselves.
void NavMeshAgent::TakeOverOffMeshLink() {
  dtCrowdAgent* agent = crowdAgent();
  if (agent->state != DT_CROWDAGENT_STATE_WALKING || agent->targetState != DT_CROWDAGENT_TARGET_VALID) return;
  float corners[DT_CROWDAGENT_MAX_CORNERS * 3];
  unsigned char flags[DT_CROWDAGENT_MAX_CORNERS];
  dtPolyRef polys[DT_CROWDAGENT_MAX_CORNERS];
  dtNavMeshQuery* query = system_->navMesh().detourQuery();
  const int count = agent->corridor.findCorners(corners, flags, polys, DT_CROWDAGENT_MAX_CORNERS, query,
                                                system_->crowd()->getFilter(filterIndex_));
  if (count == 0 || !(flags[count - 1] & DT_STRAIGHTPATH_OFFMESH_CONNECTION)) return;
  // A little wider than the radius at which the crowd would start its own crossing.
  const float trigger = agent->params.radius * 2.25f + 0.05f;
  if (dtVdist2DSqr(agent->npos, &corners[(count - 1) * 3]) > trigger * trigger) return;
  dtPolyRef refs[2];
  Vector3 start;
  Vector3 end;
  if (!agent->corridor.moveOverOffmeshConnection(polys[count - 1], refs, &start.x, &end.x, query)) return;
  agent->state = DT_CROWDAGENT_STATE_OFFMESH;
  agent->ncorners = 0;
  agent->nneis = 0;
  Store(Vec3::zero, agent->dvel);
  Store(Vec3::zero, agent->nvel);
  link_ = OffMeshLinkData{start, end, true, true};
  linkPhase_ = LinkPhase::Approach;
}

void NavMeshAgent::TraverseLink(float deltaTime) {
  dtCrowdAgent* agent = crowdAgent();
  const Vector3 position = ToVector(agent->npos);
  const float step = speed * deltaTime;
  if (linkPhase_ == LinkPhase::Approach) {
    Store(Vec3::MoveTowards(position, link_.startPos, step), agent->npos);
    if (Vec3::Distance(ToVector(agent->npos), link_.startPos) < 1e-3f) linkPhase_ = LinkPhase::OnLink;
  } else if (autoTraverseOffMeshLink) {
    Store(Vec3::MoveTowards(position, link_.endPos, step), agent->npos);
    if (Vec3::Distance(ToVector(agent->npos), link_.endPos) < 1e-3f) FinishLink();
  }
  const Vector3 moved = ToVector(agent->npos) - position;
  Store(deltaTime > 0.0f ? moved / deltaTime : Vec3::zero, agent->vel);
}

void NavMeshAgent::FinishLink() {
  dtCrowdAgent* agent = crowdAgent();
  linkPhase_ = LinkPhase::None;
  if (!agent) return;
  Store(link_.endPos, agent->npos);
  Store(Vec3::zero, agent->vel);
  agent->state = DT_CROWDAGENT_STATE_WALKING;
  link_ = {};
  transform()->setPosition(ToVector(agent->npos) + Vec3::up * baseOffset);
  lastWritten_ = transform()->position();
  if (destinationWaiting_) RequestDestination();
}

void NavMeshAgent::AfterCrowdStep(float deltaTime) {
  if (!crowdAgent()) return;
  if (linkPhase_ != LinkPhase::None) TraverseLink(deltaTime);
  // While the game carries the agent over a link by hand, the object is its to move.
  const bool gameMovesIt = linkPhase_ == LinkPhase::OnLink && !autoTraverseOffMeshLink;
  if (!gameMovesIt) WriteTransform(deltaTime);
}

void NavMeshAgent::WriteTransform(float deltaTime) {
  const dtCrowdAgent* agent = crowdAgent();
  transform()->setPosition(ToVector(agent->npos) + Vec3::up * baseOffset);
  lastWritten_ = transform()->position();
  const Vector3 flat{agent->vel[0], 0.0f, agent->vel[2]};
  if (!updateRotation || Vec3::Magnitude(flat) < 0.05f) return;
  transform()->setRotation(
      Quat::RotateTowards(transform()->rotation(), Quat::LookRotation(flat), angularSpeed * deltaTime));
}

}  // namespace engine
