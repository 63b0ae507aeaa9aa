/*
 * Turns JSON text into a controller that animators can share read-only. Parameters are read first,
 * then each layer's states, then its transitions, because conditions and transitions store indices
 * into the lists read before them. A faulty entry is logged and either left out or given a
 * fallback value while reading goes on; only text that cannot be read, parsed or taken as an
 * object yields null. The checks made here carry rules that playback leans on, such as a minimum
 * state length and condition modes that fit their parameter.
 */
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

using nlohmann::json;

// Returns the position in the list, which transitions store as their target, so states must not be
// reordered or removed once transitions have been read.
int AnimatorLayer::FindState(std::string_view wanted) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == wanted) return static_cast<int>(i);
  }
  return -1;
}

// Conditions store this index, and Animator uses it for its own values as well, so the parameter
// order has to stay fixed after reading.
int AnimatorController::FindParameter(std::string_view wanted) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == wanted) return static_cast<int>(i);
  }
  return -1;
}

namespace {

// Reads fields of one JSON object, logging "<where>: <field> ..." for bad values.
class Fields {
 public:
  // Keeps a reference to the object, not a copy, so the parsed JSON must outlive the reader.
  Fields(const json& object, std::string where) : object_(object), where_(std::move(where)) {}
  const std::string& where() const { return where_; }

  void Complain(const std::string& what) const { Log::Error("animator controller " + where_ + ": " + what); }

  // A missing or null field gives the fallback silently; a value of the wrong kind gives it with a
  // log line. Number and Flag follow the same rule.
  std::string Text(const char* key, const std::string& fallback = "") const {
    const json* value = Find(key);
    if (!value) return fallback;
    if (value->is_string()) return value->get<std::string>();
    Complain(std::string(key) + " is not text");
    return fallback;
  }
  float Number(const char* key, float fallback) const {
    const json* value = Find(key);
    if (!value) return fallback;
    if (value->is_number()) return value->get<float>();
    Complain(std::string(key) + " is not a number");
    return fallback;
  }
  bool Flag(const char* key, bool fallback) const {
    const json* value = Find(key);
    if (!value) return fallback;
    if (value->is_boolean()) return value->get<bool>();
    Complain(std::string(key) + " is not true or false");
    return fallback;
  }
  /// The array under `key`; empty (with a log line) when it is something else.
  const json& List(const char* key) const {
    // Static, because the function returns a reference that has to stay valid after it ends.
    static const json kEmpty = json::array();
    const json* value = Find(key);
    if (!value) return kEmpty;
    if (value->is_array()) return *value;
    Complain(std::string(key) + " is not a list");
    return kEmpty;
  }
  bool Has(const char* key) const { return Find(key) != nullptr; }

 private:
  // Treats an explicit null like an absent key, so writing null is a way to ask for the default.
  const json* Find(const char* key) const {
    auto it = object_.find(key);
    return it == object_.end() || it->is_null() ? nullptr : &*it;
  }
  const json& object_;
  std::string where_;
};

// Logs under the parent's place, as an entry that is not an object has no name of its own.
bool IsObject(const json& value, const Fields& parent, const char* what) {
  if (value.is_object()) return true;
  parent.Complain("an entry of " + std::string(what) + " is not an object");
  return false;
}

bool ReadParameterType(const std::string& text, AnimatorParameterType& type) {
  // Names must match exactly, in lower case. On no match type is left as it was, and the caller
  // drops the parameter.
  if (text == "float") type = AnimatorParameterType::Float;
  else if (text == "int") type = AnimatorParameterType::Int;
  else if (text == "bool") type = AnimatorParameterType::Bool;
  else if (text == "trigger") type = AnimatorParameterType::Trigger;
  else return false;
  return true;
}

void ReadParameters(const Fields& root, AnimatorController& controller) {
  for (const json& entry : root.List("parameters")) {
    if (!IsObject(entry, root, "parameters")) continue;
    // The name is read by a throwaway reader first, because the label for later messages needs it.
    Fields fields(entry, root.where() + " parameter " + Fields(entry, "").Text("name"));
    AnimatorParameter parameter;
    parameter.name = fields.Text("name");
    // Works because accepted parameters are added as the loop goes: the first one with a name
    // stays and later ones are left out.
    if (parameter.name.empty() || controller.FindParameter(parameter.name) >= 0) {
      fields.Complain("name is missing or used twice; parameter left out");
      continue;
    }
    if (!ReadParameterType(fields.Text("type", "float"), parameter.type)) {
      fields.Complain("type \"" + fields.Text("type") + "\" is not float, int, bool or trigger; parameter left out");
      continue;
    }
    // A switch's default is written true or false, a number's as a number.
    if (parameter.type == AnimatorParameterType::Bool) {
      parameter.defaultBool = fields.Flag("default", false);
    } else {
      parameter.defaultFloat = fields.Number("default", 0.0f);
      // Both forms are filled whatever the type is, and the whole number drops the fraction: 2.9
      // gives 2.
      parameter.defaultInt = static_cast<int>(parameter.defaultFloat);
    }
    controller.parameters.push_back(parameter);
  }
}

// Needs the state's checked length, since event times are seconds into the state and must fall
// within it. Both ends count: with length 1, an event at 1.0 is kept and one at 1.2 is left out.
std::vector<AnimationEvent> ReadEvents(const Fields& state, float length) {
  std::vector<AnimationEvent> events;
  for (const json& entry : state.List("events")) {
    if (!IsObject(entry, state, "events")) continue;
    Fields fields(entry, state.where() + " event");
    AnimationEvent event;
    event.time = fields.Number("time", 0.0f);
    event.functionName = fields.Text("function");
    if (event.functionName.empty() || event.time < 0.0f || event.time > length) {
      fields.Complain("function is missing or time is outside 0.." + std::to_string(length) + "; event left out");
      continue;
    }
    if (entry.contains("argument")) {
      const json& argument = entry["argument"];
      // Integers are tested first because is_number accepts them too. So 3 is stored as an int and
      // 3.0 as a float; an object, a list or null leaves the argument at its default.
      if (argument.is_number_integer()) event.argument = argument.get<int>();
      else if (argument.is_number()) event.argument = argument.get<float>();
      else if (argument.is_string()) event.argument = argument.get<std::string>();
      else if (argument.is_boolean()) event.argument = argument.get<bool>();
    }
    events.push_back(std::move(event));
  }
  return events;
}

bool ReadProperty(const std::string& text, CurveProperty& property) {
  if (text == "position") property = CurveProperty::Position;
  else if (text == "rotation") property = CurveProperty::Rotation;
  else if (text == "scale") property = CurveProperty::Scale;
  else return false;
  return true;
}

// May have written part of out when it returns false: [1, 2, "x"] sets two numbers first. The
// caller throws the whole curve away in that case.
bool ReadVector(const json& value, Vector3& out) {
  if (!value.is_array() || value.size() != 3) return false;
  for (int i = 0; i < 3; ++i) {
    if (!value[static_cast<size_t>(i)].is_number()) return false;
    out[i] = value[static_cast<size_t>(i)].get<float>();
  }
  return true;
}

// Each curve stands or falls alone, so a bad one does not cost the state its others.
std::vector<TransformCurve> ReadCurves(const Fields& state) {
  std::vector<TransformCurve> curves;
  for (const json& entry : state.List("curves")) {
    if (!IsObject(entry, state, "curves")) continue;
    TransformCurve curve;
    curve.path = Fields(entry, "").Text("path");
    Fields fields(entry, state.where() + " curve on \"" + curve.path + "\"");
    if (!ReadProperty(fields.Text("property", "position"), curve.property)) {
      fields.Complain("property \"" + fields.Text("property") + "\" is not position, rotation or scale; curve left out");
      continue;
    }
    bool keysRead = true;
    for (const json& key : fields.List("keys")) {
      Keyframe frame;
      // The order of the tests matters: value() throws on anything but an object, so is_object
      // must come first. Once one key fails, keysRead stays false and the curve is dropped. A
      // missing value becomes null, which ReadVector refuses.
      keysRead = keysRead && key.is_object() && ReadVector(key.value("value", json()), frame.value);
      frame.time = key.is_object() ? Fields(key, "").Number("time", 0.0f) : 0.0f;
      curve.keys.push_back(frame);
    }
    if (!keysRead || curve.keys.empty()) {
      fields.Complain("keys need a time and a value of three numbers; curve left out");
      continue;
    }
    // Keys may be written in any order in the text. The stable sort leaves keys with equal times
    // in the order they were written.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    curves.push_back(std::move(curve));
  }
  return curves;
}

// States shorter than this would make a looping state fire its events without end.
constexpr float kShortestState = 0.001f;

// States are added as they are accepted, which is how a second one with the same name is noticed.
// The index a state gets here is what transitions and defaultState refer to.
void ReadStates(const Fields& layerFields, AnimatorLayer& layer) {
  for (const json& entry : layerFields.List("states")) {
    if (!IsObject(entry, layerFields, "states")) continue;
    AnimatorState state;
    state.name = Fields(entry, "").Text("name");
    Fields fields(entry, layerFields.where() + " state " + state.name);
    if (state.name.empty() || layer.FindState(state.name) >= 0) {
      fields.Complain("name is missing or used twice; state left out");
      continue;
    }
    state.length = fields.Number("length", 1.0f);
    // Written as a negated comparison so that a NaN would fail too. Animator also divides by this
    // length.
    if (!(state.length >= kShortestState)) {
      fields.Complain("length must be at least " + std::to_string(kShortestState) + " s; state left out");
      continue;
    }
    state.loop = fields.Flag("loop", false);
    state.speed = fields.Number("speed", 1.0f);
    // Speed 0 is accepted and holds the state at one time. A negative speed is replaced instead of
    // dropping the state, so transitions that name it still find it.
    if (!(state.speed >= 0.0f)) {
      fields.Complain("speed must not be negative; 1 is used");
      state.speed = 1.0f;
    }
    // Comes after the length check, because ReadEvents measures the event times against it.
    state.events = ReadEvents(fields, state.length);
    state.curves = ReadCurves(fields);
    layer.states.push_back(std::move(state));
  }
}

// Leaves mode untouched and returns false for an unknown word, which makes the caller drop the
// transition.
bool ReadConditionMode(const std::string& text, ConditionMode& mode) {
  static const std::pair<const char*, ConditionMode> kModes[] = {
      {"if", ConditionMode::If},           {"ifNot", ConditionMode::IfNot},   {"greater", ConditionMode::Greater},
      {"less", ConditionMode::Less},       {"equals", ConditionMode::Equals}, {"notEqual", ConditionMode::NotEqual}};
  for (const auto& [name, value] : kModes) {
    if (text == name) {
      mode = value;
      return true;
    }
  }
  return false;
}

// If and IfNot go with bools and triggers, the other modes with numbers. Equals and NotEqual are
// for ints only: a float parameter can use greater but not equals.
bool ModeFitsType(ConditionMode mode, AnimatorParameterType type) {
  bool flagMode = mode == ConditionMode::If || mode == ConditionMode::IfNot;
  bool flagType = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
  if (flagMode != flagType) return false;
  bool exactMode = mode == ConditionMode::Equals || mode == ConditionMode::NotEqual;
  return !exactMode || type == AnimatorParameterType::Int;
}

// One bad condition rejects the whole transition. Skipping just that condition would leave fewer
// tests, and the transition would fire more readily than written. The list may be partly filled on
// failure, and the caller discards it.
bool ReadConditions(const Fields& transition, const AnimatorController& controller,
                    std::vector<AnimatorCondition>& conditions) {
  for (const json& entry : transition.List("conditions")) {
    if (!IsObject(entry, transition, "conditions")) return false;
    Fields fields(entry, transition.where());
    std::string parameterName = fields.Text("parameter");
    AnimatorCondition condition;
    condition.parameter = controller.FindParameter(parameterName);
    if (condition.parameter < 0) {
      fields.Complain("condition names unknown parameter \"" + parameterName + "\"; transition left out");
      return false;
    }
    const AnimatorParameter& parameter = controller.parameters[static_cast<size_t>(condition.parameter)];
    // A missing mode means "if", so a condition on a float or int has to name its mode or it is
    // refused here.
    if (!ReadConditionMode(fields.Text("mode", "if"), condition.mode) || !ModeFitsType(condition.mode, parameter.type)) {
      fields.Complain("condition mode \"" + fields.Text("mode", "if") + "\" does not fit parameter " + parameterName +
                      "; transition left out");
      return false;
    }
    condition.threshold = fields.Number("threshold", 0.0f);
    conditions.push_back(condition);
  }
  return true;
}

// Needs the layer's states and the controller's parameters to be complete. The order of the list
// is kept, and it matters: FindTransition takes the first one that is ready.
void ReadTransitions(const Fields& layerFields, const AnimatorController& controller, AnimatorLayer& layer) {
  for (const json& entry : layerFields.List("transitions")) {
    if (!IsObject(entry, layerFields, "transitions")) continue;
    // Reads the two ends before the labelled reader exists, because its label is built from them.
    Fields probe(entry, "");
    bool fromAnyState = probe.Flag("any", false);
    std::string from = fromAnyState ? "any state" : probe.Text("from");
    std::string to = probe.Text("to");
    Fields fields(entry, layerFields.where() + " transition " + from + " -> " + to);
    // -1 stands for any state here, which is why the check below tests source only for the other
    // kind.
    int source = fromAnyState ? -1 : layer.FindState(from);
    AnimatorTransition transition;
    transition.target = layer.FindState(to);
    if ((!fromAnyState && source < 0) || transition.target < 0) {
      fields.Complain("names a state the layer does not have; transition left out");
      continue;
    }
    if (!ReadConditions(fields, controller, transition.conditions)) continue;
    // Being present is what counts: an exitTime of 0 is still an exit time, while leaving it out
    // makes the transition depend on its conditions alone.
    transition.hasExitTime = fields.Has("exitTime");
    transition.exitTime = fields.Number("exitTime", 1.0f);
    transition.duration = fields.Number("duration", 0.0f);
    transition.offset = fields.Number("offset", 0.0f);
    transition.canTransitionToSelf = fields.Flag("canTransitionToSelf", false);
    if (!transition.hasExitTime && transition.conditions.empty()) {
      fields.Complain("has neither an exit time nor a condition and would fire every frame; transition left out");
      continue;
    }
    if (transition.duration < 0.0f || transition.exitTime < 0.0f) {
      fields.Complain("duration and exit time must not be negative; 0 is used");
      transition.duration = std::max(transition.duration, 0.0f);
      transition.exitTime = std::max(transition.exitTime, 0.0f);
    }
    // Any-state transitions live on the layer, so they are tested whichever state plays; the
    // others sit with their source state.
    if (fromAnyState) layer.anyStateTransitions.push_back(std::move(transition));
    else layer.states[static_cast<size_t>(source)].transitions.push_back(std::move(transition));
  }
}

void ReadLayers(const Fields& root, AnimatorController& controller) {
  for (const json& entry : root.List("layers")) {
    if (!IsObject(entry, root, "layers")) continue;
    AnimatorLayer layer;
    // An unnamed layer is called after its index: the second one becomes "Layer 1".
    layer.name = Fields(entry, "").Text("name", "Layer " + std::to_string(controller.layers.size()));
    Fields fields(entry, root.where() + " layer " + layer.name);
    // The first layer defaults to full weight and later ones to 0, so an added layer shows nothing
    // until it is given a weight.
    layer.defaultWeight = Mathf::Clamp01(fields.Number("weight", controller.layers.empty() ? 1.0f : 0.0f));
    layer.ikPass = fields.Flag("ikPass", false);
    ReadStates(fields, layer);
    // The empty layer is still added, so the layers after it keep the index that SetLayerWeight
    // and OnAnimatorIK use.
    if (layer.states.empty()) {
      fields.Complain("has no states; layer kept empty");
    }
    std::string defaultState = fields.Text("defaultState", layer.states.empty() ? "" : layer.states[0].name);
    layer.defaultState = layer.FindState(defaultState);
    // FindState gives -1 here for a layer without states too. It gets 0 without a second message,
    // and setController turns that into "nothing to play".
    if (layer.defaultState < 0) {
      if (!layer.states.empty()) fields.Complain("defaultState \"" + defaultState + "\" is not a state; the first is used");
      layer.defaultState = 0;
    }
    // Runs after all states are in, so a transition may name a state that appears later in the
    // list.
    ReadTransitions(fields, controller, layer);
    controller.layers.push_back(std::move(layer));
  }
}

}  // namespace

// Null means that there is no usable JSON object. Faults inside the object are logged and still
// give a controller, possibly one with fewer parts than the text describes.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(std::string_view text, std::string_view source) {
  json root;
  try {
    root = json::parse(text);
  } catch (const json::exception& error) {
    Log::Error("animator controller " + std::string(source) + " is not valid JSON: " + error.what());
    return nullptr;
  }
  if (!root.is_object()) {
    Log::Error("animator controller " + std::string(source) + " is not a JSON object");
    return nullptr;
  }
  // Filled while it is not const, then handed out as const. Animators keep pointers to its
  // transitions, so it must not change after this.
  auto controller = std::make_shared<AnimatorController>();
  // Up to this point messages name the source; from here on they carry the controller's own name,
  // which falls back to the source when none is given.
  controller->name = Fields(root, std::string(source)).Text("name", std::string(source));
  Fields fields(root, controller->name);
  ReadParameters(fields, *controller);
  ReadLayers(fields, *controller);
  return controller;
}

// Passes the path on as the source, so parse errors name the file and a controller without a name
// is called by its path. A file that cannot be read gives null, just as bad JSON does.
std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path) {
  std::optional<std::string> text = ReadFile(path);
  if (!text) {
    Log::Error("animator controller file " + path + " could not be read");
    return nullptr;
  }
  return FromJson(*text, path);
}

}  // namespace engine
