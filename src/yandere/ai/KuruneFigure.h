#pragma once
// Kurune as the player sees her: a schoolgirl of about 1.62 built from the
// render module's primitive shapes (long dark hair, pale face and hands, a
// sailor uniform with a red ribbon, a pleated skirt, dark stockings and shoes,
// the knife in her right hand), as child objects of her prefab root. The hand
// her controller follows, with both her knives in it, moves onto her right
// wrist, and the knives get their blades.
//
// Her body hangs on a small hierarchy of joints (hips, spine, neck, head,
// upper and lower arms and legs); a pose is a rotation of a few of them. After
// the frame's updates it reads her animator (both layers, with their
// transitions) and poses her: the state's own clock drives breathing and
// look-arounds, and the distance she covers drives her stride.
//
// The renderer draws a material's colour and emission, not her perception's
// "_SelfLitIntensity" or the eye glow overlay's alpha; so the figure turns those
// two into the emission of her body and eyes every frame. Her eyes are drawn
// with her perception's eye material, so its mood texture is the one shown.
//
// Her mouth opens as loud as the line her face is speaking: each frame it eases
// towards her lip sync's opening, its lower lip dropping and the mouth sinking
// into her face while its top and front stay put.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"
#include "yandere/ai/KuruneFigurePose.h"

namespace engine {
class Animator;
class LipSync;
class LookAtIK;
class Material;
class Transform;
}  // namespace engine
class YandereAI;

class KuruneFigure : public engine::Component {
 public:
  /// Her joints: hips under her root, spine and legs under the hips, neck and arms under the spine.
  enum class Joint {
    Hips,
    Spine,
    Neck,
    Head,
    UpperArmL,
    LowerArmL,
    UpperArmR,
    LowerArmR,
    UpperLegL,
    LowerLegL,
    UpperLegR,
    LowerLegR,
  };
  static constexpr int kJointCount = 12;
  static constexpr const char* kJointNames[kJointCount] = {
      "Hips",       "Spine",      "Neck",       "Head",       "UpperArm_L", "LowerArm_L",
      "UpperArm_R", "LowerArm_R", "UpperLeg_L", "LowerLeg_L", "UpperLeg_R", "LowerLeg_R"};
  static constexpr const char* kEyeNames[] = {"Eye_L", "Eye_R"};

  /// Metres of ground per stride cycle (two steps) when walking and running.
  static constexpr float kWalkCycle = 1.3f;
  static constexpr float kRunCycle = 2.4f;
  /// A move longer than this in one frame is a placement, not a stride (metres).
  static constexpr float kLongestStride = 1.0f;
  /// Emission of her body per unit of "_SelfLitIntensity" (0..0.1 in play).
  static constexpr float kSelfLitGlow = 3.0f;
  /// Emission of her eyes at full glow.
  static constexpr engine::Color kEyeGlow{0.95f, 0.08f, 0.06f, 1.0f};
  /// How many times its closed height (and depth) her mouth grows by when wide open.
  static constexpr float kMouthStretch = 2.0f;
  /// Seconds her mouth takes to go about two thirds of the way to where her
  /// voice puts it, so it does not flicker from frame to frame.
  static constexpr float kMouthEase = 0.04f;

  /// A figure posed by her animator alone, as the menu's: no mind lights her
  /// glow and no voice moves her mouth, so neither is missed, and she holds
  /// `knives` in her right hand herself.
  bool posedOnly = false;
  /// The knives a figure posed alone holds (the first gets her everyday blade,
  /// the second the threat knife's); her controller's when she has one.
  std::vector<engine::Ref<engine::GameObject>> knives;

  void Awake() override;
  void LateUpdate() override;

  engine::Transform* joint(Joint which) const;
  /// Where she is in her stride cycle (0..1); it moves with the ground she covers, never with time alone.
  float gaitCycle() const { return gaitCycle_; }
  /// The pose shown since the last LateUpdate.
  const kurune_figure::FigurePose& pose() const { return pose_; }
  /// The materials of her body (the eyes and knife excluded), in the order they were made.
  const std::vector<std::shared_ptr<engine::Material>>& bodyMaterials() const { return bodyMaterials_; }
  const std::shared_ptr<engine::Material>& eyeMaterial() const { return eyeMaterial_; }
  /// How far her mouth is open as shown (0 shut, 1 wide open).
  float mouthOpen() const { return mouthOpen_; }

 private:
  struct Wardrobe;

  void BuildBody(const Wardrobe& w);
  void BuildHead(const Wardrobe& w);
  void BuildArms(const Wardrobe& w);
  void BuildLegs(const Wardrobe& w);
  void HoldKnives(const Wardrobe& w);
  /// Her footstep points ride on her ankles, so her steps sound as her feet come down.
  void PutFootPointsInShoes();
  void ShareMaterialsWith(YandereAI& ai, const Wardrobe& w);
  engine::Transform* MakeJoint(Joint which, engine::Transform* parent, const engine::Vector3& at);
  /// A shape of her body: `size` in metres across (y: the whole height), turned by `degrees`.
  engine::GameObject* Part(const std::string& name, engine::Transform* parent,
                           const std::shared_ptr<engine::Material>& material, engine::PrimitiveType shape,
                           const engine::Vector3& at, const engine::Vector3& size,
                           const engine::Vector3& degrees = engine::Vec3::zero);

  void CountStride(const std::string& baseState);
  kurune_figure::FigurePose PoseFromAnimator(const engine::Animator& animator) const;
  void Apply(const kurune_figure::FigurePose& pose);
  void Glow();
  void MoveMouth();

  std::vector<engine::Ref<engine::Transform>> joints_;
  std::vector<engine::Vector3> jointRest_;
  std::vector<std::shared_ptr<engine::Material>> bodyMaterials_;
  std::shared_ptr<engine::Material> eyeMaterial_;
  engine::Ref<engine::Animator> animator_;
  engine::Ref<YandereAI> ai_;
  /// Her head's look-at: her figure's head turns where it aims.
  engine::Ref<engine::LookAtIK> look_;
  /// The lip sync her lines play through; her mouth follows it.
  engine::Ref<engine::LipSync> lipSync_;
  engine::Ref<engine::Transform> mouth_;
  engine::Vector3 mouthRestAt_ = engine::Vec3::zero;
  engine::Vector3 mouthRestSize_ = engine::Vec3::zero;
  float mouthOpen_ = 0.0f;
  kurune_figure::FigurePose pose_;
  engine::Vector3 lastPosition_ = engine::Vec3::zero;
  bool hasLastPosition_ = false;
  float gaitCycle_ = 0.0f;
};
