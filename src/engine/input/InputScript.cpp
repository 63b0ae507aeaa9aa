#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

namespace engine {

namespace {
struct VerbName {
  InputEvent::Verb verb;
  std::string_view name;
  bool takesName;
};
constexpr VerbName kVerbs[] = {
    {InputEvent::Verb::Down, "down", true},         {InputEvent::Verb::Up, "up", true},
    {InputEvent::Verb::Tap, "tap", true},           {InputEvent::Verb::Look, "look", false},
    {InputEvent::Verb::Joystick, "joystick", false}, {InputEvent::Verb::Pointer, "pointer", false},
};

const VerbName* FindVerb(std::string_view name) {
  for (const VerbName& v : kVerbs) {
    if (v.name == name) return &v;
  }
  return nullptr;
}

std::string_view VerbText(InputEvent::Verb verb) {
  for (const VerbName& v : kVerbs) {
    if (v.verb == verb) return v.name;
  }
  return "?";
}

bool ParseFloat(const std::string& token, float& out) {
  auto result = std::from_chars(token.data(), token.data() + token.size(), out);
  return result.ec == std::errc() && result.ptr == token.data() + token.size();
}

bool ParseWhen(const std::string& token, InputEvent& event) {
  if (!token.empty() && token.back() == 's') {
    double seconds = 0.0;
    auto result = std::from_chars(token.data(), token.data() + token.size() - 1, seconds);
    if (result.ec != std::errc() || result.ptr != token.data() + token.size() - 1 || seconds < 0.0) return false;
    event.atSeconds = true;
    event.seconds = seconds;
    return true;
  }
  int frame = 0;
  auto result = std::from_chars(token.data(), token.data() + token.size(), frame);
  if (result.ec != std::errc() || result.ptr != token.data() + token.size() || frame < 0) return false;
  event.frame = frame;
  return true;
}

bool Fail(InputScriptError* error, int line, std::string message) {
  if (error) *error = {line, std::move(message)};
  return false;
}

bool ParseLine(const std::string& raw, int lineNumber, std::vector<InputEvent>& events, InputScriptError* error) {
  std::string line = raw.substr(0, raw.find('#'));
  std::istringstream in(line);
  std::vector<std::string> tokens;
  for (std::string token; in >> token;) tokens.push_back(token);
  if (tokens.empty()) return true;

  InputEvent event;
  if (!ParseWhen(tokens[0], event)) {
    return Fail(error, lineNumber, "\"" + tokens[0] + "\" is not a frame number or a time such as 1.5s");
  }
  if (tokens.size() < 2) return Fail(error, lineNumber, "an event needs a verb after its time");
  const VerbName* verb = FindVerb(tokens[1]);
  if (!verb) return Fail(error, lineNumber, "unknown verb \"" + tokens[1] + "\"");
  event.verb = verb->verb;
  if (verb->takesName) {
    if (tokens.size() != 3) return Fail(error, lineNumber, "\"" + tokens[1] + "\" takes one key or button name");
    event.name = tokens[2];
  } else {
    if (tokens.size() != 4 || !ParseFloat(tokens[2], event.value.x) || !ParseFloat(tokens[3], event.value.y)) {
      return Fail(error, lineNumber, "\"" + tokens[1] + "\" takes two numbers");
    }
  }
  events.push_back(std::move(event));
  return true;
}

std::string Number(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
  return buffer;
}
}  // namespace

std::optional<std::vector<InputEvent>> ParseInputScript(std::string_view text, InputScriptError* error) {
  std::vector<InputEvent> events;
  std::istringstream in{std::string(text)};
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    if (!ParseLine(line, lineNumber, events, error)) return std::nullopt;
  }
  return events;
}

std::string FormatInputEvent(const InputEvent& event) {
  char when[32];
  if (event.atSeconds) {
    std::snprintf(when, sizeof when, "%gs", event.seconds);
  } else {
    std::snprintf(when, sizeof when, "%d", event.frame);
  }
  std::string line = std::string(when) + " " + std::string(VerbText(event.verb));
  switch (event.verb) {
    case InputEvent::Verb::Down:
    case InputEvent::Verb::Up:
    case InputEvent::Verb::Tap: return line + " " + event.name;
    default: return line + " " + Number(event.value.x) + " " + Number(event.value.y);
  }
}

ScriptedInput::ScriptedInput(std::vector<InputEvent> events) : events_(std::move(events)) {
  // Events happen in time order; lines written out of order still play right.
  std::stable_sort(events_.begin(), events_.end(), [](const InputEvent& a, const InputEvent& b) {
    if (a.atSeconds != b.atSeconds) return false;  // keep mixed kinds in written order
    return a.atSeconds ? a.seconds < b.seconds : a.frame < b.frame;
  });
}

void ScriptedInput::Feed(Input& input, int frame, double seconds) {
  for (const std::string& name : pendingTaps_) input.SetNamed(name, false);
  pendingTaps_.clear();
  // Time stamps are compared with a little slack so that "1s" lands on the frame at 1 s.
  auto due = [&](const InputEvent& e) { return e.atSeconds ? e.seconds <= seconds + 1e-9 : e.frame <= frame; };
  while (next_ < events_.size() && due(events_[next_])) {
    const InputEvent& e = events_[next_++];
    switch (e.verb) {
      case InputEvent::Verb::Down: input.SetNamed(e.name, true); break;
      case InputEvent::Verb::Up: input.SetNamed(e.name, false); break;
      case InputEvent::Verb::Tap:
        input.SetNamed(e.name, true);
        pendingTaps_.push_back(e.name);
        break;
      case InputEvent::Verb::Look:
        input.SetAxis("Mouse X", e.value.x);
        input.SetAxis("Mouse Y", e.value.y);
        break;
      case InputEvent::Verb::Joystick: input.SetJoystick(e.value); break;
      case InputEvent::Verb::Pointer: input.SetPointer(e.value); break;
    }
  }
}

void InputRecorder::Line(int frame, InputEvent::Verb verb, std::string name, glm::vec2 value) {
  InputEvent event;
  event.frame = frame;
  event.verb = verb;
  event.name = std::move(name);
  event.value = value;
  text_ += FormatInputEvent(event) + "\n";
}

void InputRecorder::Feed(Input& input, int frame, double seconds) {
  if (inner_) inner_->Feed(input, frame, seconds);
  // Releases first: a key released and pressed again in one frame replays the same way.
  for (KeyCode key : input.keysReleased()) Line(frame, InputEvent::Verb::Up, std::string(KeyName(key)));
  for (const std::string& name : input.buttonsReleased()) Line(frame, InputEvent::Verb::Up, name);
  for (KeyCode key : input.keysPressed()) Line(frame, InputEvent::Verb::Down, std::string(KeyName(key)));
  for (const std::string& name : input.buttonsPressed()) Line(frame, InputEvent::Verb::Down, name);
  glm::vec2 look{input.GetAxis("Mouse X"), input.GetAxis("Mouse Y")};
  if (look.x != 0.0f || look.y != 0.0f) Line(frame, InputEvent::Verb::Look, {}, look);
  if (input.joystick().raw != lastJoystick_) {
    lastJoystick_ = input.joystick().raw;
    Line(frame, InputEvent::Verb::Joystick, {}, lastJoystick_);
  }
  if (input.mousePosition() != lastPointer_) {
    lastPointer_ = input.mousePosition();
    Line(frame, InputEvent::Verb::Pointer, {}, lastPointer_);
  }
}

}  // namespace engine
