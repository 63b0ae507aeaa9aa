#pragma once
// An animator controller is designer data: parameters, layers, states and the
// transitions between them. It is read from JSON (a file or text) and shared,
// read-only, by every animator that uses it. Bad entries are logged with the
// controller's name and the field, then left out; the rest still loads.
//
// {
//   "name": "Yandere",
//   "parameters": [{"name": "speed", "type": "float", "default": 0},
//                  {"name": "Turn", "type": "trigger"}],
//   "layers": [{
//     "name": "Base", "weight": 1, "ikPass": true, "defaultState": "Idle",
//     "states": [{"name": "Idle", "length": 1.2, "loop": true, "speed": 1,
//                 "events": [{"time": 0.5, "function": "Step", "argument": 1}],
//                 "curves": [{"path": "Target", "property": "position",
//                             "keys": [{"time": 0, "value": [0, 1.6, 2]}]}]}],
//     "transitions": [{"from": "Idle", "to": "Turn", "exitTime": 0.9, "duration": 0.25, "offset": 0,
//                      "conditions": [{"parameter": "Turn", "mode": "if"}]},
//                     {"any": true, "to": "Dies", "conditions": [...], "canTransitionToSelf": false}]
//   }]
// }
//
// Condition modes: "if", "ifNot" (bools, triggers), "greater", "less" (floats, ints),
// "equals", "notEqual" (ints), each with a "threshold". Lengths, exit-free durations
// and event times are seconds; exit time and offset are normalised state time.
// Curves ("position", "rotation" in Euler degrees, "scale") move the object or a
// named child while the state plays, as a legacy clip's do.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEvent.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = 0;  // index into the controller's parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0.0f;
};

struct AnimatorTransition {
  int target = 0;  // index into the layer's states
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;  // normalised state time
  float duration = 0.0f;  // seconds
  float offset = 0.0f;    // normalised time the target state starts at
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorState {
  std::string name;
  float length = 1.0f;  // seconds at speed 1
  bool loop = false;
  float speed = 1.0f;
  std::vector<AnimationEvent> events;
  std::vector<TransformCurve> curves;
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
  std::string name;
  float defaultWeight = 1.0f;
  bool ikPass = false;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyStateTransitions;

  /// Index of the state named `name`, or -1.
  int FindState(std::string_view name) const;
};

class AnimatorController {
 public:
  std::string name;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;

  /// Index of the parameter named `name`, or -1.
  int FindParameter(std::string_view name) const;

  /// Reads a controller from JSON text; null (with a log line) when the text is not JSON.
  /// `source` names the text in log lines (a file name).
  static std::shared_ptr<const AnimatorController> FromJson(std::string_view text, std::string_view source);
  /// Reads a controller file; null (with a log line) when it is missing or not JSON.
  static std::shared_ptr<const AnimatorController> Load(const std::string& path);
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
