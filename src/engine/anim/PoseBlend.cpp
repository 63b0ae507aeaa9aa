/*
 * Collects one channel per transform and property, blends sources into it by weight, lays whole
 * stages over one another, and touches the transforms only in Apply.
 */
#include "engine/anim/PoseBlend.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace engine {

PoseBlend::Channel* PoseBlend::Find(Transform* target, CurveProperty property) {
  auto it = std::find_if(channels_.begin(), channels_.end(),
                         [&](const Channel& c) { return c.target == target && c.property == property; });
  return it == channels_.end() ? nullptr : &*it;
}

void PoseBlend::Add(Transform* target, const TransformCurve& curve, float time, float weight) {
  if (!target || weight <= 0.0f) return;
  Vector3 value = curve.Evaluate(time);
  // Computed for every property, but Apply uses it for rotations only; those blend as quaternions,
  // not as separate Euler angles.
  Quaternion rotation = Quat::Euler(value);
  Channel* channel = Find(target, curve.property);
  if (!channel) {
    channels_.push_back({target, curve.property, value, rotation, weight});
    return;
  }
  // Each source pulls the pose towards its own by its share of the weight so far.
  float share = weight / (channel->weight + weight);
  // Values 0, 10 and 20 with weights 1, 1 and 2 give 0, then 5 (share 1/2), then 12.5 (share 2/4),
  // which is their weighted average.
  channel->value = channel->value + (value - channel->value) * share;
  channel->rotation = Quat::Slerp(channel->rotation, rotation, share);
  channel->weight += weight;
}

void PoseBlend::Layer(const PoseBlend& stage, float weight) {
  if (weight <= 0.0f) return;
  for (const Channel& over : stage.channels_) {
    Channel* under = Find(over.target, over.property);
    if (!under) {
      // With nothing underneath to blend with, the stage's channel is taken whole, whatever the
      // weight.
      channels_.push_back(over);
      continue;
    }
    under->value = under->value + (over.value - under->value) * weight;
    under->rotation = Quat::Slerp(under->rotation, over.rotation, weight);
  }
}

void PoseBlend::Apply() const {
  // Channels hold plain pointers, so each target must still exist when this runs.
  for (const Channel& channel : channels_) {
    switch (channel.property) {
      case CurveProperty::Position: channel.target->localPosition = channel.value; break;
      case CurveProperty::Rotation: channel.target->localRotation = channel.rotation; break;
      case CurveProperty::Scale: channel.target->localScale = channel.value; break;
    }
  }
}

}  // namespace engine
