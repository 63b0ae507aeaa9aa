#include "engine/anim/AnimationEvent.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void FireAnimationEvent(GameObject& target, const AnimationEvent& event, const std::string& source) {
  // An operation may add or remove components, so walk a snapshot of handles.
  std::vector<Ref<Component>> receivers;
  for (const auto& component : target.components()) receivers.emplace_back(component.get());
  bool answered = false;
  for (const Ref<Component>& receiver : receivers) {
    Component* component = receiver.get();
    if (!component || component->destroyRequested()) continue;
    answered = component->Call(event.functionName, event.argument) || answered;
  }
  if (!answered) {
    Log::Error("AnimationEvent " + event.functionName + " of " + source + " on " + target.name() +
               " has no receiver");
  }
}

namespace {
// How many times the point `at` (repeated every `period` when looping) lies in (from, to],
// or in [from, to] when `includeFrom`.
int Passes(double at, double from, double to, double period, bool loop, bool includeFrom) {
  if (!loop) {
    bool after = includeFrom ? at >= from : at > from;
    return after && at <= to ? 1 : 0;
  }
  // Count k with from < at + k * period <= to.
  double first = std::floor((from - at) / period) + 1.0;
  if (includeFrom && std::fmod(from - at, period) == 0.0) first -= 1.0;
  double last = std::floor((to - at) / period);
  if (first < 0.0) first = 0.0;  // the playhead never goes before the start of the clip
  return last >= first ? static_cast<int>(last - first) + 1 : 0;
}
}  // namespace

void FirePassedEvents(GameObject& target, const std::vector<AnimationEvent>& events, const std::string& source,
                      double from, double to, float length, bool loop, bool includeFrom) {
  if (events.empty() || length <= 0.0f) return;
  if (to < from) std::swap(from, to);
  for (const AnimationEvent& event : events) {
    int passes = Passes(event.time, from, to, length, loop, includeFrom);
    for (int i = 0; i < passes; ++i) FireAnimationEvent(target, event, source);
  }
}

void FirePassedPingPongEvents(GameObject& target, const std::vector<AnimationEvent>& events, const std::string& source,
                              double from, double to, float length) {
  if (events.empty() || length <= 0.0f) return;
  if (to < from) std::swap(from, to);
  const double period = 2.0 * length;
  for (const AnimationEvent& event : events) {
    const double out = event.time, back = period - event.time;
    int passes = Passes(out, from, to, period, true, false);
    // At the far end the way out and the way back meet in one moment.
    if (back != out && back != period) passes += Passes(back, from, to, period, true, false);
    for (int i = 0; i < passes; ++i) FireAnimationEvent(target, event, source);
  }
}

}  // namespace engine
