// Waking, enabling, activating and destroying: the lifecycle calls of components.
#include <algorithm>
#include <set>

#include "engine/core/EngineInternal.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// startPending guards against a second entry when a component is disabled and enabled again before
// its first Start.
void QueueStart(Component* c, std::vector<Ref<Component>>& pending, bool& startPending, bool started) {
  if (started || startPending) return;
  startPending = true;
  pending.emplace_back(c);
}
}  // namespace

// Takes a component through Awake, then OnEnable, then the queue for Start. It may be called more
// than once: awoken_ makes the later calls return early.
void Engine::Wake(Component* c) {
  Scene* scene = c->gameObject_->scene_;
  if (!SceneIsLive(scene)) return;  // woken with the scene
  if (buildDepth_ > 0) {
    waitingToWake_.emplace_back(c);
    return;
  }
  if (c->awoken_ || !c->gameObject_->activeInHierarchy_) return;  // inactive objects wake on activation
  // Set before the call, so a Wake reached again from inside Awake does nothing.
  c->awoken_ = true;
  c->Awake();
  // Awake may have disabled, destroyed or deactivated its own object, so the state is read afresh.
  if (c->enabled_ && !c->destroyRequested_ && c->gameObject_->activeInHierarchy_) {
    c->OnEnable();
    QueueStart(c, pendingStarts_, c->startPending_, c->started_);
  }
}

void Engine::EndBuild() {
  // Nested scopes just count down; the outermost one wakes the whole batch.
  if (--buildDepth_ > 0) return;
  // The list is moved out because an Awake may open a build scope of its own and fill the member
  // again. The references turn empty for components destroyed by an earlier Awake in the batch.
  std::vector<Ref<Component>> waiting = std::move(waitingToWake_);
  waitingToWake_.clear();
  for (Component* c : waiting) {
    if (c) Wake(c);
  }
}

void Engine::WakeScene(Scene& scene) {
  // Must come before the loop, since Wake returns at once for a scene that is not live.
  scene.live_ = true;
  // Copy: Awake may add objects, which wake at once now that the scene is live.
  std::vector<Component*> components = scene.components_;
  for (Component* c : components) {
    if (!c->destroyRequested_) Wake(c);
  }
}

void Engine::UnloadScene(Scene& scene) {
  for (GameObject* root : scene.GetRootGameObjects()) DestroyObjectTree(root);
  // Cleared after the trees are gone, so their OnDisable and OnDestroy still run in a live scene.
  // The pass below then takes the destroys those callbacks asked for.
  scene.live_ = false;
  ProcessDestroys();
}

void Engine::RunPendingStarts() {
  // Repeats until the queue stays empty, so a component enabled by another's Start is started in
  // the same pass.
  while (!pendingStarts_.empty()) {
    std::vector<Ref<Component>> pending = std::move(pendingStarts_);
    pendingStarts_.clear();
    for (Component* c : pending) {
      if (!c) continue;
      c->startPending_ = false;
      // A component disabled while it waited is dropped here. Its pending mark is already cleared,
      // so enabling it later queues it again.
      if (c->started_ || c->destroyRequested_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

void Engine::ComponentEnabled(Component* c) {
  // Before Awake there is nothing to report: Wake calls OnEnable itself if the component is still
  // enabled then.
  if (!c->awoken_ || !c->gameObject_->activeInHierarchy_ || c->destroyRequested_) return;
  c->OnEnable();
  QueueStart(c, pendingStarts_, c->startPending_, c->started_);
}

void Engine::ComponentDisabled(Component* c) {
  if (!c->awoken_ || !c->gameObject_->activeInHierarchy_ || c->destroyed_) return;
  c->OnDisable();
}

void Engine::HierarchyActivated(GameObject* object) {
  // During a build the components are already waiting, and EndBuild wakes them.
  if (!SceneIsLive(object->scene_) || buildDepth_ > 0) return;
  std::vector<Component*> components;
  for (const auto& c : object->components_) components.push_back(c.get());
  for (Component* c : components) {
    // Tested for each component, because an earlier callback may have switched the object off
    // again.
    if (c->destroyRequested_ || !object->activeInHierarchy_) continue;
    if (!c->awoken_) {
      Wake(c);
    } else if (c->enabled_) {
      c->OnEnable();
      QueueStart(c, pendingStarts_, c->startPending_, c->started_);
    }
  }
}

void Engine::HierarchyDeactivated(GameObject* object) {
  std::vector<Component*> components;
  for (const auto& c : object->components_) components.push_back(c.get());
  for (Component* c : components) {
    // Sequences end with their object's activity; delayed calls do not.
    StopAllSequences(c);
    if (c->awoken_ && c->enabled_ && !c->destroyed_) c->OnDisable();
  }
}

void Engine::Destroy(Object* target, float delay) {
  if (!target || target->destroyRequested_) return;
  // A delayed target is not marked yet, so searches and messages still reach it until it falls
  // due. A zero or negative delay means the end of this frame.
  if (delay > 0.0f) {
    timedDestroys_.push_back(std::make_unique<TimedDestroy>(TimedDestroy{Ref<Object>(target), time_.time_ + delay}));
    return;
  }
  if (auto* component = dynamic_cast<Component*>(target)) {
    if (dynamic_cast<Transform*>(component)) {
      Log::Error("a transform cannot be destroyed on its own; destroy its object (" + component->name() + ")");
      return;
    }
  }
  target->destroyRequested_ = true;
  destroyQueue_.emplace_back(target);
}

void Engine::ProcessDestroys() {
  // OnDestroy may queue further targets, so the passes go on until none are left.
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (Object* target : queue) {
      if (target) DestroyNow(target);
    }
  }
}

void Engine::DestroyNow(Object* target) {
  if (auto* object = dynamic_cast<GameObject*>(target)) {
    DestroyObjectTree(object);
  } else if (auto* component = dynamic_cast<Component*>(target)) {
    DestroyComponentNow(component);
  }
}

void Engine::DestroyObjectTree(GameObject* object) {
  std::vector<GameObject*> tree;
  object->VisitHierarchy(true, [&](const GameObject& go) {
    tree.push_back(const_cast<GameObject*>(&go));
    return true;
  });
  // Unhooks the root from a parent that outlives it before anything is freed.
  object->transform()->DetachFromParent();
  std::set<Scene*> scenes;
  for (GameObject* go : tree) {
    go->destroyRequested_ = true;
    scenes.insert(go->scene_);
    std::vector<Component*> components;
    for (const auto& c : go->components_) components.push_back(c.get());
    for (Component* c : components) FinishComponent(c);
  }
  // Frees stopped routines while their components still exist, since locals in a suspended routine
  // may refer to them. RemoveDestroyed comes last, after the callbacks of the whole tree.
  SweepSequences();
  for (Scene* scene : scenes) scene->RemoveDestroyed();
}

void Engine::DestroyComponentNow(Component* c) {
  GameObject* object = c->gameObject_;
  FinishComponent(c);
  SweepSequences();
  // The scene drops its raw pointer first; the erase below then frees the component through its
  // owning pointer.
  object->scene_->RemoveDestroyed();
  std::erase_if(object->components_, [&](const auto& owned) { return owned.get() == c; });
}

void Engine::FinishComponent(Component* c) {
  // Makes a second call harmless, for example when a component and its object are both queued. A
  // component that never woke gets neither OnDisable nor OnDestroy.
  if (c->destroyed_) return;
  bool wasEnabled = c->awoken_ && c->enabled_ && c->gameObject_->activeInHierarchy_;
  c->destroyRequested_ = true;
  StopAllSequences(c);
  CancelAllInvokes(c);
  if (wasEnabled) c->OnDisable();
  if (c->awoken_) c->OnDestroy();
  StopAllSequences(c);  // OnDestroy may have started one
  c->destroyed_ = true;
}

}  // namespace engine
