#pragma once
// Gathers what the playing clips or states want of each animated transform
// property and writes the blend into the transforms. Several sources of one
// stage share by weight; a later stage (an animator layer) lies over the stages
// below by its own weight.
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class Transform;

class PoseBlend {
 public:
  void Clear() { channels_.clear(); }
  bool empty() const { return channels_.empty(); }
  /// Adds `curve`'s value at `time` on `target` by `weight`, sharing with what is there.
  void Add(Transform* target, const TransformCurve& curve, float time, float weight);
  /// Lays `stage` over this pose: each of its properties pulls this one by `weight`.
  void Layer(const PoseBlend& stage, float weight);
  void Apply() const;

 private:
  struct Channel {
    Transform* target;
    CurveProperty property;
    Vector3 value;
    Quaternion rotation;
    float weight;
  };
  Channel* Find(Transform* target, CurveProperty property);
  std::vector<Channel> channels_;
};

}  // namespace engine
