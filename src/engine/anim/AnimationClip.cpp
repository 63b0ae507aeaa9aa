/*
 * Builds a clip's curves and events and works out a curve's value at a given time. The constructor
 * and the Add methods correct or drop bad input with a log line, so playback can divide by the
 * length and search the keys without checking them again.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr float kShortestClip = 0.001f;
}

// Needs keys in time order. With keys at 0 and 2, time 0.5 gives t = 0.25. Angles blend as plain
// numbers, so 350 to 10 passes through 180.
Vector3 TransformCurve::Evaluate(float time) const {
  if (keys.empty()) return Vec3::zero;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The two returns above guarantee a key on either side of the time.
  auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                [](float t, const Keyframe& key) { return t < key.time; });
  const Keyframe& a = *(after - 1);
  const Keyframe& b = *after;
  float span = b.time - a.time;
  float t = span > 0.0f ? (time - a.time) / span : 1.0f;
  return a.value + (b.value - a.value) * t;
}

AnimationClip::AnimationClip(std::string name, float length, WrapMode wrapMode)
    : name_(std::move(name)), length_(length), wrapMode_(wrapMode) {
  // Written as a negated test so that a NaN length is caught too.
  if (!(length_ >= kShortestClip)) {
    Log::Error("AnimationClip " + name_ + ": length " + std::to_string(length) + " is too short; " +
               std::to_string(kShortestClip) + " s is used");
    length_ = kShortestClip;
  }
  if (wrapMode_ == WrapMode::Default) wrapMode_ = WrapMode::Once;
}

AnimationClip& AnimationClip::AddCurve(std::string path, CurveProperty property, std::vector<Keyframe> keys) {
  if (keys.empty()) {
    Log::Error("AnimationClip " + name_ + ": a curve on \"" + path + "\" has no keys; left out");
    return *this;
  }
  // Stable, so keys sharing a time keep their given order; at that time Evaluate takes the last of
  // them, which makes a jump.
  std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  curves_.push_back({std::move(path), property, std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, MessageArg argument) {
  if (!(time >= 0.0f && time <= length_)) {
    Log::Error("AnimationClip " + name_ + ": event " + functionName + " at " + std::to_string(time) +
               " s lies outside the clip; moved to its nearest end");
    // NaN fails the range test and ends up at 0.
    time = time > length_ ? length_ : 0.0f;
  }
  events_.push_back({time, std::move(functionName), std::move(argument)});
  return *this;
}

}  // namespace engine
