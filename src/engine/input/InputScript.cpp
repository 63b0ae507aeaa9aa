/*
 * Reads input scripts, plays them into Input and writes live input back out in the same text form.
 * ParseInputScript turns each line into an InputEvent or a preference and gives up at the first
 * bad one. ScriptedInput sorts the events once, then its Feed applies those that have fallen due.
 * InputRecorder lets its inner source feed first, then reads the resulting state of Input and
 * appends lines through FormatInputEvent. Player and recorder each take the first frame they are
 * fed as frame 0, so absolute frame numbers do not matter.
 */
#include "engine/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

namespace engine {

namespace {
// takesName decides the argument check in ParseLine: one name when true, two numbers when false.
struct VerbName {
  InputEvent::Verb verb;
  std::string_view name;
  bool takesName;
};
// Parser and formatter share this table, so a verb missing here is refused when read and written
// as "?". takesName must agree with the switch in FormatInputEvent, which picks the argument form
// by verb without looking here.
constexpr VerbName kVerbs[] = {
    {InputEvent::Verb::Down, "down", true},         {InputEvent::Verb::Up, "up", true},
    {InputEvent::Verb::Tap, "tap", true},           {InputEvent::Verb::Look, "look", false},
    {InputEvent::Verb::Joystick, "joystick", false}, {InputEvent::Verb::Pointer, "pointer", false},
    {InputEvent::Verb::Click, "click", true},
};
constexpr const char* kClickButton = "Mouse0";

// Matches the exact spelling, case included. The pointer leads into the constant table, so it
// stays valid; null means an unknown verb.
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

// The whole token must be used up: "1.5" passes, while "1.5x" fails because reading stops at the
// x. from_chars ignores the locale, so the decimal mark is a point everywhere.
bool ParseFloat(const std::string& token, float& out) {
  auto result = std::from_chars(token.data(), token.data() + token.size(), out);
  return result.ec == std::errc() && result.ptr == token.data() + token.size();
}

// A final "s" selects seconds: "1.5s" sets atSeconds and 1.5, "30" sets frame 30. A bare "s"
// leaves no digits to read and fails, as do negative values. The event changes only on success.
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

// Returns false so that a parser can report and leave in one statement. A caller that wants no
// message passes null.
bool Fail(InputScriptError* error, int line, std::string message) {
  if (error) *error = {line, std::move(message)};
  return false;
}

constexpr std::string_view kPreferenceWord = "pref";

// The line must have exactly three tokens, as in "pref intro 1"; a value such as "1.5" fails
// because the integer read stops at the point.
bool ParsePreference(const std::vector<std::string>& tokens, int lineNumber, std::vector<ScriptPreference>* preferences,
                     InputScriptError* error) {
  int value = 0;
  const std::string* number = tokens.size() == 3 ? &tokens[2] : nullptr;
  const auto read = number ? std::from_chars(number->data(), number->data() + number->size(), value)
                           : std::from_chars_result{nullptr, std::errc::invalid_argument};
  // With a wrong token count the error code is already set, so the test ends before it reaches the
  // null number pointer.
  if (read.ec != std::errc() || read.ptr != number->data() + number->size()) {
    return Fail(error, lineNumber, "\"pref\" takes a preference name and a whole number");
  }
  // Without a destination the line is still checked, but its value is dropped.
  if (preferences) preferences->push_back({tokens[1], value});
  return true;
}

// An event is appended only after its whole line has passed. Blank and comment lines succeed and
// add nothing.
bool ParseLine(const std::string& raw, int lineNumber, std::vector<InputEvent>& events,
               std::vector<ScriptPreference>* preferences, InputScriptError* error) {
  // Without a '#', find gives npos and substr keeps the whole line. The cut comes before the
  // split, so no name can contain '#'.
  std::string line = raw.substr(0, raw.find('#'));
  std::istringstream in(line);
  std::vector<std::string> tokens;
  // Splitting at white space also drops the carriage return that getline leaves on a Windows line
  // end. A name with a space in it becomes two tokens and fails the count below.
  for (std::string token; in >> token;) tokens.push_back(token);
  if (tokens.empty()) return true;
  // Must come before ParseWhen, which would refuse "pref" as a time.
  if (tokens[0] == kPreferenceWord) return ParsePreference(tokens, lineNumber, preferences, error);

  InputEvent event;
  if (!ParseWhen(tokens[0], event)) {
    return Fail(error, lineNumber, "\"" + tokens[0] + "\" is not a frame number or a time such as 1.5s");
  }
  if (tokens.size() < 2) return Fail(error, lineNumber, "an event needs a verb after its time");
  const VerbName* verb = FindVerb(tokens[1]);
  if (!verb) return Fail(error, lineNumber, "unknown verb \"" + tokens[1] + "\"");
  event.verb = verb->verb;
  if (verb->takesName) {
    if (tokens.size() != 3) return Fail(error, lineNumber, "\"" + tokens[1] + "\" takes one key, button or widget name");
    event.name = tokens[2];
  } else {
    if (tokens.size() != 4 || !ParseFloat(tokens[2], event.value.x) || !ParseFloat(tokens[3], event.value.y)) {
      return Fail(error, lineNumber, "\"" + tokens[1] + "\" takes two numbers");
    }
  }
  events.push_back(std::move(event));
  return true;
}

// Nine significant digits give every float back exactly: a bot's look of a
// third of a degree must replay as the same third, or the replay drifts.
std::string Number(float value) {
  // The longest results, such as -1.17549435e-38, take 15 characters, well within the buffer.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
  return buffer;
}
}  // namespace

// Empty text gives an empty list, not a failure. Blank lines count towards the line number, which
// starts at 1. Preferences read before a bad line stay in the caller's vector even though the
// result is nullopt.
std::optional<std::vector<InputEvent>> ParseInputScript(std::string_view text, InputScriptError* error,
                                                        std::vector<ScriptPreference>* preferences) {
  std::vector<InputEvent> events;
  std::istringstream in{std::string(text)};
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    if (!ParseLine(line, lineNumber, events, preferences, error)) return std::nullopt;
  }
  return events;
}

// The inverse of ParseLine for one event: frame 12 with Down and "E" gives "12 down E", and a Look
// gives its two numbers instead of a name.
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
    case InputEvent::Verb::Tap:
    case InputEvent::Verb::Click: return line + " " + event.name;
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

void ScriptedInput::Feed(Input& input, int absoluteFrame, double absoluteSeconds) {
  // -1 marks a source not yet fed; the first call fixes the origin for both clocks.
  if (firstFrame_ < 0) {
    firstFrame_ = absoluteFrame;
    firstSeconds_ = absoluteSeconds;
  }
  int frame = absoluteFrame - firstFrame_;
  double seconds = absoluteSeconds - firstSeconds_;
  // Last frame's taps are released before new events play, so a tap at frame 5 goes up at frame 6,
  // and a fresh press of the same name at frame 6 still takes hold.
  for (const std::string& name : pendingTaps_) input.SetNamed(name, false);
  pendingTaps_.clear();
  // Time stamps are compared with a little slack so that "1s" lands on the frame at 1 s.
  auto due = [&](const InputEvent& e) { return e.atSeconds ? e.seconds <= seconds + 1e-9 : e.frame <= frame; };
  // Playing stops at the first event not yet due, and next_ never goes back, so an event plays
  // once. If the frames jump from 3 to 6, events for 4, 5 and 6 all play now, in order.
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
      case InputEvent::Verb::Click: Click(input, e.name); break;
    }
  }
}

// Does its work as a pointer move plus a tap of the left button; the release waits in pendingTaps_
// for the next Feed. With no locator or no position, neither pointer nor button changes.
void ScriptedInput::Click(Input& input, const std::string& widget) {
  // The locator tells of a widget it cannot find; the click then goes nowhere.
  const std::optional<glm::vec2> at = locator_ ? locator_(widget) : std::nullopt;
  if (!at) return;
  input.SetPointer(*at);
  input.SetNamed(kClickButton, true);
  pendingTaps_.emplace_back(kClickButton);
}

// Leaves atSeconds false, so recorded lines carry frame numbers and do not depend on the speed of
// the run.
void InputRecorder::Line(int frame, InputEvent::Verb verb, std::string name, glm::vec2 value) {
  InputEvent event;
  event.frame = frame;
  event.verb = verb;
  event.name = std::move(name);
  event.value = value;
  text_ += FormatInputEvent(event) + "\n";
}

// Appends at once, so lines stand in the order of the calls.
void InputRecorder::StartsWith(const ScriptPreference& preference) {
  text_ += std::string(kPreferenceWord) + " " + preference.name + " " + std::to_string(preference.value) + "\n";
}

void InputRecorder::Feed(Input& input, int absoluteFrame, double seconds) {
  // The inner source must go first: what it presses or moves in this frame is read back from Input
  // below.
  if (inner_) inner_->Feed(input, absoluteFrame, seconds);
  if (firstFrame_ < 0) firstFrame_ = absoluteFrame;
  int frame = absoluteFrame - firstFrame_;
  // A name both pressed and released this frame was either tapped (not held now:
  // down, then up) or let go and pressed again (held now: up, then down).
  auto record = [&](const std::string& name, bool pressed, bool released, bool held) {
    if (pressed && released && !held) {
      Line(frame, InputEvent::Verb::Down, name);
      Line(frame, InputEvent::Verb::Up, name);
      return;
    }
    if (released) Line(frame, InputEvent::Verb::Up, name);
    if (pressed) Line(frame, InputEvent::Verb::Down, name);
  };
  // Joining both sets visits a key once even if it went down and up in the same frame. A key held
  // without a change is in neither and writes nothing.
  std::set<KeyCode> keys(input.keysPressed());
  keys.insert(input.keysReleased().begin(), input.keysReleased().end());
  for (KeyCode key : keys) {
    record(std::string(KeyName(key)), input.GetKeyDown(key), input.GetKeyUp(key), input.GetKey(key));
  }
  std::set<std::string, std::less<>> buttons(input.buttonsPressed());
  buttons.insert(input.buttonsReleased().begin(), input.buttonsReleased().end());
  for (const std::string& name : buttons) {
    record(name, input.GetButtonDown(name), input.GetButtonUp(name), input.GetButton(name));
  }
  glm::vec2 look{input.GetAxis("Mouse X"), input.GetAxis("Mouse Y")};
  // Look is movement within one frame, so a frame without any needs no line.
  if (look.x != 0.0f || look.y != 0.0f) Line(frame, InputEvent::Verb::Look, {}, look);
  // The stick holds its position until changed, so only changes are written. The comparison starts
  // from 0,0, which means a stick at rest in the first frame writes nothing.
  if (input.joystick().raw != lastJoystick_) {
    lastJoystick_ = input.joystick().raw;
    Line(frame, InputEvent::Verb::Joystick, {}, lastJoystick_);
  }
  // The pointer is treated the same way: a line only when it has moved since the last one written.
  if (input.mousePosition() != lastPointer_) {
    lastPointer_ = input.mousePosition();
    Line(frame, InputEvent::Verb::Pointer, {}, lastPointer_);
  }
}

}  // namespace engine
