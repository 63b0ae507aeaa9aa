/*
 * Plays a controller's states on one object, layer by layer. Advance moves the playheads, lets
 * them fire events, picks or finishes transitions, and afterwards writes the blended pose;
 * RunLookAtPass is a separate later step that collects look-at requests and turns the head bone.
 * The parameter setters write into values_, which the transition conditions read and whose
 * triggers a starting transition clears. values_ and layers_ run parallel to the controller's
 * parameters and layers, so one index serves both sides, and setController has to rebuild them
 * together.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/LookAt.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// Bool and Trigger share one stored flag, so either accessor works on either kind: GetBool can
// read a trigger and SetTrigger can set a bool. Float and Int do not mix; SetFloat on an Int
// parameter is refused.
bool TypeFits(AnimatorParameterType wanted, AnimatorParameterType actual) {
  auto flag = [](AnimatorParameterType t) {
    return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
  };
  return wanted == actual || (flag(wanted) && flag(actual));
}
}  // namespace

// Joining the system is what gets Advance and RunLookAtPass called each frame.
void Animator::Awake() { engine()->System<AnimationSystem>().Add(this); }

// Starts from scratch even when the same controller is passed again: parameters return to their
// defaults and each layer to its default state. layers_ must be emptied whenever controller_
// changes, because a run's transition can point into the old controller's data. A null controller
// leaves no layers and no parameters.
void Animator::setController(AnimatorControllerPtr controller) {
  controller_ = std::move(controller);
  values_.clear();
  layers_.clear();
  movesTransforms_ = false;
  if (!controller_) return;
  for (const AnimatorParameter& parameter : controller_->parameters) {
    // Pushed in controller order, so FindParameter's index also finds the value. A trigger starts
    // unset whatever its defaultBool says.
    values_.push_back({parameter.defaultFloat, parameter.defaultInt,
                       parameter.type == AnimatorParameterType::Bool && parameter.defaultBool});
  }
  for (const AnimatorLayer& layer : controller_->layers) {
    LayerRun run;
    // State -1 marks a layer with nothing to play; AdvanceLayer and WritePose skip such a layer,
    // and it still takes up its index.
    run.current.state = layer.states.empty() ? -1 : layer.defaultState;
    run.weight = layer.defaultWeight;
    layers_.push_back(run);
    for (const AnimatorState& state : layer.states) movesTransforms_ = movesTransforms_ || !state.curves.empty();
  }
}

// --- Parameters -------------------------------------------------------------

void Animator::WarnOnce(const std::string& text) const {
  // The whole message is the key, so the same missing parameter is reported once for SetFloat and
  // once more for GetFloat. The list is mutable because const getters warn too.
  if (std::find(warned_.begin(), warned_.end(), text) != warned_.end()) return;
  warned_.push_back(text);
  Log::Warning(text);
}

// Common gate for the parameter accessors. It returns null, after one warning, when there is no
// controller, the name is unknown or the type does not fit; setters then do nothing and getters
// return 0 or false.
const Animator::ParameterValue* Animator::FindValue(std::string_view name, AnimatorParameterType type,
                                                    const char* operation) const {
  int index = controller_ ? controller_->FindParameter(name) : -1;
  if (index < 0) {
    WarnOnce("Animator on " + this->name() + ": " + operation + " names parameter \"" + std::string(name) +
             "\" that does not exist");
    return nullptr;
  }
  if (!TypeFits(type, controller_->parameters[static_cast<size_t>(index)].type)) {
    WarnOnce("Animator on " + this->name() + ": " + operation + " does not fit the type of parameter \"" +
             std::string(name) + "\"");
    return nullptr;
  }
  return &values_[static_cast<size_t>(index)];
}

Animator::ParameterValue* Animator::FindValue(std::string_view name, AnimatorParameterType type,
                                              const char* operation) {
  // Runs the const lookup and casts the result back, which is allowed because this object is not
  // const here.
  return const_cast<ParameterValue*>(std::as_const(*this).FindValue(name, type, operation));
}

void Animator::SetFloat(std::string_view name, float value) {
  if (auto v = FindValue(name, AnimatorParameterType::Float, "SetFloat")) v->f = value;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (auto v = FindValue(name, AnimatorParameterType::Int, "SetInteger")) v->i = value;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (auto v = FindValue(name, AnimatorParameterType::Bool, "SetBool")) v->b = value;
}
void Animator::SetTrigger(std::string_view name) {
  if (auto v = FindValue(name, AnimatorParameterType::Trigger, "SetTrigger")) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (auto v = FindValue(name, AnimatorParameterType::Trigger, "ResetTrigger")) v->b = false;
}
float Animator::GetFloat(std::string_view name) const {
  auto v = FindValue(name, AnimatorParameterType::Float, "GetFloat");
  return v ? v->f : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
  auto v = FindValue(name, AnimatorParameterType::Int, "GetInteger");
  return v ? v->i : 0;
}
bool Animator::GetBool(std::string_view name) const {
  auto v = FindValue(name, AnimatorParameterType::Bool, "GetBool");
  return v && v->b;
}
bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->FindParameter(name) >= 0;
}

// --- Layers and states ------------------------------------------------------

const Animator::LayerRun* Animator::Layer(int layer, const char* operation) const {
  // layerCount() is 0 without a controller, so a non-null result also tells callers that
  // controller_ is set and has this layer. They index controller_->layers on that ground without a
  // check of their own.
  if (layer >= 0 && layer < layerCount()) return &layers_[static_cast<size_t>(layer)];
  WarnOnce("Animator on " + name() + ": " + operation + " asks for layer " + std::to_string(layer) + " of " +
           std::to_string(layerCount()));
  return nullptr;
}

int Animator::GetLayerIndex(std::string_view layerName) const {
  for (int i = 0; i < layerCount(); ++i) {
    if (controller_->layers[static_cast<size_t>(i)].name == layerName) return i;
  }
  return -1;
}

float Animator::GetLayerWeight(int layer) const {
  const LayerRun* run = Layer(layer, "GetLayerWeight");
  return run ? run->weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  // The weight is stored for layer 0 as well, but WritePose gives the base layer full weight
  // regardless. A weight of 0 hides a layer's pose without stopping its states, events or
  // transitions.
  if (Layer(layer, "SetLayerWeight")) layers_[static_cast<size_t>(layer)].weight = Mathf::Clamp01(weight);
}

AnimatorStateInfo Animator::InfoOf(const AnimatorLayer& layer, const Playhead& playhead) const {
  AnimatorStateInfo info;
  if (playhead.state < 0) return info;
  const AnimatorState& state = layer.states[static_cast<size_t>(playhead.state)];
  info.name = state.name;
  // Not wrapped: 2.5 s into a 1 s looping state gives 2.5, two full loops and half of the third.
  info.normalizedTime = static_cast<float>(playhead.time / state.length);
  // A 2 s state at speed 0.5 reports 4 s. Speed 0 never finishes a pass, hence infinity instead of
  // a division by zero. The animator's own speed is not included.
  info.length = state.speed > 0.0f ? state.length / state.speed : Mathf::Infinity;
  info.speed = state.speed;
  info.loop = state.loop;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  const LayerRun* run = Layer(layer, "GetCurrentAnimatorStateInfo");
  return run ? InfoOf(controller_->layers[static_cast<size_t>(layer)], run->current) : AnimatorStateInfo{};
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
  const LayerRun* run = Layer(layer, "GetNextAnimatorStateInfo");
  if (!run || !run->transition) return {};
  return InfoOf(controller_->layers[static_cast<size_t>(layer)], run->next);
}

AnimatorTransitionInfo Animator::GetAnimatorTransitionInfo(int layer) const {
  const LayerRun* run = Layer(layer, "GetAnimatorTransitionInfo");
  if (!run || !run->transition) return {};
  const AnimatorLayer& def = controller_->layers[static_cast<size_t>(layer)];
  AnimatorTransitionInfo info;
  info.anyState = run->transitionFromAnyState;
  // During a blend, current is still the state being left. A cross-fade comes through here too,
  // since it starts with fromAnyState false.
  if (!info.anyState) info.from = def.states[static_cast<size_t>(run->current.state)].name;
  info.to = def.states[static_cast<size_t>(run->next.state)].name;
  info.duration = run->transition->duration;
  info.normalizedTime = static_cast<float>(run->transitionTime / run->transition->duration);
  return info;
}

bool Animator::IsInTransition(int layer) const {
  const LayerRun* run = Layer(layer, "IsInTransition");
  return run && run->transition;
}

// A bad layer is reported once through Layer, but an unknown state is logged at each call.
int Animator::RequireState(std::string_view stateName, int layer, const char* operation) const {
  if (!Layer(layer, operation)) return -1;
  const AnimatorLayer& def = controller_->layers[static_cast<size_t>(layer)];
  int state = def.FindState(stateName);
  if (state < 0) {
    Log::Error("Animator on " + name() + ": " + operation + " names state \"" + std::string(stateName) +
               "\" that layer " + def.name + " does not have");
  }
  return state;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
  const int state = RequireState(stateName, layer, "Play");
  if (state < 0) return;
  const AnimatorLayer& def = controller_->layers[static_cast<size_t>(layer)];
  LayerRun& run = layers_[static_cast<size_t>(layer)];
  // normalizedTime is a fraction of the state's length: 0.5 in a 2 s state starts at 1 s. Playing
  // the state that already runs restarts it, and marking the playhead fresh lets an event right at
  // the start still count as ahead.
  run.current = {state, normalizedTime * def.states[static_cast<size_t>(state)].length, true};
  run.next = {};
  run.transition = nullptr;
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer) {
  const int state = RequireState(stateName, layer, "CrossFadeInFixedTime");
  if (state < 0) return;
  LayerRun& run = layers_[static_cast<size_t>(layer)];
  // Kept inside the layer's run because run.transition holds a pointer that has to outlive this
  // call. It has no conditions, so starting it consumes no triggers.
  run.crossFade = AnimatorTransition{};
  run.crossFade.target = state;
  run.crossFade.duration = std::max(seconds, 0.0f);
  // Nothing is playing that could be blended from, so the state starts at its beginning without a
  // blend.
  if (run.current.state < 0) {
    run.current = {state, 0.0, true};
    return;
  }
  StartTransition(run, controller_->layers[static_cast<size_t>(layer)], run.crossFade, false);
}

// --- Advancing ----------------------------------------------------------------

void Animator::Advance(float deltaTime) {
  if (!controller_) return;
  // With speed 0 time stands still, but AdvanceLayer still runs, so a transition whose conditions
  // hold can start. Double precision keeps small steps from getting lost in a long-running
  // playhead.
  double dt = static_cast<double>(deltaTime) * speed;
  for (size_t i = 0; i < layers_.size(); ++i) AdvanceLayer(layers_[i], controller_->layers[i], dt);
  // A controller whose states have no curves leaves the transforms alone.
  if (movesTransforms_) WritePose();
}

// Builds the pose from the base layer upwards, so the layer order decides what lies over what.
// Within a layer the two states share the weight: 0.1 s into a 0.4 s transition gives blend 0.25,
// so the current state counts 0.75 and the next 0.25.
void Animator::WritePose() {
  pose_.Clear();
  for (size_t i = 0; i < layers_.size(); ++i) {
    const LayerRun& run = layers_[i];
    if (run.current.state < 0) continue;
    const AnimatorLayer& layer = controller_->layers[i];
    layerPose_.Clear();
    // A negative animator speed runs transitionTime backwards; the clamp keeps both weights within
    // 0..1.
    float blend = run.transition ? Mathf::Clamp01(static_cast<float>(run.transitionTime / run.transition->duration))
                                 : 0.0f;
    SamplePlayhead(layerPose_, layer, run.current, 1.0f - blend);
    if (run.transition) SamplePlayhead(layerPose_, layer, run.next, blend);
    pose_.Layer(layerPose_, i == 0 ? 1.0f : run.weight);
  }
  pose_.Apply();
}

void Animator::SamplePlayhead(PoseBlend& blend, const AnimatorLayer& layer, const Playhead& playhead, float weight) {
  const AnimatorState& state = layer.states[static_cast<size_t>(playhead.state)];
  double length = state.length;
  // Floor wraps negative times as well: in a 1 s loop, 2.5 becomes 0.5 and -0.25 becomes 0.75. A
  // state that does not loop holds its first or last moment instead.
  double time = state.loop ? playhead.time - length * std::floor(playhead.time / length)
                           : std::clamp(playhead.time, 0.0, length);
  for (const TransformCurve& curve : state.curves) {
    // An empty path means the animator's own object. A missing child skips just this curve, so the
    // rest of the state still plays.
    Transform* target = curve.path.empty() ? transform() : transform()->Find(curve.path);
    if (!target) {
      WarnOnce("Animator on " + name() + ": state " + state.name + " animates child \"" + curve.path +
               "\" that does not exist");
      continue;
    }
    blend.Add(target, curve, static_cast<float>(time), weight);
  }
}

// While a blend runs, both playheads move and no transition is looked for, not even in the frame
// the blend ends; Play and CrossFadeInFixedTime are the ways to cut in.
void Animator::AdvanceLayer(LayerRun& run, const AnimatorLayer& layer, double dt) {
  if (run.current.state < 0) return;
  // 1. The playing state (and the one blending in) moves on, firing its events.
  double before = run.current.time;
  AdvancePlayhead(run.current, layer, dt);
  if (run.transition) {
    AdvancePlayhead(run.next, layer, dt);
    // Uses the same dt as the states, so the animator's speed scales blends as well: a 0.5 s blend
    // at speed 2 takes 0.25 s.
    run.transitionTime += dt;
    // 2. A finished blend hands over to the new state.
    if (run.transitionTime >= run.transition->duration) {
      // The new state keeps the time it gathered while blending in, so it carries on without a
      // jump.
      run.current = run.next;
      run.next = {};
      run.transition = nullptr;
    }
    return;
  }
  // 3. Outside a blend, the first transition whose conditions hold starts.
  bool fromAnyState = false;
  if (const AnimatorTransition* transition = FindTransition(run, layer, before, fromAnyState)) {
    StartTransition(run, layer, *transition, fromAnyState);
  }
}

void Animator::AdvancePlayhead(Playhead& playhead, const AnimatorLayer& layer, double dt) {
  const AnimatorState& state = layer.states[static_cast<size_t>(playhead.state)];
  double before = playhead.time;
  // Left unwrapped, because ExitTimeReached and normalizedTime need the number of loops. A
  // parameter set while the events below fire is already seen by FindTransition in the same frame.
  playhead.time += dt * state.speed;
  FirePassedEvents(*gameObject(), state.events, state.name, before, playhead.time, state.length, state.loop,
                   playhead.fresh);
  playhead.fresh = false;
}

// The first match wins: any-state transitions come before the state's own, each in the order the
// controller lists them. A transition needs its exit time, if it has one, and its conditions in
// the same frame.
const AnimatorTransition* Animator::FindTransition(const LayerRun& run, const AnimatorLayer& layer, double before,
                                                   bool& fromAnyState) const {
  const AnimatorState& state = layer.states[static_cast<size_t>(run.current.state)];
  auto ready = [&](const AnimatorTransition& t) {
    return (!t.hasExitTime || ExitTimeReached(t, state, before, run.current.time)) && ConditionsHold(t);
  };
  for (const AnimatorTransition& transition : layer.anyStateTransitions) {
    // Without this, an any-state transition on a bool that stays true would restart its own target
    // again and again.
    if (transition.target == run.current.state && !transition.canTransitionToSelf) continue;
    if (ready(transition)) {
      fromAnyState = true;
      return &transition;
    }
  }
  for (const AnimatorTransition& transition : state.transitions) {
    if (ready(transition)) return &transition;
  }
  return nullptr;
}

bool Animator::ExitTimeReached(const AnimatorTransition& transition, const AnimatorState& state, double before,
                               double now) const {
  double exit = transition.exitTime;
  double from = before / state.length;
  double to = now / state.length;
  // A looping state reaches an exit time below 1 once per loop; otherwise it stays reached.
  if (!state.loop || exit >= 1.0) return to >= exit;
  // Counts whether an exit point was passed in this step. With exit 0.75, going from 0.7 to 0.8
  // gives floor(0.05) = 0 against floor(-0.05) = -1, so it is reached; 0.8 to 0.9 gives 0 against
  // 0, so it is not. Conditions must hold in that very step, or the state goes round again.
  return std::floor(to - exit) > std::floor(from - exit);
}

// All conditions must hold, and an empty list holds, which lets a transition run on its exit time
// alone. Triggers are only read here, so one stays set when another condition fails.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
  for (const AnimatorCondition& condition : transition.conditions) {
    const ParameterValue& value = values_[static_cast<size_t>(condition.parameter)];
    bool isInt = controller_->parameters[static_cast<size_t>(condition.parameter)].type == AnimatorParameterType::Int;
    float number = isInt ? static_cast<float>(value.i) : value.f;
    // Equals and NotEqual compare whole numbers, with the threshold's fraction cut off: 2.7 tests
    // for 2.
    int whole = static_cast<int>(condition.threshold);
    bool holds = false;
    switch (condition.mode) {
      case ConditionMode::If: holds = value.b; break;
      case ConditionMode::IfNot: holds = !value.b; break;
      case ConditionMode::Greater: holds = number > condition.threshold; break;
      case ConditionMode::Less: holds = number < condition.threshold; break;
      case ConditionMode::Equals: holds = value.i == whole; break;
      case ConditionMode::NotEqual: holds = value.i != whole; break;
    }
    if (!holds) return false;
  }
  return true;
}

// Called once a transition really starts. The values are shared by all layers, which advance in
// order, so a trigger taken by layer 0 is already unset when layer 1 looks for it in the same
// frame.
void Animator::ConsumeTriggers(const AnimatorTransition& transition) {
  for (const AnimatorCondition& condition : transition.conditions) {
    if (controller_->parameters[static_cast<size_t>(condition.parameter)].type == AnimatorParameterType::Trigger) {
      values_[static_cast<size_t>(condition.parameter)].b = false;
    }
  }
}

void Animator::StartTransition(LayerRun& run, const AnimatorLayer& layer, const AnimatorTransition& transition,
                               bool fromAnyState) {
  ConsumeTriggers(transition);
  const AnimatorState& target = layer.states[static_cast<size_t>(transition.target)];
  // The offset is a fraction of the target's length: 0.25 into a 2 s state starts at 0.5 s.
  Playhead next{transition.target, static_cast<double>(transition.offset) * target.length, true};
  if (transition.duration <= 0.0f) {
    run.current = next;
    return;
  }
  run.next = next;
  // Points into the controller or to the run's own crossFade, so both must stay in place while the
  // blend runs.
  run.transition = &transition;
  run.transitionFromAnyState = fromAnyState;
  run.transitionTime = 0.0;
}

// --- Look-at ----------------------------------------------------------------

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight,
                               float clampWeight) {
  lookAt_.weight = Mathf::Clamp01(weight);
  lookAt_.bodyWeight = Mathf::Clamp01(bodyWeight);
  lookAt_.headWeight = Mathf::Clamp01(headWeight);
  lookAt_.eyesWeight = Mathf::Clamp01(eyesWeight);
  lookAt_.clampWeight = Mathf::Clamp01(clampWeight);
}

void Animator::setHeadBone(Transform* head) {
  head_ = head;
  // Call this while the bone is in its rest pose, since that rotation is handed to AimBone at each
  // pass.
  if (head) headRest_ = head->localRotation;
}

// Asks the components first and aims afterwards, so the last request made in the pass counts. Only
// the weight is reset; the position and the other weights keep their last values until set again.
void Animator::RunLookAtPass() {
  if (!controller_) return;
  // The look-at holds only for the pass that asked for it.
  lookAt_.weight = 0.0f;
  // A receiver may add or remove components, so walk a snapshot of handles.
  std::vector<Ref<Component>> receivers;
  for (size_t layer = 0; layer < controller_->layers.size(); ++layer) {
    if (!controller_->layers[layer].ikPass) continue;
    // Filled once, for the first layer with ikPass, and reused for later ones. A component added
    // by a callback therefore waits for the next pass.
    if (receivers.empty()) {
      for (const auto& component : gameObject()->components()) receivers.emplace_back(component.get());
    }
    for (const Ref<Component>& receiver : receivers) {
      Component* component = receiver.get();
      // Checked right before each call, because an earlier receiver may have destroyed or disabled
      // this one.
      if (component && !component->destroyRequested() && component->enabled()) {
        component->OnAnimatorIK(static_cast<int>(layer));
      }
    }
  }
  if (Transform* head = head_.get()) {
    // A clamp weight of 1 holds the head still, 0 lets it turn all the way round.
    float maxDegrees = 180.0f * (1.0f - lookAt_.clampWeight);
    // The two weights multiply: 0.8 overall and 0.5 for the head turn it with 0.4. A clampWeight
    // of 0.5 allows 90 degrees.
    AimBone(*head, headRest_, lookAt_.position, lookAt_.weight * lookAt_.headWeight, maxDegrees);
  }
}

}  // namespace engine
