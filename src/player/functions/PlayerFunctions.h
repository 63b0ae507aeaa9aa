#pragma once
// Leaning round corners and zooming, on the main camera. The camera itself
// carries the lean (a roll and a sideways shift of its local pose), so the
// holders above it keep the look's pitch, the falls' tilt and the walking bob.
//
// One lean step a frame: towards the right while its key is held and the right
// side is clear, else towards the left on the same terms, else back to level.
// The speeds are interpolation factors per second: each frame the pose moves
// that share (times the frame time) of the way to its target.
// Distances are world units, angles degrees.
#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/Roles.h"

class PlayerFunctions : public PlayerFunctionsRole {
 public:
  static constexpr const char* kLeanLeftInput = "LeanLeft";
  static constexpr const char* kLeanRightInput = "LeanRight";
  static constexpr const char* kZoomButton = "ZoomBtn";

  /// Found on this object on creation when the scene leaves it empty.
  engine::Ref<engine::Camera> MainCamera;
  /// An arms camera, when the rig has one: it follows the main camera's zoom.
  engine::Ref<engine::Camera> WeaponCamera;
  engine::KeyCode LeanLeft = engine::KeyCode::None, LeanRight = engine::KeyCode::None;
  /// Surfaces that stop a lean.
  engine::LayerMask LeanMask = engine::DefaultRaycastLayers;
  /// Length of the side ray, and the nearest a surface may be for the lean to go on.
  float LeanRay = 1.0f, LeanBackDistance = 0.6f;
  /// Roll in degrees and sideways shift of a full lean.
  float LeanAngle = 15.0f, LeanPos = 0.3f;
  float LeanSpeed = 4.0f, LeanBackSpeed = 4.0f;
  float NormalFOV = 60.0f, ZoomFOV = 40.0f;
  float ZoomSpeed = 5.0f;

  void Awake() override;
  void Update() override;

 private:
  enum class LeanSide { None, Right, Left };

  void RefreshKeys();
  /// The side this frame's one lean step goes towards.
  LeanSide ChooseLean() const;
  bool SideIsClear(float sign) const;
  void LeanStep(LeanSide side);
  void ZoomStep();

  bool reportedNoCamera_ = false;
};
