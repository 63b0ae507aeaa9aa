#pragma once
// The engine's clocks. Scaled time follows the time scale; unscaled and real
// time do not. Inside a physics step, deltaTime() and time() read the fixed step
// and the physics clock, as physics code expects.
#include <cstdint>

namespace engine {

class Time {
 public:
  /// Seconds since the last frame (scaled), or the fixed step inside a physics step.
  float deltaTime() const { return inFixedTimeStep_ ? fixedDeltaTime_ : static_cast<float>(deltaTime_); }
  float unscaledDeltaTime() const { return static_cast<float>(unscaledDeltaTime_); }
  /// Seconds between physics steps (0.02 by default).
  float fixedDeltaTime() const { return fixedDeltaTime_; }
  void setFixedDeltaTime(float seconds);
  /// Scaled seconds since the start; the physics clock inside a physics step.
  float time() const { return static_cast<float>(inFixedTimeStep_ ? fixedTime_ : time_); }
  double timeAsDouble() const { return inFixedTimeStep_ ? fixedTime_ : time_; }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  float fixedTime() const { return static_cast<float>(fixedTime_); }
  /// Real seconds since the start (simulated in headless runs).
  double realtimeSinceStartup() const { return realTime_; }
  float timeScale() const { return timeScale_; }
  /// 0 freezes scaled time and physics; negative values are taken as 0.
  void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
  /// The longest frame that scaled time and physics will follow (seconds).
  float maximumDeltaTime() const { return maximumDeltaTime_; }
  void setMaximumDeltaTime(float seconds) { maximumDeltaTime_ = seconds; }
  /// Frames begun so far: 1 during the first frame.
  int frameCount() const { return frameCount_; }
  uint64_t physicsStepCount() const { return physicsSteps_; }
  bool inFixedTimeStep() const { return inFixedTimeStep_; }

 private:
  friend class Engine;
  double deltaTime_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  double realTime_ = 0.0;
  double accumulator_ = 0.0;
  float fixedDeltaTime_ = 0.02f;
  float timeScale_ = 1.0f;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  int frameCount_ = 0;
  uint64_t physicsSteps_ = 0;
  bool inFixedTimeStep_ = false;
};

}  // namespace engine
