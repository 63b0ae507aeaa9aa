// Posing her figure after the frame's updates: count her stride, read the
// pose off her animator's two layers, turn the joints, light her body and
// eyes from what her perception set on their materials, and open her mouth
// with her voice.
#include "yandere/ai/KuruneFigure.h"

#include <cmath>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/LookAtIK.h"
#include "engine/audio/LipSync.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "yandere/ai/YandereAI.h"

using kurune_figure::FigurePose;
using kurune_figure::LimbPose;
using kurune_figure::PoseClock;

namespace {

constexpr int kBaseLayer = 0;
constexpr std::string_view kUpperBodyLayer = "UpperBody";

PoseClock ClockOf(const engine::AnimatorStateInfo& state, float gaitCycle) {
  return {state.normalizedTime * state.length, state.normalizedTime, gaitCycle};
}

/// A layer's pose, mixed across the transition it is in. `poseOf` gives the
/// pose of one of its states.
template <typename PoseOf>
FigurePose LayerPose(const engine::Animator& animator, int layer, float gaitCycle, PoseOf poseOf) {
  const engine::AnimatorStateInfo current = animator.GetCurrentAnimatorStateInfo(layer);
  FigurePose pose = poseOf(current.name, ClockOf(current, gaitCycle));
  if (animator.IsInTransition(layer)) {
    const engine::AnimatorStateInfo next = animator.GetNextAnimatorStateInfo(layer);
    pose = kurune_figure::Lerp(pose, poseOf(next.name, ClockOf(next, gaitCycle)),
                               animator.GetAnimatorTransitionInfo(layer).normalizedTime);
  }
  return pose;
}

/// An arm or leg from hanging straight; `side` is -1 for her left, +1 for her right.
engine::Quaternion LimbRotation(const LimbPose& limb, float side) {
  return engine::Quat::Euler(-limb.swing, 0.0f, side * limb.spread) * engine::Quat::AngleAxis(limb.twist, engine::Vec3::up);
}

engine::Color Scaled(const engine::Color& c, float k) { return {c.r * k, c.g * k, c.b * k, 1.0f}; }

}  // namespace

engine::Transform* KuruneFigure::joint(Joint which) const {
  const auto index = static_cast<size_t>(which);
  return index < joints_.size() ? joints_[index].get() : nullptr;
}

void KuruneFigure::LateUpdate() {
  if (joints_.empty()) return;
  const engine::Animator* animator = animator_.get();
  // 1. Her stride, by the ground she covered since the last frame.
  CountStride(animator ? animator->GetCurrentAnimatorStateInfo(kBaseLayer).name : std::string());
  // 2. The pose her animator's states ask for.
  pose_ = animator ? PoseFromAnimator(*animator) : kurune_figure::BasePose("Idle", {});
  // 3. Her joints take it.
  Apply(pose_);
  // 4. Her glow.
  Glow();
  // 5. Her mouth, with what she says.
  MoveMouth();
}

void KuruneFigure::CountStride(const std::string& baseState) {
  const engine::Vector3 at = transform()->position();
  if (hasLastPosition_) {
    const engine::Vector3 moved = at - lastPosition_;
    const float stride = engine::Vec3::Magnitude({moved.x, 0.0f, moved.z});
    const float cycle = kurune_figure::IsRunningState(baseState) ? kRunCycle : kWalkCycle;
    if (stride <= kLongestStride) gaitCycle_ = engine::Mathf::Repeat(gaitCycle_ + stride / cycle, 1.0f);
  }
  lastPosition_ = at;
  hasLastPosition_ = true;
}

FigurePose KuruneFigure::PoseFromAnimator(const engine::Animator& animator) const {
  FigurePose pose = LayerPose(animator, kBaseLayer, gaitCycle_, kurune_figure::BasePose);
  const int upper = animator.GetLayerIndex(kUpperBodyLayer);
  if (upper < 0) return pose;
  const FigurePose knifeArm = LayerPose(animator, upper, gaitCycle_, [&pose](std::string_view state, const PoseClock& clock) {
    return kurune_figure::UpperBodyPose(state, pose, clock);
  });
  return kurune_figure::Lerp(pose, knifeArm, animator.GetLayerWeight(upper));
}

void KuruneFigure::Apply(const FigurePose& pose) {
  auto set = [this](Joint which, const engine::Quaternion& rotation) {
    if (engine::Transform* t = joint(which)) t->localRotation = rotation;
  };
  if (engine::Transform* hips = joint(Joint::Hips)) {
    hips->localPosition = jointRest_[static_cast<size_t>(Joint::Hips)] + engine::Vector3{pose.hipsShift, -pose.hipsDrop, 0.0f};
    hips->localRotation = engine::Quat::Euler(pose.hipsPitch, 0.0f, 0.0f);
  }
  set(Joint::Spine, engine::Quat::Euler(pose.spinePitch, pose.spineTurn, -pose.spineLean));
  // Where her look-at turns her sight, her head turns too.
  const engine::LookAtIK* look = look_.get();
  const engine::Quaternion gaze = look && look->head() ? look->head()->localRotation : engine::Quat::identity;
  set(Joint::Head, gaze * engine::Quat::Euler(pose.headPitch, pose.headTurn, -pose.headTilt));
  set(Joint::UpperArmL, LimbRotation(pose.armL, -1.0f));
  set(Joint::UpperArmR, LimbRotation(pose.armR, 1.0f));
  set(Joint::LowerArmL, engine::Quat::Euler(-pose.armL.bend, 0.0f, 0.0f));
  set(Joint::LowerArmR, engine::Quat::Euler(-pose.armR.bend, 0.0f, 0.0f));
  set(Joint::UpperLegL, LimbRotation(pose.legL, -1.0f));
  set(Joint::UpperLegR, LimbRotation(pose.legR, 1.0f));
  set(Joint::LowerLegL, engine::Quat::Euler(pose.legL.bend, 0.0f, 0.0f));
  set(Joint::LowerLegR, engine::Quat::Euler(pose.legR.bend, 0.0f, 0.0f));
}

void KuruneFigure::Glow() {
  const std::string_view selfLit = YandereAI::kSelfLitProperty;
  for (const auto& material : bodyMaterials_) {
    material->SetColor(engine::MaterialProperty::EmissionColor,
                       Scaled(material->color(), material->GetFloat(selfLit) * kSelfLitGlow));
  }
  if (!eyeMaterial_) return;
  const YandereAI* ai = ai_.get();
  const float shine = ai && ai->eyeShader ? engine::Mathf::Clamp01(ai->eyeShader->color().a) : 0.0f;
  const engine::Color own = Scaled(eyeMaterial_->color(), eyeMaterial_->GetFloat(selfLit) * kSelfLitGlow);
  const engine::Color glow = Scaled(kEyeGlow, shine);
  eyeMaterial_->SetColor(engine::MaterialProperty::EmissionColor,
                         {own.r + glow.r, own.g + glow.g, own.b + glow.b, 1.0f});
}

void KuruneFigure::MoveMouth() {
  engine::Transform* mouth = mouth_.get();
  if (!mouth) return;
  const engine::LipSync* lips = lipSync_.get();
  const float voice = lips ? lips->mouthOpen() : 0.0f;
  mouthOpen_ += (voice - mouthOpen_) * (1.0f - std::exp(-time().deltaTime() / kMouthEase));
  // Taller and deeper by the same share: the lower lip drops and the mouth
  // sinks into her face, its top edge and front staying where they were.
  const float grow = kMouthStretch * mouthOpen_;
  const engine::Vector3 extra{0.0f, mouthRestSize_.y * grow, mouthRestSize_.z * grow};
  mouth->localScale = mouthRestSize_ + extra;
  mouth->localPosition = mouthRestAt_ - extra * 0.5f;
}
