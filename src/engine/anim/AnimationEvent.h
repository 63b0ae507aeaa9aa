#pragma once
// Events placed on clips and animator states call an operation by name on every
// component of the animated object (the same registry as messages).
#include <string>
#include <vector>

#include "engine/core/Messages.h"

namespace engine {

class GameObject;

struct AnimationEvent {
  /// Seconds from the start of the clip.
  float time = 0.0f;
  std::string functionName;
  MessageArg argument;
};

/// Calls `event` on every component of `target`; logs when none answers.
/// `source` names the clip or state for that log line.
void FireAnimationEvent(GameObject& target, const AnimationEvent& event, const std::string& source);

/// Fires every event whose time the playhead passed while moving from `from` to
/// `to` seconds (either direction). Times run on past the clip length; a looping
/// clip passes each event once per loop, so a long frame step loses none and
/// repeats none. `includeFrom` counts an event sitting exactly at `from` (a fresh
/// start at time 0).
void FirePassedEvents(GameObject& target, const std::vector<AnimationEvent>& events, const std::string& source,
                      double from, double to, float length, bool loop, bool includeFrom);

/// The same for a clip played back and forth: `from` and `to` run on unfolded
/// time, where the playhead meets each event once going forwards and once
/// coming back (an event at either end once per turn).
void FirePassedPingPongEvents(GameObject& target, const std::vector<AnimationEvent>& events, const std::string& source,
                              double from, double to, float length);

}  // namespace engine
