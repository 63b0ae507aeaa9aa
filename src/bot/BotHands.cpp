#include "bot/BotHands.h"

#include <algorithm>
#include <cmath>

namespace bot {

namespace {
/// A first look movement small enough to learn from without spinning the view.
constexpr float kProbeCommand = 1.0f;
/// Turns smaller than this are left alone (degrees): the view need not shake.
constexpr float kDeadZone = 0.2f;
}  // namespace

float AngleDelta(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d < -180.0f) d += 360.0f;
  return d;
}

void BotHands::Tap(const std::string& button) {
  if (tapsUp_.contains(button)) return;  // still lifting the last one
  tapsDown_.insert(button);
}

void BotHands::Turn(float yaw, float pitch) {
  wantYaw_ = std::clamp(yaw, -kMaxTurnPerFrame, kMaxTurnPerFrame);
  wantPitch_ = std::clamp(pitch, -kMaxTurnPerFrame, kMaxTurnPerFrame);
}

void BotHands::Rest() {
  stick_ = {0.0f, 0.0f};
  held_.clear();
  wantYaw_ = wantPitch_ = 0.0f;
}

// What a command turned the view by tells how far the next must go. The view
// may follow the look a frame late (the look area reads the axes in its own
// update), so a turn is learned only from a command held for two frames, and
// each command asks for half of what is left: that settles without swinging
// whether the view answers this frame or the next. A command whose turn was
// lost to a limit (the pitch stops at the floor) teaches nothing.
float BotHands::AxisLearning::Command(float wanted, float angle) {
  if (haveAngle && std::abs(lastCommand) > 1e-4f && std::abs(lastCommand - commandBefore) < 1e-4f) {
    const float turned = AngleDelta(angle, lastAngle);
    const float observed = turned / lastCommand;
    if (std::abs(turned) > 0.01f && std::isfinite(observed)) gain = gain == 0.0f ? observed : 0.5f * (gain + observed);
  }
  lastAngle = angle;
  haveAngle = true;
  commandBefore = lastCommand;
  if (std::abs(wanted) < kDeadZone) {
    lastCommand = 0.0f;
  } else if (gain == 0.0f) {
    lastCommand = wanted > 0.0f ? kProbeCommand : -kProbeCommand;
  } else {
    lastCommand = 0.5f * wanted / gain;
  }
  return lastCommand;
}

void BotHands::Feed(engine::Input& input, float viewYaw, float viewPitch) {
  // Last frame's taps come up; the buttons no longer held are let go.
  for (const std::string& button : tapsUp_) input.SetNamed(button, false);
  tapsUp_.clear();
  for (const std::string& button : wasHeld_)
    if (!held_.contains(button)) input.SetNamed(button, false);
  for (const std::string& button : held_) input.SetNamed(button, true);
  for (const std::string& button : tapsDown_) input.SetNamed(button, true);
  tapsUp_.swap(tapsDown_);
  wasHeld_ = held_;
  input.SetJoystick(stick_);
  input.SetAxis("Mouse X", yaw_.Command(wantYaw_, viewYaw));
  input.SetAxis("Mouse Y", pitch_.Command(wantPitch_, viewPitch));
  wantYaw_ = wantPitch_ = 0.0f;
}

}  // namespace bot
