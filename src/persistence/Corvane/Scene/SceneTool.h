#pragma once
// Background level loads for the loading scene. A load runs as a timed
// sequence of its caller: it builds the scene with activation held back and
// either lets it in the moment it is ready or waits for AllowSceneActivation.
// The engine builds a scene on the main thread at the end of a frame, so the
// frame that asks for a load is drawn before the build.
#include <memory>
#include <string>

#include "engine/core/Sequence.h"
#include "engine/core/SceneManager.h"

namespace engine {
class Engine;
}

namespace Corvane::Scene {

enum class ThreadPriority { Low = 0, BelowNormal = 1, Normal = 2, High = 3 };

class SceneTool {
 public:
  /// Kept as the loads' priority; the engine's builder has none to set.
  inline static ThreadPriority threadPriority = ThreadPriority::High;
  /// A held load reached its activation point. Cleared as each load starts,
  /// so a later held load waits for its own scene.
  inline static bool LoadingDone = false;
  inline static std::shared_ptr<engine::AsyncOperation> async;

  /// Loads `scene` and stops at the activation point, setting LoadingDone.
  static engine::Routine LoadSceneAsync(engine::Engine& engine, std::string scene);
  static engine::Routine LoadSceneAsync(engine::Engine& engine, int buildIndex);
  /// Loads `scene` and activates it the moment it is ready.
  static engine::Routine LoadSceneAsyncSwitch(engine::Engine& engine, std::string scene);
  static engine::Routine LoadSceneAsyncSwitch(engine::Engine& engine, int buildIndex);
  /// Lets a held load activate, once it is ready.
  static void AllowSceneActivation();
  static std::string GetCurrentScene(engine::Engine& engine);

 private:
  static engine::Routine Load(engine::Engine& engine, std::shared_ptr<engine::AsyncOperation> operation, bool hold);
};

}  // namespace Corvane::Scene
