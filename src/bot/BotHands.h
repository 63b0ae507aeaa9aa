#pragma once
// The bot's hands: what it presses, holds and moves in one frame, handed to
// the engine's input the way the script player feeds a recorded run. A tap is
// down in one frame and up in the next, as a thumb on a touch button is.
// The look is a per-frame "Mouse X" / "Mouse Y" movement whose effect on the
// view the hands learn by watching the view turn, as a player's wrist does.
#include <glm/vec2.hpp>

#include <set>
#include <string>

#include "engine/input/Input.h"

namespace bot {

class BotHands {
 public:
  /// The on-screen joystick for this frame: x right, y forward, each -1..1.
  void Walk(glm::vec2 stick) { stick_ = stick; }
  /// A touch button or a key (by its key-code name, "Space") held from this frame until `Release`.
  void Hold(const std::string& button) { held_.insert(button); }
  void Release(const std::string& button) { held_.erase(button); }
  bool Holding(const std::string& button) const { return held_.contains(button); }
  /// Down this frame, up the next; a tap still in progress is not restarted.
  void Tap(const std::string& button);
  /// Turns the view by `yaw` (degrees, to the right) and `pitch` (degrees, up)
  /// as far as this frame's turning speed allows.
  void Turn(float yaw, float pitch);
  /// Lets go of everything but the look learning.
  void Rest();

  /// Writes this frame into the input. `viewYaw` and `viewPitch` are where the
  /// view looks now (degrees), for learning what the last look movement did.
  void Feed(engine::Input& input, float viewYaw, float viewPitch);

  /// Degrees the view turns per frame at most: a quick but human wrist.
  static constexpr float kMaxTurnPerFrame = 9.0f;

 private:
  struct AxisLearning {
    float gain = 0.0f;       // degrees per unit of axis movement, once learned
    float lastCommand = 0.0f;
    float commandBefore = 0.0f;
    float lastAngle = 0.0f;
    bool haveAngle = false;
    float Command(float wanted, float angle);
  };

  glm::vec2 stick_{0.0f, 0.0f};
  std::set<std::string> held_, wasHeld_;
  std::set<std::string> tapsDown_, tapsUp_;
  float wantYaw_ = 0.0f, wantPitch_ = 0.0f;
  AxisLearning yaw_, pitch_;
};

/// The signed difference a - b of two angles (degrees), in -180..180.
float AngleDelta(float a, float b);

}  // namespace bot
