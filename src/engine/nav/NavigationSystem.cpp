#include "engine/nav/NavigationSystem.h"

#include <DetourCrowd.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"

namespace engine {
namespace {

constexpr int kMaxAgents = 128;
// Also sets how far from the mesh a new agent may stand and still be placed on it.
constexpr float kMaxAgentRadius = 1.0f;

template <class T>
void EraseFrom(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

NavigationSystem::NavigationSystem(Engine& engine) : engine_(engine) { filterInUse_[0] = true; }

NavigationSystem::~NavigationSystem() { dtFreeCrowd(crowd_); }

NavMeshBakeReport NavigationSystem::Bake(const NavMeshBuildInput& input, const NavMeshBuildSettings& settings,
                                         const std::filesystem::path& cacheFolder) {
  NavMeshBakeReport report = navMesh_.Bake(input, settings, cacheFolder);
  if (crowdGeneration_ != navMesh_.generation()) RebuildCrowd();
  return report;
}

void NavigationSystem::RebuildCrowd() {
  for (NavMeshAgent* agent : agents_) agent->ForgetCrowd();
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  crowdGeneration_ = navMesh_.generation();
  if (!navMesh_.isBaked()) return;
  crowd_ = dtAllocCrowd();
  if (!crowd_ || !crowd_->init(kMaxAgents, kMaxAgentRadius, navMesh_.detourMesh())) {
    Log::Error("NavigationSystem: the crowd could not be made; agents will not move");
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    return;
  }
  for (NavMeshAgent* agent : agents_) agent->PlaceInCrowd();
}

void NavigationSystem::RefreshObstacles(float deltaTime) {
  for (NavMeshObstacle* obstacle : obstacles_) obstacle->Refresh(navMesh_, deltaTime);
  navMesh_.UpdateObstacles();
}

void NavigationSystem::AfterUpdate(float deltaTime) {
  // 1. A new bake invalidates every polygon the crowd knew.
  if (crowdGeneration_ != navMesh_.generation()) RebuildCrowd();
  if (!crowd_) return;
  // 2. Carving first, so that this frame's steering sees the new mesh.
  RefreshObstacles(deltaTime);
  // 3. Agents prepare; the shared filter follows the mesh's area costs.
  navMesh_.FillFilter(*crowd_->getEditableFilter(0), NavMesh::AllAreas);
  for (NavMeshAgent* agent : agents_) agent->BeforeCrowdStep(deltaTime);
  // 4. Steering, avoidance and path following.
  crowd_->update(deltaTime, nullptr);
  // 5. Results into the transforms (and off-mesh links we move ourselves).
  for (NavMeshAgent* agent : agents_) agent->AfterCrowdStep(deltaTime);
}

void NavigationSystem::Register(NavMeshAgent* agent) {
  if (std::find(agents_.begin(), agents_.end(), agent) != agents_.end()) return;
  agents_.push_back(agent);
  if (crowd_ && crowdGeneration_ == navMesh_.generation()) agent->PlaceInCrowd();
}

void NavigationSystem::Unregister(NavMeshAgent* agent) {
  agent->LeaveCrowd();
  EraseFrom(agents_, agent);
}

void NavigationSystem::Register(NavMeshObstacle* obstacle) {
  if (std::find(obstacles_.begin(), obstacles_.end(), obstacle) == obstacles_.end()) obstacles_.push_back(obstacle);
}

void NavigationSystem::Unregister(NavMeshObstacle* obstacle) {
  obstacle->Uncarve(navMesh_);
  EraseFrom(obstacles_, obstacle);
}

int NavigationSystem::AcquireFilter() {
  for (size_t i = 1; i < filterInUse_.size(); ++i) {
    if (!filterInUse_[i]) {
      filterInUse_[i] = true;
      return static_cast<int>(i);
    }
  }
  return 0;
}

void NavigationSystem::ReleaseFilter(int filterIndex) {
  if (filterIndex > 0 && filterIndex < static_cast<int>(filterInUse_.size()))
    filterInUse_[static_cast<size_t>(filterIndex)] = false;
}

}  // namespace engine
