// What the animators cost per frame: many bodies, each with a base layer of
// locomotion, an upper-body layer and a face layer, parameters written every
// frame as the game does, transitions taken and events fired.
#include <benchmark/benchmark.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerBuilder.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Receives the "Step" events of the Walk and Run states. Messages ties the string to the method,
// so the name here must match the one given to Event.
struct Footsteps : Component {
  int steps = 0;
  void Step() { ++steps; }
  MessageTable Messages() const override {
    static const MessageEntry table[] = {Message<&Footsteps::Step>("Step")};
    return table;
  }
};

AnimatorControllerPtr ThreeLayerController() {
  AnimatorControllerBuilder builder("Body");
  builder.Float("speed").Bool("isRunning").Bool("Searching").Trigger("Turn").Trigger("Interact").Int("mood");
  // Walk and Run reach each other directly, but Run has no way straight to Idle: when both
  // parameters drop, the body goes through Walk. Turn is entered from any state by its trigger and
  // leaves by exit time, with no parameter.
  builder.Layer("Base")
      .State("Idle", 2.0f, true)
      .State("Walk", 1.0f, true).Event(0.25f, "Step").Event(0.75f, "Step")
      .State("Run", 0.6f, true).Event(0.15f, "Step").Event(0.45f, "Step")
      .State("Turn", 0.8f)
      .Transition("Idle", "Walk").When("speed", "greater", 0.1f).Duration(0.2f)
      .Transition("Walk", "Idle").When("speed", "less", 0.1f).Duration(0.2f)
      .Transition("Walk", "Run").When("isRunning").Duration(0.15f)
      .Transition("Run", "Walk").When("isRunning", "ifNot").Duration(0.15f)
      .Transition("Turn", "Idle").ExitTime(0.9f).Duration(0.1f)
      .AnyStateTransition("Turn").When("Turn").Duration(0.1f);
  // Interact is entered from Empty alone, so its trigger needs the search to be over. Searching
  // turns false at phase 0 and the trigger is set at phase 20.
  builder.Layer("Upper", 1.0f)
      .State("Empty", 1.0f, true)
      .State("Interact", 1.2f)
      .State("Search", 3.0f, true)
      .Transition("Empty", "Interact").When("Interact").Duration(0.1f)
      .Transition("Interact", "Empty").ExitTime(0.95f).Duration(0.1f)
      .Transition("Empty", "Search").When("Searching").Duration(0.3f)
      .Transition("Search", "Empty").When("Searching", "ifNot").Duration(0.3f);
  builder.Layer("Face", 1.0f, true)
      .State("Calm", 4.0f, true)
      .State("Angry", 4.0f, true)
      .Transition("Calm", "Angry").When("mood", "equals", 0).Duration(0.5f)
      .Transition("Angry", "Calm").When("mood", "equals", 1).Duration(0.5f);
  return builder.Build();
}

void AnimatorUpdate(benchmark::State& state) {
  Engine engine;
  AnimatorControllerPtr controller = ThreeLayerController();
  std::vector<Animator*> animators;
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    GameObject* body = engine.CreateGameObject("body");
    body->AddComponent<Footsteps>();
    Animator* animator = body->AddComponent<Animator>();
    animator->setController(controller);
    animators.push_back(animator);
  }
  // The systems are called directly instead of through engine.Frame(), so the rest of the engine's
  // frame stays out of the time. The parameter writes are inside the timed loop and do count.
  AnimationSystem& system = engine.System<AnimationSystem>();
  const float dt = 1.0f / 60.0f;
  int frame = 0;
  for (auto _ : state) {
    // Each body gets the writes the game makes every frame, staggered so that
    // transitions keep happening somewhere.
    for (int i = 0; i < count; ++i) {
      Animator* animator = animators[static_cast<size_t>(i)];
      // A body's cycle lasts 240 frames, 4 seconds at this dt, and each body runs 7 frames ahead
      // of the one before. Body 35 starts at 245 % 240 = 5. As 7 and 240 share no factor, the 100
      // bodies have 100 different phases.
      int phase = (frame + i * 7) % 240;
      animator->SetFloat("speed", phase < 160 ? 3.0f : 0.0f);
      animator->SetBool("isRunning", phase > 80 && phase < 140);
      animator->SetBool("Searching", phase > 170);
      animator->SetInteger("mood", phase < 120 ? 1 : 0);
      // The test is for one exact phase, so each trigger is set once per body and cycle.
      if (phase == 200) animator->SetTrigger("Turn");
      if (phase == 20) animator->SetTrigger("Interact");
    }
    system.Animate(dt);
    system.LookAtPass();
    ++frame;
  }
  state.counters["animators"] = count;
  state.counters["layers"] = 3;
}
BENCHMARK(AnimatorUpdate)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
