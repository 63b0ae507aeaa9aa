/*
 * Plays named clips on one object and writes their blended curves into its transforms. Play,
 * CrossFade and Stop move nothing themselves: they only set flags, weights and fade rates on the
 * states, and the next Advance turns those into a pose. Advance gathers the weighted curves in
 * pose_ and the stretch of time each clip covered in pending_, applies the pose once, then fires
 * events. Sample stands apart from this and poses the object at once. States are added but not
 * removed, and each is held by its own pointer, so a state handed out stays valid when more clips
 * join.
 */
#include "engine/anim/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

// A clip already added under the default clip's name wins; the default is not added over it.
void Animation::Awake() {
  engine()->System<AnimationSystem>().Add(this);
  if (clip && !FindState(clip->name())) AddClip(clip);
}

void Animation::Start() {
  if (playAutomatically && clip) Play();
}

void Animation::AddClip(AnimationClipPtr added) {
  if (!added) {
    Log::Error("Animation on " + name() + ": AddClip was given no clip");
    return;
  }
  std::string clipName = added->name();
  AddClip(std::move(added), std::move(clipName));
}

// A name already in use keeps its state object, with its speed and wrap mode, and only the clip is
// swapped. Halting first rewinds it, so the old playhead and weight do not carry over.
void Animation::AddClip(AnimationClipPtr added, std::string newName) {
  if (!added) {
    Log::Error("Animation on " + name() + ": AddClip " + newName + " was given no clip");
    return;
  }
  AnimationState* state = FindState(newName);
  if (!state) {
    states_.push_back(std::make_unique<AnimationState>());
    state = states_.back().get();
    state->name_ = std::move(newName);
  }
  Halt(*state);
  state->clip_ = std::move(added);
  // The targets match the old clip's curves index by index, so the new clip must be bound again
  // before it is blended.
  state->bound_ = false;
}

AnimationState* Animation::FindState(std::string_view wanted) const {
  for (const auto& state : states_) {
    if (state->name_ == wanted) return state.get();
  }
  return nullptr;
}

AnimationState* Animation::Require(std::string_view wanted, const char* operation) {
  AnimationState* state = FindState(wanted);
  if (!state) {
    Log::Error("Animation on " + name() + ": " + operation + " names clip \"" + std::string(wanted) +
               "\" that it does not have");
  }
  return state;
}

AnimationState* Animation::operator[](std::string_view wanted) { return Require(wanted, "clip lookup"); }

void Animation::Halt(AnimationState& state) {
  state.enabled_ = false;
  state.time = 0.0;
  state.weight_ = 0.0f;
  state.fadeSpeed_ = 0.0f;
  state.fresh_ = true;
}

bool Animation::Play() {
  if (!clip) {
    Log::Error("Animation on " + name() + ": Play without a default clip");
    return false;
  }
  if (!FindState(clip->name())) AddClip(clip);  // set after Awake
  return Play(clip->name());
}

// The chosen state is not halted, so it goes on from its current time. If it was in the middle of
// a fade, it jumps to full weight and the fade ends.
bool Animation::Play(std::string_view wanted) {
  AnimationState* chosen = Require(wanted, "Play");
  if (!chosen) return false;
  for (const auto& state : states_) {
    if (state.get() != chosen && state->enabled_) Halt(*state);
  }
  chosen->enabled_ = true;
  chosen->weight_ = 1.0f;
  chosen->fadeTarget_ = 1.0f;
  chosen->fadeSpeed_ = 0.0f;
  return true;
}

// A length of zero or less becomes a plain Play, which also keeps the division below from zero.
// The rate is for a full 0 to 1 change: with a length of 0.5 the rate is 2 per second, so a state
// already at weight 0.5 arrives after 0.25 s.
bool Animation::CrossFade(std::string_view wanted, float fadeLength) {
  if (fadeLength <= 0.0f) return Play(wanted);
  AnimationState* chosen = Require(wanted, "CrossFade");
  if (!chosen) return false;
  float rate = 1.0f / fadeLength;
  for (const auto& state : states_) {
    if (!state->enabled_) continue;
    state->fadeTarget_ = state.get() == chosen ? 1.0f : 0.0f;
    state->fadeSpeed_ = rate;
  }
  // The loop skipped a clip that was not running, so it is started here from weight 0. One already
  // running fades on from the weight it has.
  if (!chosen->enabled_) {
    chosen->enabled_ = true;
    chosen->weight_ = 0.0f;
    chosen->fadeTarget_ = 1.0f;
    chosen->fadeSpeed_ = rate;
  }
  return true;
}

void Animation::Stop() {
  for (const auto& state : states_) Halt(*state);
}

void Animation::Stop(std::string_view wanted) {
  if (AnimationState* state = Require(wanted, "Stop")) Halt(*state);
}

// A ClampForever clip holding its last pose still counts as playing, since only Once clips finish
// by themselves.
bool Animation::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& state) { return state->enabled_; });
}

bool Animation::IsPlaying(std::string_view wanted) const {
  AnimationState* state = FindState(wanted);
  return state && state->enabled_;
}

// Uses a pose of its own at full weight and leaves the state's time and weight alone. For a 2 s
// clip, 0.5 samples the curves at 1 s.
bool Animation::Sample(std::string_view wanted, float normalizedTime) {
  AnimationState* state = Require(wanted, "Sample");
  if (!state) return false;
  Bind(*state);
  PoseBlend pose;
  const auto& curves = state->clip_->curves();
  const float time = std::clamp(normalizedTime, 0.0f, 1.0f) * state->length();
  for (size_t i = 0; i < curves.size(); ++i) pose.Add(state->targets_[i].get(), curves[i], time, 1.0f);
  pose.Apply();
  return true;
}

// With length 2 the period is 4: time 5 folds to 1 on the way out, and time 3 exceeds the length
// and becomes 1 on the way back. Rounding down also folds negative times, so -1 gives 3 and then
// 1.
double Animation::PingPongTime(double time, double length) {
  const double period = 2.0 * length;
  const double folded = time - period * std::floor(time / period);
  return folded <= length ? folded : period - folded;
}

// The result is never Default, because a clip replaces that mode when it is constructed.
WrapMode Animation::ModeOf(const AnimationState& state) const {
  if (state.wrapMode != WrapMode::Default) return state.wrapMode;
  if (wrapMode != WrapMode::Default) return wrapMode;
  return state.clip_->wrapMode();
}

void Animation::Advance(float deltaTime) {
  pose_.Clear();
  pending_.clear();
  std::vector<AnimationState*> finished;
  for (const auto& owned : states_) {
    AnimationState& state = *owned;
    if (!state.enabled_) continue;
    // 1. Cross-fades move the weights; a clip faded out stops.
    if (state.fadeSpeed_ > 0.0f) {
      state.weight_ = Mathf::MoveTowards(state.weight_, state.fadeTarget_, state.fadeSpeed_ * deltaTime);
      if (state.weight_ == state.fadeTarget_) state.fadeSpeed_ = 0.0f;
      // Both tests are needed: a clip fading in also has weight 0 until time passes, and must not
      // be halted.
      if (state.weight_ <= 0.0f && state.fadeTarget_ <= 0.0f) {
        Halt(state);
        continue;
      }
    }
    // 2. The playhead moves; a clip played once ends on its last pose.
    double before = state.time;
    state.time += static_cast<double>(deltaTime) * state.speed;
    WrapMode mode = ModeOf(state);
    bool loop = mode == WrapMode::Loop;
    double length = state.length();
    // Rounding down wraps reverse play as well: with length 2, time 5 shows 1 and time -0.5 shows
    // 1.5.
    double shown = loop ? state.time - length * std::floor(state.time / length)
                   : mode == WrapMode::PingPong ? PingPongTime(state.time, length)
                                                : std::clamp(state.time, 0.0, length);
    Blend(state, static_cast<float>(shown));
    // Repeating modes hand over unfolded times so that passes across several rounds can be
    // counted. The others are clamped: on a 1 s clip a step from 0.9 to 1.2 becomes 0.9 to 1, and
    // a held end gives 1 to 1, which passes no event again.
    if (loop || mode == WrapMode::PingPong) pending_.push_back({state.clip_, before, state.time, mode, state.fresh_});
    else pending_.push_back({state.clip_, std::clamp(before, 0.0, length), shown, mode, state.fresh_});
    state.fresh_ = false;
    if (mode == WrapMode::Once && (state.time >= length || state.time < 0.0)) finished.push_back(&state);
  }
  // 3. The blended pose goes into the transforms.
  pose_.Apply();
  // 4. Finished clips stop before their events run, so an event may play them again.
  for (AnimationState* state : finished) Halt(*state);
  // 5. Events last: their operations see this frame's pose.
  std::vector<PendingEvents> firing;
  // Moved into a local list, so nothing an event calls on this component can change the list being
  // walked.
  firing.swap(pending_);
  for (const PendingEvents& events : firing) {
    if (events.mode == WrapMode::PingPong) {
      FirePassedPingPongEvents(*gameObject(), events.clip->events(), events.clip->name(), events.from, events.to,
                               events.clip->length());
      continue;
    }
    FirePassedEvents(*gameObject(), events.clip->events(), events.clip->name(), events.from, events.to,
                     events.clip->length(), events.mode == WrapMode::Loop, events.fresh);
  }
}

// Keeps one entry per curve, even for a missing child, because Blend and Sample use the curve's
// index here. The flag is set first and stays set, so a missing child is logged once per binding
// and not looked up again until AddClip replaces the clip.
void Animation::Bind(AnimationState& state) {
  if (state.bound_) return;
  state.bound_ = true;
  state.targets_.clear();
  for (const TransformCurve& curve : state.clip_->curves()) {
    Transform* target = curve.path.empty() ? transform() : transform()->Find(curve.path);
    if (!target) {
      Log::Error("Animation on " + name() + ": clip " + state.clip_->name() + " animates child \"" + curve.path +
                 "\" that does not exist");
    }
    state.targets_.emplace_back(target);
  }
}

void Animation::Blend(AnimationState& state, float sampleTime) {
  if (state.weight_ <= 0.0f) return;
  Bind(state);
  const auto& curves = state.clip_->curves();
  for (size_t i = 0; i < curves.size(); ++i) pose_.Add(state.targets_[i].get(), curves[i], sampleTime, state.weight_);
}

}  // namespace engine
