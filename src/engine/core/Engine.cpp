/*
 * Runs the frame loop, and the searches and messages that work over the live scenes. A frame moves
 * the clocks first, so the later stages read the same times, then goes through input, starts,
 * physics steps, updates, sequences, delayed calls and system hooks, and ends with destroys and
 * scene loads. The code called on the way may add components, systems or destroy requests, so the
 * walks use snapshots or a fixed count, and Destroy queues its target for the end of the frame.
 */
#include "engine/core/Engine.h"

#include <cmath>

#include "engine/core/EngineInternal.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace engine {

// Members are initialised in declaration order with options_ first, so the later ones read
// options_ and not the moved-from parameter. An empty data path is passed on as an empty path,
// since appending the file name to it would give a file in the working directory.
Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      application_(options_.paths, options_.headless),
      prefs_(std::make_unique<PlayerPrefs>(options_.paths.data.empty()
                                               ? std::filesystem::path()
                                               : options_.paths.data / "prefs.json")),
      scenes_(std::make_unique<SceneManager>(this)) {
  Random::InitState(options_.seed);
}

Engine::~Engine() {
  // Scenes go first, while the systems their components talk to still exist.
  UnloadScene(*scenes_->active_);
  UnloadScene(*scenes_->persistent_);
  sequences_.clear();
  invokes_.clear();
  scenes_.reset();
  systems_.clear();
}

void Engine::Frame() {
  if (options_.realClock) {
    double now = options_.realClock();
    // realTime_ holds the clock reading taken by the previous frame, so the difference is the time
    // since then.
    Frame(static_cast<float>(now - time_.realTime_));
  } else {
    Frame(options_.frameStep);
  }
}

void Engine::Frame(float deltaSeconds) {
  // A clock that steps backwards gives a frame of zero length instead of negative time.
  double unscaled = std::max(0.0, static_cast<double>(deltaSeconds));
  // A long stall (a breakpoint, a slow load) is not replayed as a burst of physics.
  double followed = std::min(unscaled, static_cast<double>(time_.maximumDeltaTime_));
  time_.unscaledDeltaTime_ = unscaled;
  time_.unscaledTime_ += unscaled;
  time_.realTime_ = options_.realClock ? options_.realClock() : time_.realTime_ + unscaled;
  // The clamp touches scaled time alone. After a stall of 2 s, with maximumDeltaTime_ at 0.1 and
  // timeScale_ at 0.5, unscaledTime_ grows by 2 and time_ by 0.05.
  time_.deltaTime_ = followed * time_.timeScale_;
  time_.time_ += time_.deltaTime_;
  // The count moves at the start, so anything asked for between two frames
  // belongs to the frame before, and "the next frame" is the one about to run.
  ++time_.frameCount_;

  ReadInput();
  RunPendingStarts();
  PhysicsSteps();
  // ForEachLive skips components that have not started, so one enabled by a physics callback would
  // miss this frame's Update without this second pass.
  RunPendingStarts();
  ForEachLive(Component::Phase::Update, [](Component& c) { c.Update(); });
  ForEachSystem([&](EngineSystem& s) { s.AfterUpdate(time_.deltaTime()); });
  ResumeSequences(false);
  // Runs after the sequences, so a call that a sequence has just scheduled with no delay is still
  // made in this frame.
  RunInvokes();
  ForEachSystem([&](EngineSystem& s) { s.Animate(time_.deltaTime()); });
  ForEachSystem([](EngineSystem& s) { s.LookAtPass(); });
  ForEachLive(Component::Phase::LateUpdate, [](Component& c) { c.LateUpdate(); });
  ForEachSystem([](EngineSystem& s) { s.Render(); });
  EndOfFrame();
}

// Quitting is tested between frames, so the frame that asks for it is completed.
void Engine::RunFrames(int count) {
  for (int i = 0; i < count && !application_.quitRequested(); ++i) Frame();
}

void Engine::RunSeconds(float seconds) {
  // The small allowance keeps rounding in the summed steps from costing an extra frame. Zero
  // seconds runs no frame.
  double end = time_.unscaledTime_ + seconds - 1e-9;
  while (time_.unscaledTime_ < end && !application_.quitRequested()) Frame();
}

void Engine::ReadInput() {
  input_.BeginFrame();
  // The clocks have already moved on, so both values are taken back to the start of this frame:
  // with frameCount_ 5 and unscaledTime_ 1.0 after a step of 0.25, the source is fed 4 and 0.75.
  if (inputSource_) inputSource_->Feed(input_, time_.frameCount_ - 1, time_.unscaledTime_ - time_.unscaledDeltaTime_);
}

void Engine::PhysicsSteps() {
  // Read once, so a FixedUpdate that changes the step length affects the next frame. With a step
  // of 0.02, a frame of 0.05 runs two steps and carries 0.01 over; another 0.05 then makes 0.06
  // and runs three.
  float step = time_.fixedDeltaTime_;
  time_.accumulator_ += time_.deltaTime_;
  // A little slack keeps 0.02 s of accumulated float time from falling just short.
  while (time_.accumulator_ + 1e-9 >= step) {
    time_.accumulator_ -= step;
    time_.fixedTime_ += step;
    time_.inFixedTimeStep_ = true;
    ForEachLive(Component::Phase::FixedUpdate, [](Component& c) { c.FixedUpdate(); });
    // Comes before the simulation, so what a sequence changes here is seen by the PhysicsStep
    // below.
    ResumeSequences(true);
    ForEachSystem([&](EngineSystem& s) { s.PhysicsStep(step); });
    // Counted after the callbacks, so during a step the number still leaves that step out; Arm and
    // WaitIsOver add 1 to allow for it.
    ++time_.physicsSteps_;
    time_.inFixedTimeStep_ = false;
  }
}

template <class F>
void Engine::ForEachSystem(F&& call) {
  // A snapshot: a hook may make another system, which re-sorts the list.
  std::vector<EngineSystem*> systems;
  systems.reserve(systems_.size());
  // System() keeps the list sorted by order(), so lower orders are called first. A system made by
  // a hook misses the current pass.
  for (auto& entry : systems_) systems.push_back(entry.second.get());
  for (EngineSystem* system : systems) call(*system);
}

template <class F>
void Engine::ForEachLive(Component::Phase phase, F&& call) {
  for (Scene* scene : liveScenes()) {
    auto& components = scene->phaseComponents_[static_cast<int>(phase)];
    // Components added by a call join the end of the list; they start next frame,
    // so the walk stops where the list ended when it began (or sooner, when a call
    // moved an object to another scene and its components left this list).
    const std::size_t count = components.size();
    bool lacking = false;
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
      Component* c = components[i];
      // Objects asked to be destroyed live out the frame; a component disabled by
      // an earlier call is skipped here.
      if (!c->started_ || !c->enabled_ || c->destroyed_ || !c->gameObject_->activeInHierarchy_) continue;
      call(*c);
      lacking = lacking || c->lacksHook(phase);
    }
    // Components that turn out to lack the hook leave the list so that later frames pass them by.
    // The erase waits until the walk is over, because shifting entries under the index would skip
    // some.
    if (lacking) std::erase_if(components, [phase](const Component* c) { return c->lacksHook(phase); });
  }
}

void Engine::LayerChanged(GameObject* object) {
  ForEachSystem([&](EngineSystem& s) { s.LayerChanged(*object); });
}

std::vector<Scene*> Engine::liveScenes() const { return scenes_->loadedScenes(); }

bool Engine::SceneIsLive(const Scene* scene) const { return scene && scene->live_; }

void Engine::EndOfFrame() {
  // Due targets join the ordinary queue; one that was destroyed earlier leaves an empty reference,
  // which ProcessDestroys skips. The due times are in scaled time, so they stand still at
  // timeScale_ 0.
  std::erase_if(timedDestroys_, [&](const std::unique_ptr<TimedDestroy>& timed) {
    if (time_.time_ + 1e-9 < timed->due) return false;
    destroyQueue_.push_back(timed->target);
    return true;
  });
  ProcessDestroys();
  scenes_->ProcessLoads();
  // Takes whatever was queued while scenes were being loaded, which would otherwise last another
  // frame.
  ProcessDestroys();
  ForEachSystem([](EngineSystem& s) { s.EndOfFrame(); });
}

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
  Scene* scene = parent ? parent->gameObject()->scene() : scenes_->GetActiveScene();
  return scene->CreateGameObject(std::move(name), parent);
}

GameObject* Engine::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
  if (!prefab.valid()) {
    Log::Error("cannot instantiate an empty prefab '" + prefab.name() + "'");
    return nullptr;
  }
  Scene& scene = parent ? *parent->gameObject()->scene() : *scenes_->GetActiveScene();
  GameObject* root = nullptr;
  {
    // Holds back Awake until the new object is parented and placed. The inner block ends before
    // the return, so the caller gets components that have had their chance to wake, unless an
    // outer build scope is still open.
    BuildScope build(*this);
    root = prefab.Build(scene);
    if (root) {
      // The parent is set first, so the placement that follows has the last word on where the root
      // stands.
      if (parent) root->transform()->SetParent(parent, false);
      root->transform()->SetPositionAndRotation(position, rotation);
    }
  }
  if (!root) Log::Error("prefab '" + prefab.name() + "' built nothing");
  return root;
}

GameObject* Engine::Find(std::string_view name) const {
  for (Scene* scene : liveScenes()) {
    for (const auto& object : scene->objects()) {
      // A target marked by Destroy exists until the end of the frame but is already hidden from
      // searches. The first match in scene order wins.
      if (object->activeInHierarchy() && !object->destroyRequested() && object->name() == name) return object.get();
    }
  }
  return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
  for (Scene* scene : liveScenes()) {
    for (const auto& object : scene->objects()) {
      if (object->activeInHierarchy() && !object->destroyRequested() && object->CompareTag(tag)) return object.get();
    }
  }
  return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (Scene* scene : liveScenes()) {
    for (const auto& object : scene->objects()) {
      if (object->activeInHierarchy() && !object->destroyRequested() && object->CompareTag(tag)) {
        found.push_back(object.get());
      }
    }
  }
  return found;
}

bool Engine::Deliver(GameObject* target, std::string_view name, const MessageArg& arg) {
  if (!target->activeInHierarchy()) return false;
  bool received = false;
  // Copy: a receiver may add components.
  std::vector<Component*> receivers;
  for (const auto& c : target->components()) receivers.push_back(c.get());
  for (Component* c : receivers) {
    // enabled_ is not tested, so disabled components receive messages too. The mark is read just
    // before the call because an earlier receiver may have destroyed this one.
    if (!c->destroyRequested_ && c->Call(name, arg)) received = true;
  }
  return received;
}

void Engine::SendMessage(GameObject* target, std::string_view name, const MessageArg& arg,
                         SendMessageOptions options) {
  // A missing target is logged whatever the options say.
  if (!target) {
    Log::Error("SendMessage " + std::string(name) + " to a missing object");
    return;
  }
  if (!Deliver(target, name, arg) && options == SendMessageOptions::RequireReceiver) {
    Log::Error("SendMessage " + std::string(name) + " has no receiver on " + target->name() + "!");
  }
}

void Engine::DeliverToAll(const std::vector<GameObject*>& objects, const char* operation, const GameObject& target,
                          std::string_view name, const MessageArg& arg, SendMessageOptions options) {
  bool received = false;
  // Deliver stands on the left of the "or" so that it runs for each object; the other way round,
  // the first success would cut off the rest.
  for (GameObject* go : objects) received = Deliver(go, name, arg) || received;
  if (!received && options == SendMessageOptions::RequireReceiver) {
    Log::Error(std::string(operation) + " " + std::string(name) + " has no receiver from " + target.name() + "!");
  }
}

void Engine::BroadcastMessage(GameObject* target, std::string_view name, const MessageArg& arg,
                              SendMessageOptions options) {
  if (!target) {
    Log::Error("BroadcastMessage " + std::string(name) + " to a missing object");
    return;
  }
  // Collected before delivery, so a receiver can change the hierarchy without disturbing the walk.
  std::vector<GameObject*> objects;
  target->VisitHierarchy(false, [&](const GameObject& go) {
    objects.push_back(const_cast<GameObject*>(&go));
    return true;
  });
  DeliverToAll(objects, "BroadcastMessage", *target, name, arg, options);
}

void Engine::SendMessageUpwards(GameObject* target, std::string_view name, const MessageArg& arg,
                                SendMessageOptions options) {
  if (!target) {
    Log::Error("SendMessageUpwards " + std::string(name) + " to a missing object");
    return;
  }
  // The chain is taken first: a receiver may re-parent or destroy on the way up.
  std::vector<GameObject*> objects;
  // Deliver passes over an inactive target, but its active ancestors still get the message.
  for (Transform* at = target->transform(); at; at = at->parent()) objects.push_back(at->gameObject());
  DeliverToAll(objects, "SendMessageUpwards", *target, name, arg, options);
}

}  // namespace engine
