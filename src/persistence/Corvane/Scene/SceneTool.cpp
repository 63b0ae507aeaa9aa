/*
 * Runs background scene loads as coroutines, sharing the current operation and its readiness
 * through static members. The four public loaders differ in how they name the scene and in the
 * hold flag they pass to Load, which checks the operation once a frame. A held load ends with
 * LoadingDone set and waits for AllowSceneActivation; the others let the scene in themselves.
 */
#include "persistence/Corvane/Scene/SceneTool.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace Corvane::Scene {

namespace {
constexpr float kActivationPoint = 0.9f;
}

engine::Routine SceneTool::LoadSceneAsync(engine::Engine& engine, std::string scene) {
  co_await Load(engine, engine.scenes().LoadSceneAsync(scene), true);
}

engine::Routine SceneTool::LoadSceneAsync(engine::Engine& engine, int buildIndex) {
  co_await Load(engine, engine.scenes().LoadSceneAsync(buildIndex), true);
}

engine::Routine SceneTool::LoadSceneAsyncSwitch(engine::Engine& engine, std::string scene) {
  co_await Load(engine, engine.scenes().LoadSceneAsync(scene), false);
}

engine::Routine SceneTool::LoadSceneAsyncSwitch(engine::Engine& engine, int buildIndex) {
  co_await Load(engine, engine.scenes().LoadSceneAsync(buildIndex), false);
}

engine::Routine SceneTool::Load(engine::Engine& engine, std::shared_ptr<engine::AsyncOperation> operation, bool hold) {
  LoadingDone = false;
  // Comes before the null check, so a slowed or stopped time scale is reset even when no load
  // starts.
  engine.time().setTimeScale(1.0f);
  async = operation;
  if (!operation) co_return;  // the scene manager said why
  operation->allowSceneActivation = false;
  while (!operation->isDone()) {
    if (operation->progress() >= kActivationPoint) {
      // The routine ends at this point either way; async keeps the operation reachable for a later
      // AllowSceneActivation.
      if (hold) LoadingDone = true;
      else operation->allowSceneActivation = true;
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

void SceneTool::AllowSceneActivation() {
  if (LoadingDone && async) async->allowSceneActivation = true;
}

std::string SceneTool::GetCurrentScene(engine::Engine& engine) {
  const engine::Scene* scene = engine.scenes().GetActiveScene();
  return scene ? scene->name() : std::string();
}

}  // namespace Corvane::Scene
