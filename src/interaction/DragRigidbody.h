#pragma once
// Dragging on the player's main camera: the pickup key grabs an object tagged
// "Grab" or "OnlyGrab" under the crosshair and carries it in front of the eye
// by setting its velocity; the rotate key turns it by the look (the view holds
// still meanwhile), the wheel brings it nearer or farther, the throw key
// throws it. Pulled more than `maxDistanceGrab` away (after the first second)
// it is dropped. Every return to idle starts a `spamWaitTime` wait.
//
// A grabbed object hears "OnRigidbodyDrag" and, when dropped or thrown,
// "OnRigidbodyRelease". A grabbable object without a rigid body is reported
// once and not grabbed. The throw is a force for one physics step of
// `ThrowStrength` × 20 newtons: 20 units per second for a 1 kg book.
// Distances are units, times seconds.
#include <set>
#include <string>

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Physics.h"
#include "interaction/HandlingRig.h"

class ExamineManager;

class DragRigidbody : public engine::Component {
 public:
  static constexpr const char* kDragMessage = "OnRigidbodyDrag";
  static constexpr const char* kReleaseMessage = "OnRigidbodyRelease";
  static constexpr const char* kAntiSpamSequence = "AntiSpam";
  static constexpr const char* kDistanceSequence = "DropDistance";
  /// Newtons of throw per unit of strength.
  static constexpr float kThrowForcePerStrength = 20.0f;

  std::string GrabLayerName = "Interact";
  std::string GrabTag = "Grab";
  std::string OnlyGrabTag = "OnlyGrab";
  float PickupRange = 3.0f;
  float ThrowStrength = 50.0f;
  float DragSpeed = 10.0f;
  float minDistanceZoom = 1.5f, maxDistanceZoom = 3.0f;
  float maxDistanceGrab = 4.0f;
  float spamWaitTime = 0.5f;
  float rotateSpeed = 10.0f;
  float rotationDeadzone = 0.1f;
  float objectZoomSpeed = 3.0f;
  bool FreezeRotation = true;
  bool enableObjectPull = true, enableObjectRotation = true, enableObjectZooming = true;
  /// Put the hand item away while dragging; carry the object as a child of the camera.
  bool dragHideWeapon = false, fixedHold = false;
  engine::LayerMask CullLayers = engine::DefaultRaycastLayers;
  float distance = 0.0f;

  // --- kept at run time ---
  engine::Ref<engine::GameObject> objectHeld, objectRaycast;
  bool GrabObject = false, isObjectHeld = false, tryPickupObject = false, throwPressed = false, antiSpam = false;
  engine::Ref<engine::Transform> oldParent;
  engine::KeyCode GrabButton = engine::KeyCode::None, ThrowButton = engine::KeyCode::None,
                  rotateObject = engine::KeyCode::None;

  void Start() override;
  void Update() override;

  void TryPickObject();
  void HoldObject();
  void DropObject();
  void ThrowObject();
  bool CheckHold() const { return isObjectHeld; }

 private:
  void RefreshKeys();
  void PublishHeld();
  void AimAt();
  void TurnOrZoom();
  void SetRotating(bool rotating);
  /// What a drop and a throw both give back: parent, hand item, HUD, body, player.
  void LetGo(engine::Rigidbody* body);
  void StartAntiSpam();
  engine::Routine DropDistance();

  HandlingRig rig_;
  engine::Ref<ExamineManager> examine_;
  /// The look is frozen for turning the held object.
  bool rotating_ = false;
  std::set<const engine::GameObject*> reportedNoBody_;
};
