#pragma once
// Works the dynamic objects whose interact type is `Mouse` by taps of the
// on-screen "InteractBtn", from the player's main camera: the first tap on
// an aimed object arms it (a valve shows its progress slider), the second
// moves it for that one frame by the frame's look axes (a hinge motor for
// doors and levers, a clamped slide for drawers and movable parts, one turn
// for a valve) and the frame after lets it go. While it holds an object the
// look and the arms' sway hold still; it switches them only on its own
// changes, so a look another sequence froze stays frozen. Taps do nothing
// while a loose object is dragged. Losing the aim while armed lets go.
//
// A locked or jammed object without its key does not move and shows its
// `customText` as a hint when it has one.
#include <string>

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Physics.h"
#include "interaction/DynamicTypes.h"
#include "interaction/HandlingRig.h"

class DelayEffect;
class DragRigidbody;
class DynamicObject;
class InputController;
class ScriptManager;
class VELK_GameManager;

class DynamicObjectController : public engine::Component {
 public:
  static constexpr const char* kInteractButton = "InteractBtn";
  /// Hinge motor speed and force per unit of look movement and move speed.
  static constexpr float kMotorScale = 10.0f;
  /// Local units a drawer slides per unit of look movement and move speed.
  static constexpr float kSlideScale = 0.1f;

  engine::Ref<InputController> inputController;
  engine::Ref<VELK_GameManager> gameManager;
  engine::Ref<ScriptManager> scriptManager;
  engine::Ref<DynamicObject> dynamicObj;
  /// Passed along with a use; always false.
  bool doorSide = false;
  /// The arms' sway; set by the player prefab.
  engine::Ref<DelayEffect> delay;
  /// Units.
  float RayLength = 3.0f;
  engine::LayerMask CullLayers = engine::DefaultRaycastLayers;
  std::string DynamicObjectTag = "DynamicObject";
  /// Units from the player's root at which a held object is let go.
  float MaxHoldDistance = 3.0f;
  float doorMoveSpeed = 1.0f, drawerMoveSpeed = 1.0f, leverMoveSpeed = 1.0f;
  std::string InteractLayer = "Interact";
  engine::KeyCode UseKey = engine::KeyCode::None;
  engine::Ref<engine::GameObject> raycastObject;
  float mouseX = 0.0f, mouseY = 0.0f;
  bool isOutOfDistance = false, isOtherHolding = false, isHolding = false, isDynamic = false, firstPass = false;

  void Awake() override;
  void Start() override;
  void Update() override;

  void FirstPass();
  void ValvePass();
  void UseDynamicObject(Type_Dynamic type, bool side);
  void ReleaseObject();
  /// False (showing the object's `customText`) for a locked or jammed object without its key.
  bool GetDynamicUseType();
  bool isDynamicObject(const engine::RaycastHit& hit) const;

 private:
  void HandleTap();
  void HoldStep();
  void AimAt();
  /// Freezes or frees the look and the sway, only when that changes.
  void SetLookFrozen(bool frozen);
  void IsDoor();
  void IsLever();
  void IsDrawer();
  void IsValve();
  /// The hinge motor of the held object at `velocity` (degrees per second) with `force`.
  void DriveHinge(float velocity, float force);

  HandlingRig rig_;
  engine::Ref<DragRigidbody> drag_;
  bool lookFrozen_ = false;
};
