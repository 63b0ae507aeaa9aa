#pragma once
// The legacy animation component: named clips played, cross-faded and stopped
// by name. The animation system advances it once per frame under scaled time,
// writes the clips' curves into the transforms and fires the clips' events.
//
// Nothing plays on its own unless `playAutomatically` is set: a door must not
// swing open when the level loads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/PoseBlend.h"
#include "engine/core/Component.h"

namespace engine {

class Animation;

/// One clip as this component plays it.
class AnimationState {
 public:
  const std::string& name() const { return name_; }
  const AnimationClipPtr& clip() const { return clip_; }
  /// Playback rate; 2 plays twice as fast. It stays as set for later plays.
  float speed = 1.0f;
  /// Default uses the component's, then the clip's.
  WrapMode wrapMode = WrapMode::Default;
  float length() const { return clip_->length(); }
  /// Seconds into the clip (growing past the length while looping).
  double time = 0.0;
  float normalizedTime() const { return static_cast<float>(time / length()); }
  void setNormalizedTime(float value) { time = static_cast<double>(value) * length(); }
  /// Blend weight, 0..1.
  float weight() const { return weight_; }
  bool enabled() const { return enabled_; }

 private:
  friend class Animation;
  std::string name_;
  AnimationClipPtr clip_;
  float weight_ = 0.0f;
  float fadeTarget_ = 1.0f;
  float fadeSpeed_ = 0.0f;  // weight per second; 0 for no fade
  bool enabled_ = false;
  bool fresh_ = true;  // nothing played since the start, so an event at 0 is still ahead
  bool bound_ = false;
  std::vector<Ref<Transform>> targets_;  // one per curve
};

class Animation : public Component {
 public:
  /// The clip Play() plays (added on Awake when it is not among the clips yet).
  AnimationClipPtr clip;
  WrapMode wrapMode = WrapMode::Default;
  bool playAutomatically = false;

  void Awake() override;
  void Start() override;

  void AddClip(AnimationClipPtr clip);
  void AddClip(AnimationClipPtr clip, std::string newName);
  int GetClipCount() const { return static_cast<int>(states_.size()); }
  /// The clip by name; null (with a log line naming the object) when there is none.
  AnimationState* operator[](std::string_view name);
  /// The clip by name; null when there is none.
  AnimationState* FindState(std::string_view name) const;

  /// Plays the default clip.
  bool Play();
  /// Plays the named clip and stops the others; a clip already playing is not rewound.
  bool Play(std::string_view name);
  /// Fades the named clip in and the others out over `fadeLength` seconds.
  bool CrossFade(std::string_view name, float fadeLength = 0.3f);
  /// Stops every clip and rewinds it; the pose stays where it is.
  void Stop();
  void Stop(std::string_view name);
  bool isPlaying() const;
  bool IsPlaying(std::string_view name) const;
  /// Poses the object as the named clip stands at `normalizedTime` (0..1),
  /// without playing it: no clip starts or stops and no event fires. A
  /// restored game shows a door open this way. False for an unknown clip.
  bool Sample(std::string_view name, float normalizedTime);

  /// One frame of `deltaTime` scaled seconds (the animation system calls this).
  void Advance(float deltaTime);

 private:
  struct PendingEvents {
    AnimationClipPtr clip;
    double from, to;
    WrapMode mode;
    bool fresh;
  };

  AnimationState* Require(std::string_view name, const char* operation);
  WrapMode ModeOf(const AnimationState& state) const;
  /// Where a clip played back and forth stands after `time` seconds of play.
  static double PingPongTime(double time, double length);
  void Bind(AnimationState& state);
  void Blend(AnimationState& state, float sampleTime);
  static void Halt(AnimationState& state);

  std::vector<std::unique_ptr<AnimationState>> states_;
  PoseBlend pose_;  // scratch, reused every frame
  std::vector<PendingEvents> pending_;
};

}  // namespace engine
