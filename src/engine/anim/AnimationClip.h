#pragma once
// A legacy clip: a length, a wrap mode, keyframed transform curves on the
// animated object or a named child, and events. Doors, drawers and levers
// really move through these curves.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Math.h"

namespace engine {

/// Default defers to the animation component, then to the clip. PingPong plays
/// the clip forwards, then backwards, and again, without end.
enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

enum class CurveProperty { Position, Rotation, Scale };

struct Keyframe {
  float time = 0.0f;  // seconds
  /// Local position, local Euler angles (degrees) or local scale.
  Vector3 value = Vec3::zero;
};

struct TransformCurve {
  /// Child path below the animated object ("Hinge" or "Frame/Hinge"); empty for the object itself.
  std::string path;
  CurveProperty property = CurveProperty::Position;
  std::vector<Keyframe> keys;  // in time order
  /// Straight-line between keys, held flat before the first and after the last.
  Vector3 Evaluate(float time) const;
};

class AnimationClip {
 public:
  /// Lengths below a millisecond are raised to it, with a log line.
  AnimationClip(std::string name, float length, WrapMode wrapMode = WrapMode::Once);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  WrapMode wrapMode() const { return wrapMode_; }
  const std::vector<TransformCurve>& curves() const { return curves_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

  /// Keys are put in time order; a curve without keys is logged and left out.
  AnimationClip& AddCurve(std::string path, CurveProperty property, std::vector<Keyframe> keys);
  /// An event `time` seconds into the clip (clamped to the clip, with a log line).
  AnimationClip& AddEvent(float time, std::string functionName, MessageArg argument = {});

 private:
  std::string name_;
  float length_;
  WrapMode wrapMode_;
  std::vector<TransformCurve> curves_;
  std::vector<AnimationEvent> events_;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
