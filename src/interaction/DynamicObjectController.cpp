/*
 * Turns button taps into movement of the object at the centre of the view. Each Update handles the
 * tap first, then the hold, then the aim, and reads the look axes last, so a tap works with the
 * target and look movement gathered the frame before. AimAt fills raycastObject and dynamicObj,
 * HandleTap goes from firstPass to isHolding, and UseDynamicObject picks the mover for the kind of
 * object. ReleaseObject leads back to idle from both the armed and the held state and clears what
 * these steps share.
 */
#include "interaction/DynamicObjectController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/ScriptManager.h"
#include "game/VELK_GameManager.h"
#include "interaction/DelayEffect.h"
#include "interaction/DragRigidbody.h"
#include "interaction/DynamicObject.h"
#include "interaction/InteractManager.h"
#include "player/bindings/InputController.h"

void DynamicObjectController::Awake() { scriptManager = GetComponent<ScriptManager>(); }

void DynamicObjectController::Start() {
  // Fills the rig members copied below, so it has to come first. A sway already set in delay is
  // kept.
  rig_.Find(*this);
  inputController = rig_.bindings;
  gameManager = rig_.gameManager;
  if (!delay) delay = rig_.sway;
  drag_ = GetComponent<DragRigidbody>();
  if (auto* interact = GetComponent<InteractManager>()) InteractLayer = interact->InteractLayer;
}

// --- every frame ------------------------------------------------------------

void DynamicObjectController::Update() {
  // 1.-2. The use key; whether a loose object is dragged.
  UseKey = rig_.Binding("Use", UseKey);
  isOtherHolding = drag_ && drag_->CheckHold();
  // 3. Taps: arm, move, let go.
  HandleTap();
  // 4.-5. Holding: the look and sway still, the object told, the distance watched.
  HoldStep();
  if (isOutOfDistance) ReleaseObject();
  // 6. What the centre of the view is on.
  AimAt();
  // 7. This frame's look movement for the next use.
  mouseX = input().GetAxis("Mouse X");
  mouseY = input().GetAxis("Mouse Y");
}

void DynamicObjectController::HandleTap() {
  // raycastObject is the check against a stale target: AimAt can clear it while dynamicObj and
  // isDynamic keep their last values.
  if (!raycastObject || isOtherHolding || !isDynamic || isOutOfDistance) return;
  if (input().GetButtonUp(kInteractButton)) {
    if (firstPass) {
      if (dynamicObj) UseDynamicObject(dynamicObj->dynamicType, doorSide);
      isHolding = true;
    } else {
      FirstPass();
    }
  } else if (isHolding) {
    // Another tap in the very next frame takes the branch above instead, so the object moves again
    // before it is let go.
    ReleaseObject();
  }
}

void DynamicObjectController::HoldStep() {
  if (isHolding && dynamicObj) {
    SetLookFrozen(true);
    dynamicObj->isHolding = true;
    const engine::Transform* player = transform()->root();
    // Measured from the root of this object's hierarchy, not from the camera. Reaching the limit
    // counts: at 3.0 units with a MaxHoldDistance of 3.0 the object is let go.
    isOutOfDistance = engine::Vec3::Distance(dynamicObj->transform()->position(), player->position()) >= MaxHoldDistance;
  } else {
    SetLookFrozen(false);
    if (dynamicObj) dynamicObj->isHolding = false;
  }
}

void DynamicObjectController::AimAt() {
  engine::RaycastHit hit;
  const bool hitSomething = rig_.CastCentre(*engine(), RayLength, CullLayers, hit);
  if (hitSomething && !isHolding) {
    if (isDynamicObject(hit)) {
      engine::GameObject* aimed = hit.gameObject();
      // Turning from one armed object to another lets the first go.
      if (firstPass && aimed != raycastObject.get()) ReleaseObject();
      // ReleaseObject clears both references, so the new target has to be stored after it.
      raycastObject = aimed;
      dynamicObj = aimed->GetComponent<DynamicObject>();
      isDynamic = true;
    } else if (raycastObject) {
      if (firstPass) ReleaseObject();
      raycastObject.reset();
      isDynamic = false;
    }
    doorSide = false;
  } else if (!isHolding && raycastObject) {
    if (firstPass) ReleaseObject();
    raycastObject.reset();
  }
}

void DynamicObjectController::SetLookFrozen(bool frozen) {
  // HoldStep calls this every frame, held or not; the check lets just the changes through to the
  // game manager and the sway.
  if (frozen == lookFrozen_) return;
  lookFrozen_ = frozen;
  if (gameManager) gameManager->MouseLookState(!frozen);
  if (delay) delay->isEnabled = !frozen;
}

// Layer, component and tag must all match, so after a true result the component lookup in AimAt
// finds its DynamicObject. Without a physics system nothing matches.
bool DynamicObjectController::isDynamicObject(const engine::RaycastHit& hit) const {
  const engine::GameObject* object = hit.gameObject();
  auto* physics = engine()->FindSystem<engine::PhysicsWorld>();
  return physics && object->layer() == physics->NameToLayer(InteractLayer) && object->GetComponent<DynamicObject>() &&
         object->CompareTag(DynamicObjectTag);
}

// --- arming, using, letting go -------------------------------------------------

void DynamicObjectController::FirstPass() {
  if (dynamicObj && dynamicObj->dynamicType == Type_Dynamic::Valve) ValvePass();
  firstPass = true;
}

void DynamicObjectController::ValvePass() {
  // Hands the slider the progress already made, 0.4 for a valve left at 0.4. A finished valve gets
  // no slider.
  if (dynamicObj->rotateValue < 1.0f && gameManager)
    gameManager->NewValveSlider(dynamicObj->rotateValue, dynamicObj->valveTurnTime);
}

// The movers use dynamicObj without a null check, so it must be set before this call, as HandleTap
// makes sure. Doors and drawers ask GetDynamicUseType first; levers and valves do not.
void DynamicObjectController::UseDynamicObject(Type_Dynamic type, bool) {
  switch (type) {
    case Type_Dynamic::Door: IsDoor(); break;
    case Type_Dynamic::Drawer:
    case Type_Dynamic::MovableInteract: IsDrawer(); break;
    case Type_Dynamic::Lever: IsLever(); break;
    case Type_Dynamic::Valve: IsValve(); break;
  }
}

void DynamicObjectController::ReleaseObject() {
  StopAllCoroutines();
  // The object is told here too: turned away, it would keep its door motor running.
  if (dynamicObj) dynamicObj->isHolding = false;
  isHolding = false;
  SetLookFrozen(false);
  isOutOfDistance = false;
  firstPass = false;
  dynamicObj.reset();
  raycastObject.reset();
  if (gameManager) gameManager->DisableValveSlider();
}

bool DynamicObjectController::GetDynamicUseType() {
  // No object also counts as usable, so a true result does not prove that dynamicObj is set.
  if (!dynamicObj) return true;
  const bool barred = dynamicObj->useType == Type_Use::Locked || dynamicObj->useType == Type_Use::Jammed;
  if (!dynamicObj->hasKey && barred) {
    if (!dynamicObj->customText.empty() && gameManager) gameManager->ShowHint(dynamicObj->customText);
    return false;
  }
  return true;
}

// --- moving by kind --------------------------------------------------------------

void DynamicObjectController::IsDoor() {
  if (!GetDynamicUseType() || dynamicObj->interactType != Type_Interact::Mouse) return;
  DriveHinge(mouseX * doorMoveSpeed * kMotorScale, doorMoveSpeed * kMotorScale);
}

void DynamicObjectController::IsLever() {
  if (dynamicObj->interactType != Type_Interact::Mouse) return;
  DriveHinge(mouseY * leverMoveSpeed * kMotorScale, leverMoveSpeed * kMotorScale);
}

// The look movement sets speed and direction, while the force depends on the move speed alone:
// mouseX 0.5 at doorMoveSpeed 1 gives velocity 5 and force 10. The motor is left running here; for
// a mouse door, DynamicObject::UpdateDraggedDoor stops it once isHolding is false.
void DynamicObjectController::DriveHinge(float velocity, float force) {
  engine::HingeJoint* hinge = dynamicObj->Joint ? dynamicObj->Joint.get() : dynamicObj->GetComponent<engine::HingeJoint>();
  if (!hinge) return;
  hinge->motor.targetVelocity = velocity;
  hinge->motor.force = force;
  hinge->useMotor = true;
}

void DynamicObjectController::IsDrawer() {
  if (!GetDynamicUseType() || dynamicObj->interactType != Type_Interact::Mouse) return;
  float slide = dynamicObj->reverseMove ? -mouseY : mouseY;
  slide *= drawerMoveSpeed;
  engine::Transform& drawer = *dynamicObj->transform();
  engine::Vector3 local = drawer.localPosition;
  float& along = dynamicObj->moveWithX ? local.x : local.z;
  // With mouseY 0.5 and drawerMoveSpeed 1 the drawer moves 0.05 units, kept between minMaxMove.x
  // and minMaxMove.y. The reference points into the local copy, so the position must be written
  // back afterwards.
  along = engine::Mathf::Clamp(along + slide * kSlideScale, dynamicObj->minMaxMove.x, dynamicObj->minMaxMove.y);
  drawer.localPosition = local;
}

void DynamicObjectController::IsValve() {
  // One turn per use: the progress comes from the slider, which fills over time.
  if (dynamicObj->rotateValue >= 1.0f) return;
  dynamicObj->transform()->Rotate({0.0f, 0.0f, -dynamicObj->valveTurnSpeed});
  if (gameManager && gameManager->ValveSlider) dynamicObj->rotateValue = gameManager->ValveSlider->value();
}
