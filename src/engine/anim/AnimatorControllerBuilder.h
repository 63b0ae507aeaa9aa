#pragma once
// Builds a controller in code (tests, small content) through the same reader as
// the data files, so both paths check the same things:
//
//   auto controller = AnimatorControllerBuilder("Door")
//       .Trigger("Open")
//       .Layer("Base").State("Closed", 1.0f, true).State("Opening", 0.5f)
//       .Transition("Closed", "Opening").When("Open").Duration(0.1f)
//       .Build();
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"

namespace engine {

class AnimatorControllerBuilder {
 public:
  explicit AnimatorControllerBuilder(std::string name);

  AnimatorControllerBuilder& Float(std::string_view name, float value = 0.0f);
  AnimatorControllerBuilder& Int(std::string_view name, int value = 0);
  AnimatorControllerBuilder& Bool(std::string_view name, bool value = false);
  AnimatorControllerBuilder& Trigger(std::string_view name);

  /// Starts a layer; states and transitions below go to it.
  AnimatorControllerBuilder& Layer(std::string_view name, float weight = 1.0f, bool ikPass = false);
  /// Adds a state to the current layer (the first one is the default state).
  AnimatorControllerBuilder& State(std::string_view name, float length, bool loop = false, float speed = 1.0f);
  /// An event on the last state, `time` seconds into it.
  AnimatorControllerBuilder& Event(float time, std::string_view function);
  AnimatorControllerBuilder& DefaultState(std::string_view name);
  /// A curve on the last state; `property` is "position", "rotation" or "scale".
  AnimatorControllerBuilder& Curve(std::string_view path, std::string_view property,
                                   const std::vector<Keyframe>& keys);

  AnimatorControllerBuilder& Transition(std::string_view from, std::string_view to);
  AnimatorControllerBuilder& AnyStateTransition(std::string_view to, bool canTransitionToSelf = false);
  // These refine the last transition.
  AnimatorControllerBuilder& When(std::string_view parameter, std::string_view mode = "if", float threshold = 0.0f);
  AnimatorControllerBuilder& ExitTime(float normalizedTime);
  AnimatorControllerBuilder& Duration(float seconds);
  AnimatorControllerBuilder& Offset(float normalizedTime);

  AnimatorControllerPtr Build() const;
  /// The data file text of what was built.
  std::string ToJson() const { return root_.dump(2); }

 private:
  nlohmann::json& CurrentLayer();
  nlohmann::json& LastOf(const char* list);
  AnimatorControllerBuilder& Parameter(std::string_view name, const char* type, float value);
  nlohmann::json root_;
};

}  // namespace engine
