#pragma once
// Runs an animator controller's state machines on one object. The animation
// system advances it once per frame under scaled time (after the delayed calls),
// fires its state events, then runs the look-at pass (OnAnimatorIK of the
// object's components for layers that ask for it).
//
// States with curves move the object or its children: each layer's states blend
// by the transition between them, and each layer lies over those below it by
// its weight (the base layer always counts fully).
//
// A disabled animator stands still and keeps its states and parameters; enabling
// it again carries on where it stopped.
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/PoseBlend.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct AnimatorStateInfo {
  std::string name;
  /// Loops so far plus the fraction of this one; keeps growing past 1 in a state that does not loop.
  float normalizedTime = 0.0f;
  /// Seconds one pass takes at the state's own speed.
  float length = 0.0f;
  float speed = 1.0f;
  bool loop = false;
  bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

struct AnimatorTransitionInfo {
  std::string from;  // empty when the transition left from any state
  std::string to;
  /// Progress of the blend, 0..1.
  float normalizedTime = 0.0f;
  float duration = 0.0f;
  bool anyState = false;
};

/// What the look-at pass asked for this frame (weights 0..1).
struct LookAtRequest {
  float weight = 0.0f;
  float bodyWeight = 0.0f;
  float headWeight = 1.0f;
  float eyesWeight = 0.0f;
  float clampWeight = 0.5f;
  Vector3 position = Vec3::zero;
};

class Animator : public Component {
 public:
  /// Multiplies the time of every layer (0 freezes).
  float speed = 1.0f;

  void Awake() override;

  void setController(AnimatorControllerPtr controller);
  const AnimatorControllerPtr& runtimeAnimatorController() const { return controller_; }

  // Parameters. A name the controller lacks is logged once and ignored.
  void SetFloat(std::string_view name, float value);
  void SetInteger(std::string_view name, int value);
  void SetBool(std::string_view name, bool value);
  /// Stays set until a transition that tests it fires (and consumes it) or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  float GetFloat(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  /// Bools, and whether a trigger is still set.
  bool GetBool(std::string_view name) const;
  bool HasParameter(std::string_view name) const;

  // Layers and states. A layer index out of range is logged once and reads as empty.
  int layerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view layerName) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  /// The state being blended in; empty outside a transition.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  AnimatorTransitionInfo GetAnimatorTransitionInfo(int layer) const;
  bool IsInTransition(int layer) const;
  /// Jumps to a state of the layer at once (no blend).
  void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);
  /// Blends from the playing state to `stateName` over `seconds`, whatever the
  /// controller's transitions say; an unknown state is logged and ignored.
  void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = 0);

  // Look-at, set from OnAnimatorIK; it holds for the pass it was set in.
  void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f, float eyesWeight = 0.0f,
                       float clampWeight = 0.5f);
  void SetLookAtPosition(const Vector3& position) { lookAt_.position = position; }
  const LookAtRequest& lookAt() const { return lookAt_; }
  /// The bone the look-at turns (its pose now is taken as its rest pose); may be null.
  void setHeadBone(Transform* head);

  /// One frame of `deltaTime` scaled seconds (the animation system calls this).
  void Advance(float deltaTime);
  /// The look-at pass (the animation system calls this).
  void RunLookAtPass();

 private:
  struct Playhead {
    int state = -1;
    double time = 0.0;  // seconds into the state, growing past its length
    bool fresh = true;  // nothing played yet, so an event at 0 is still ahead
  };
  struct LayerRun {
    Playhead current;
    Playhead next;  // the state being blended in (state -1: none)
    const AnimatorTransition* transition = nullptr;
    /// The transition a cross-fade asked for, which no controller holds.
    AnimatorTransition crossFade;
    bool transitionFromAnyState = false;
    double transitionTime = 0.0;
    float weight = 1.0f;
  };
  struct ParameterValue {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };

  void AdvanceLayer(LayerRun& run, const AnimatorLayer& layer, double dt);
  void AdvancePlayhead(Playhead& playhead, const AnimatorLayer& layer, double dt);
  const AnimatorTransition* FindTransition(const LayerRun& run, const AnimatorLayer& layer, double before,
                                           bool& fromAnyState) const;
  bool ConditionsHold(const AnimatorTransition& transition) const;
  bool ExitTimeReached(const AnimatorTransition& transition, const AnimatorState& state, double before,
                       double now) const;
  void StartTransition(LayerRun& run, const AnimatorLayer& layer, const AnimatorTransition& transition,
                       bool fromAnyState);
  void ConsumeTriggers(const AnimatorTransition& transition);
  void WritePose();
  void SamplePlayhead(PoseBlend& blend, const AnimatorLayer& layer, const Playhead& playhead, float weight);
  AnimatorStateInfo InfoOf(const AnimatorLayer& layer, const Playhead& playhead) const;
  ParameterValue* FindValue(std::string_view name, AnimatorParameterType type, const char* operation);
  const ParameterValue* FindValue(std::string_view name, AnimatorParameterType type, const char* operation) const;
  const LayerRun* Layer(int layer, const char* operation) const;
  /// The state's index in the layer; -1, logged, when the layer or the state does not exist.
  int RequireState(std::string_view stateName, int layer, const char* operation) const;
  void WarnOnce(const std::string& text) const;

  AnimatorControllerPtr controller_;
  std::vector<ParameterValue> values_;
  std::vector<LayerRun> layers_;
  bool movesTransforms_ = false;  // some state has curves
  PoseBlend pose_, layerPose_;    // scratch, reused every frame
  LookAtRequest lookAt_;
  Ref<Transform> head_;
  Quaternion headRest_ = Quat::identity;
  mutable std::vector<std::string> warned_;
};

}  // namespace engine
