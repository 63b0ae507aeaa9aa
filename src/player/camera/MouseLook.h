#pragma once
// Turns the view. The usual setup is one instance on the camera holder with
// both axes: the look area's drag turns the whole player (yaw) and tilts the
// holder (pitch). Single-axis instances read the "Mouse X" or "Mouse Y" axis.
// The look speed is multiplied by the camera's field of view, so a zoomed or
// narrowed view turns slower in proportion. Angles are degrees, relative to
// the orientations the player and the holder had before the first frame.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Slider.h"
#include "game/Roles.h"
#include "persistence/ConfigHandler.h"
#include "player/camera/RotationAxes.h"

class PlayerController;

class MouseLook : public MouseLookRole {
 public:
  static constexpr const char* kSensitivitySection = "Game";
  static constexpr const char* kSensitivityKey = "Sensitivity";

  engine::Ref<ConfigHandler> configHandler;
  engine::Ref<engine::GameObject> player;
  engine::Ref<PlayerController> playerController;
  RotationAxes axes = RotationAxes::MouseXAndY;
  /// The camera is this object rather than the one tagged "MainCamera".
  bool isLocalCamera = false;
  float sensitivityX = 15.0f;
  float sensitivityY = 15.0f;
  float minimumX = -60.0f, maximumX = 60.0f;
  float minimumY = -60.0f, maximumY = 60.0f;
  /// One-shot additions, consumed by the next look step.
  float offsetY = 0.0f, offsetX = 0.0f;
  float rotationX = 0.0f;
  /// The camera whose field of view scales the look.
  engine::Ref<engine::GameObject> cmra;
  /// Positive tilts the view up.
  float rotationY = 0.0f;
  engine::Quaternion originalRotation = engine::Quat::identity;
  engine::Quaternion playerOriginalRotation = engine::Quat::identity;
  engine::Ref<engine::Slider> sensitivtySlider;

  void Start() override;
  void Update() override;

  engine::Vector2 GetRotation() const { return {rotationX, rotationY}; }
  /// The view follows on the next look step.
  void SetRotation(const engine::Vector2& rotation);
  /// Turns this object to face the target at once.
  void LookAtTransform(engine::Transform* target) override;
  /// Brings an angle beyond ±360 back by one turn, then clamps it into [min, max].
  static float ClampAngle(float angle, float min, float max);

 private:
  bool MayLook() const;
  void RefreshSensitivity();
  std::optional<float> ConfiguredSensitivity();
  float FieldOfView() const;
  void LookBothAxes(float fov);
  void LookSingleAxis(float fov);
  engine::Quaternion Pitch() const;

  /// The settings text last read and what it gave, so that each text is logged once.
  std::optional<std::string> sensitivityText_;
  std::optional<float> sensitivity_;
};
