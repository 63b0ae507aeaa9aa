#pragma once
// Scenes by build index and name. Loads take effect at the end of the frame
// that asked for them. A background load builds the scene, reports progress
// 0.9 and waits there while activation is held back; activating it unloads the
// previous scene (objects marked DontDestroyOnLoad stay) and wakes the new one.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class Scene;
class GameObject;

class AsyncOperation {
 public:
  /// 0 when asked for, 0.9 once built and waiting for activation, 1 when done.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  explicit SceneManager(Engine* engine);
  ~SceneManager();

  /// Appends a scene to the build list; its index is its position.
  int AddToBuild(std::string name, Builder build);
  int sceneCountInBuildSettings() const { return static_cast<int>(build_.size()); }
  /// Build index of the named scene, or -1.
  int BuildIndexOf(std::string_view name) const;
  bool IsInBuild(std::string_view name) const { return BuildIndexOf(name) >= 0; }

  /// Replaces the active scene at the end of this frame; false (and a log line)
  /// for a scene that is not in the build list.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  /// Builds the scene in the background; nullptr for a scene not in the build.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

  Scene* GetActiveScene() const { return active_.get(); }
  /// Moves a root object (with its tree) into the scene that survives loads.
  void DontDestroyOnLoad(GameObject* object);
  Scene* persistentScene() const { return persistent_.get(); }
  /// The live scenes, active first.
  std::vector<Scene*> loadedScenes() const;
  /// Why the first scene of this run that could not be built failed; empty
  /// while every build succeeded. A run ends with an error once it is set,
  /// rather than play an empty scene.
  const std::string& buildFailure() const { return buildFailure_; }

 private:
  friend class Engine;
  struct Request {
    int buildIndex;
    std::shared_ptr<AsyncOperation> operation;
    std::unique_ptr<Scene> scene;  // built, waiting for activation
  };
  struct Entry {
    std::string name;
    Builder build;
  };
  std::shared_ptr<AsyncOperation> Queue(int buildIndex);
  /// Runs at the end of a frame: builds and activates what was asked for.
  void ProcessLoads();
  void Activate(Request& request);

  Engine* engine_;
  std::vector<Entry> build_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<Request> requests_;
  std::string buildFailure_;
};

}  // namespace engine
