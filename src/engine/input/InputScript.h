#pragma once
// Recorded input: a small text format that scripts a run and replays it exactly
// (with the same seed). One event per line; '#' starts a comment.
//
//   <when> <verb> [arguments]
//   <when>  a frame number (0 is the first frame), or seconds with an "s" suffix ("1.5s"):
//           the event happens in the first frame that starts at or after that time
//   down NAME        a key ("E", "Mouse0", "LeftShift") or touch button ("InteractBtn") goes down and stays held
//   up NAME          ... is released
//   tap NAME         down in this frame, up in the next
//   look DX DY       the look area moves by DX, DY this frame ("Mouse X", "Mouse Y")
//   joystick X Y     the on-screen joystick is held at X, Y (-1..1) until changed
//   pointer X Y      the pointer moves to X, Y (screen pixels)
//   click NAME       the pointer moves onto the shown widget named NAME and the left
//                    button taps there, as a player's click would (what lies on top takes it)
//
// A line without a time sets a player preference the run starts with, before
// its scene is loaded, so that a replay does not hang on what an earlier run
// of the player left behind:
//
//   pref NAME VALUE  the preference NAME holds the whole number VALUE ("pref intro 1")
#include <glm/vec2.hpp>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

struct InputEvent {
  enum class Verb { Down, Up, Tap, Look, Joystick, Pointer, Click };
  bool atSeconds = false;  // when is in seconds rather than frames
  int frame = 0;
  double seconds = 0.0;
  Verb verb = Verb::Down;
  std::string name;
  glm::vec2 value{0.0f, 0.0f};
};

/// A player preference a script's run starts with.
struct ScriptPreference {
  std::string name;
  int value = 0;
};

struct InputScriptError {
  int line = 0;
  std::string message;
};

/// Parses a script; on failure `error` names the first bad line. The
/// preferences it sets go to `preferences` when one is given.
std::optional<std::vector<InputEvent>> ParseInputScript(std::string_view text, InputScriptError* error,
                                                        std::vector<ScriptPreference>* preferences = nullptr);
/// One event as a script line (without the newline).
std::string FormatInputEvent(const InputEvent& event);

/// Plays a parsed script, event by event, as frames go by. Frames and times
/// count from the first frame the script is fed.
class ScriptedInput : public InputSource {
 public:
  /// Where the pointer must be to click the shown widget of a name; none (after
  /// telling so) when nothing of that name shows. Without one, clicks go nowhere.
  using WidgetLocator = std::function<std::optional<glm::vec2>(const std::string& name)>;

  explicit ScriptedInput(std::vector<InputEvent> events);
  /// Input knows no widgets: whoever runs the script and owns the scene says where they are.
  void SetWidgetLocator(WidgetLocator locator) { locator_ = std::move(locator); }
  void Feed(Input& input, int frame, double seconds) override;
  bool finished() const { return next_ >= events_.size() && pendingTaps_.empty(); }

 private:
  void Click(Input& input, const std::string& widget);

  std::vector<InputEvent> events_;
  std::size_t next_ = 0;
  int firstFrame_ = -1;
  double firstSeconds_ = 0.0;
  std::vector<std::string> pendingTaps_;  // released at the start of the next frame
  WidgetLocator locator_;
};

/// Writes what another source fed, in the same format, so that a session replays
/// exactly; frames count from the first frame it is fed, as the script's do.
class InputRecorder : public InputSource {
 public:
  /// `inner` may be null (a session with no input still records nothing).
  explicit InputRecorder(InputSource* inner) : inner_(inner) {}
  /// Writes a preference the run started with; before the first frame is fed.
  void StartsWith(const ScriptPreference& preference);
  void Feed(Input& input, int frame, double seconds) override;
  const std::string& text() const { return text_; }

 private:
  void Line(int frame, InputEvent::Verb verb, std::string name, glm::vec2 value = {});
  InputSource* inner_;
  int firstFrame_ = -1;
  std::string text_ = "# kurune input, recorded: <frame> <verb> [arguments]\n";
  glm::vec2 lastJoystick_{0.0f, 0.0f};
  glm::vec2 lastPointer_{0.0f, 0.0f};
};

}  // namespace engine
