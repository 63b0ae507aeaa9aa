/*
 * Assembles a JSON document in root_ through chained calls, then hands its text to
 * AnimatorController::FromJson. The document is also the builder's only state: the current layer,
 * state and transition are simply the last entries of their lists. The order of calls therefore
 * matters, since a refining call such as Event or When applies to whatever was added last in the
 * last layer. State and parameter names are only recorded here, not looked up, so a transition may
 * name a state that is added later.
 */
#include "engine/anim/AnimatorControllerBuilder.h"

#include "engine/core/Log.h"

namespace engine {

using nlohmann::json;

AnimatorControllerBuilder::AnimatorControllerBuilder(std::string name) {
  // The empty lists are spelled out as json::array() so that they exist as arrays from the start,
  // which lets CurrentLayer ask whether "layers" is empty.
  root_ = {{"name", std::move(name)}, {"parameters", json::array()}, {"layers", json::array()}};
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Parameter(std::string_view name, const char* type, float value) {
  // Every kind of default is stored as a number, whatever the type: Bool passes 1 or 0, and
  // Trigger passes 0.
  root_["parameters"].push_back({{"name", name}, {"type", type}, {"default", value}});
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Float(std::string_view name, float value) {
  return Parameter(name, "float", value);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Int(std::string_view name, int value) {
  return Parameter(name, "int", static_cast<float>(value));
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Bool(std::string_view name, bool value) {
  return Parameter(name, "bool", value ? 1.0f : 0.0f);
}
AnimatorControllerBuilder& AnimatorControllerBuilder::Trigger(std::string_view name) {
  return Parameter(name, "trigger", 0.0f);
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Layer(std::string_view name, float weight, bool ikPass) {
  root_["layers"].push_back({{"name", name},
                             {"weight", weight},
                             {"ikPass", ikPass},
                             {"states", json::array()},
                             {"transitions", json::array()}});
  return *this;
}

json& AnimatorControllerBuilder::CurrentLayer() {
  // States and transitions may be added without calling Layer first; they then go into a layer
  // made here with the default weight and no IK pass.
  if (root_["layers"].empty()) Layer("Base Layer");
  return root_["layers"].back();
}

json& AnimatorControllerBuilder::LastOf(const char* list) {
  // Indexing a key that is absent adds it as null, which counts as empty and turns into an array
  // on the first push_back.
  json& entries = CurrentLayer()[list];
  if (entries.empty()) {
    // A builder misuse in code; keep going with a throwaway entry so the mistake shows in the log.
    Log::Error(std::string("AnimatorControllerBuilder: no ") + list + " to refine yet");
    // back() needs at least one entry. For example, When called straight after a new Layer finds
    // no transitions there, so it refines this blank entry and leaves the previous layer's
    // transitions alone.
    entries.push_back(json::object());
  }
  return entries.back();
}

AnimatorControllerBuilder& AnimatorControllerBuilder::State(std::string_view name, float length, bool loop,
                                                            float speed) {
  CurrentLayer()["states"].push_back(
      {{"name", name}, {"length", length}, {"loop", loop}, {"speed", speed}, {"events", json::array()}});
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Event(float time, std::string_view function) {
  LastOf("states")["events"].push_back({{"time", time}, {"function", function}});
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Curve(std::string_view path, std::string_view property,
                                                            const std::vector<Keyframe>& keys) {
  json frames = json::array();
  for (const Keyframe& key : keys) {
    frames.push_back({{"time", key.time}, {"value", {key.value.x, key.value.y, key.value.z}}});
  }
  // State creates no "curves" list; the first curve's push_back turns the missing value into an
  // array.
  LastOf("states")["curves"].push_back({{"path", path}, {"property", property}, {"keys", frames}});
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::DefaultState(std::string_view name) {
  // Kept by name, so it can be called before the state is added; a second call for the same layer
  // replaces the first.
  CurrentLayer()["defaultState"] = name;
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Transition(std::string_view from, std::string_view to) {
  CurrentLayer()["transitions"].push_back({{"from", from}, {"to", to}, {"conditions", json::array()}});
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::AnyStateTransition(std::string_view to,
                                                                         bool canTransitionToSelf) {
  // Goes into the same list as the ordinary transitions, marked by "any" in place of "from", so
  // the refining calls work on both kinds.
  CurrentLayer()["transitions"].push_back(
      {{"any", true}, {"to", to}, {"canTransitionToSelf", canTransitionToSelf}, {"conditions", json::array()}});
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::When(std::string_view parameter, std::string_view mode,
                                                           float threshold) {
  // Conditions add up over repeated calls, whereas ExitTime, Duration and Offset overwrite their
  // earlier value.
  LastOf("transitions")["conditions"].push_back({{"parameter", parameter}, {"mode", mode}, {"threshold", threshold}});
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::ExitTime(float normalizedTime) {
  LastOf("transitions")["exitTime"] = normalizedTime;
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Duration(float seconds) {
  LastOf("transitions")["duration"] = seconds;
  return *this;
}

AnimatorControllerBuilder& AnimatorControllerBuilder::Offset(float normalizedTime) {
  LastOf("transitions")["offset"] = normalizedTime;
  return *this;
}

AnimatorControllerPtr AnimatorControllerBuilder::Build() const {
  // root_ is not changed, so more can be added and Build called again. dump() throws on text that
  // is not valid UTF-8, which applies to every name given to the builder.
  return AnimatorController::FromJson(root_.dump(), root_["name"].get<std::string>());
}

}  // namespace engine
