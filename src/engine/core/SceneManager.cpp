/*
 * Turns load requests into scene changes through one queue. Both the plain and the async calls end
 * in Queue, which checks the index and records a request; ProcessLoads later builds every request
 * that has no scene yet, then hands requests from the front of the queue to Activate. The
 * operation object is shared between queue and caller, so a flag the caller sets on it steers
 * ProcessLoads.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// Neither starting scene comes from the build list, hence index -1, the value BuildIndexOf gives
// for an unknown name.
SceneManager::SceneManager(Engine* engine)
    : engine_(engine),
      active_(std::make_unique<Scene>(engine, "Untitled", -1)),
      persistent_(std::make_unique<Scene>(engine, "DontDestroyOnLoad", -1)) {
  active_->live_ = true;
  persistent_->live_ = true;
}

// Defined here because the header only forward-declares Scene, and unique_ptr needs the full type
// to delete one.
SceneManager::~SceneManager() = default;

int SceneManager::AddToBuild(std::string name, Builder build) {
  build_.push_back({std::move(name), std::move(build)});
  return static_cast<int>(build_.size()) - 1;
}

// With duplicate names the first entry wins; a later one can be reached only by its index.
int SceneManager::BuildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < build_.size(); ++i) {
    if (build_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

std::shared_ptr<AsyncOperation> SceneManager::Queue(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Log::Error("scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return nullptr;
  }
  auto operation = std::make_shared<AsyncOperation>();
  requests_.push_back({buildIndex, operation, nullptr});
  return operation;
}

bool SceneManager::LoadScene(std::string_view name) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("scene '" + std::string(name) + "' is not in the build list");
    return false;
  }
  return LoadScene(index);
}

// The operation is dropped here, so no caller can hold this load back: allowSceneActivation keeps
// its default of true.
bool SceneManager::LoadScene(int buildIndex) { return Queue(buildIndex) != nullptr; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    Log::Error("scene '" + std::string(name) + "' is not in the build list");
    return nullptr;
  }
  return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) { return Queue(buildIndex); }

void SceneManager::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Climbs to the root first, so passing a child moves the whole tree it belongs to.
  Transform* root = object->transform()->root();
  GameObject* rootObject = root->gameObject();
  Scene* from = rootObject->scene();
  if (from == persistent_.get()) return;
  rootObject->VisitHierarchy(true, [&](const GameObject& go) {
    persistent_->AdoptObject(from->ReleaseObject(const_cast<GameObject*>(&go)));
    return true;
  });
}

std::vector<Scene*> SceneManager::loadedScenes() const { return {active_.get(), persistent_.get()}; }

void SceneManager::ProcessLoads() {
  // Build what was asked for; activate in order of request while allowed.
  for (Request& request : requests_) {
    // A request held back in an earlier frame is already built and must not be built again.
    if (request.scene) continue;
    const Entry& entry = build_[request.buildIndex];
    request.scene = std::make_unique<Scene>(engine_, entry.name, request.buildIndex);
    entry.build(*request.scene);
    if (buildFailure_.empty()) buildFailure_ = request.scene->buildFailure();
    request.operation->progress_ = 0.9f;
  }
  // A held request at the front also blocks those behind it: with A held and B allowed, both sit
  // at 0.9 until A is released.
  while (!requests_.empty() && requests_.front().operation->allowSceneActivation) {
    Request request = std::move(requests_.front());
    requests_.erase(requests_.begin());
    Activate(request);
  }
}

void SceneManager::Activate(Request& request) {
  // The old scene stays owned by this local until the function returns, so it is destroyed only
  // after the new scene has been woken. While it unloads, GetActiveScene() returns null.
  std::unique_ptr<Scene> previous = std::move(active_);
  engine_->UnloadScene(*previous);
  active_ = std::move(request.scene);
  engine_->WakeScene(*active_);
  request.operation->progress_ = 1.0f;
  request.operation->done_ = true;
}

}  // namespace engine
