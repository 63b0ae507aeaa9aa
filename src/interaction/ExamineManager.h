#pragma once
// Examining on the player's main camera: the pickup key takes an object
// tagged "Examine" or "Paper" from the crosshair up in front of the eye, where
// the rotate key turns it by the look; a paper is read with the read key, a
// usable object is taken into the inventory with the use key. Letting go puts
// the object back exactly where it came from. Its name is shown after
// `timeToExamine` seconds the first time and at once afterwards. Every return
// to idle starts a `spamWaitTime` wait before the next object is taken up.
//
// While examined the object is drawn on the layer "Examine", its colliders
// are triggers that pass through the player, its bodies kinematic; all of it
// is given back as it was when it is put down. An examinable object without a
// rigid body is reported once and not taken up.
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "interaction/HandlingRig.h"

namespace engine {
class Collider;
class Renderer;
}  // namespace engine
class DragRigidbody;
class ExamineItem;

class ExamineManager : public engine::Component {
 public:
  static constexpr const char* kAntiSpamSequence = "AntiSpam";
  static constexpr const char* kRevealSequence = "DoExamine";
  static constexpr const char* kReadLabel = "Read";
  static constexpr const char* kTakeLabel = "Take";
  static constexpr float kExamineSoundVolume = 0.75f;
  /// Share of the way to the hold point the object moves per second (times the frame time).
  static constexpr float kHoldFollow = 10.0f;

  /// A rigid body of the examined object and how it was set before.
  struct RigidbodyExamine {
    engine::Ref<engine::GameObject> rbObject;
    engine::Ref<engine::Rigidbody> rigidbody;
    bool isKinematic = false;
    bool useGravity = true;
    engine::CollisionDetectionMode detection = engine::CollisionDetectionMode::Discrete;
  };

  std::vector<RigidbodyExamine> ExamineRBs;
  std::string InteractLayer = "Interact";
  std::string TagExamine = "Examine";
  std::string TagExaminePaper = "Paper";
  /// Units.
  float PickupRange = 3.0f;
  float rotationDeadzone = 0.1f;
  float rotateSpeed = 10.0f;
  /// Seconds.
  float timeToExamine = 1.0f;
  float spamWaitTime = 0.5f;
  engine::LayerMask CullLayers = engine::DefaultRaycastLayers;
  uint32_t ExamineMainCamMask = 0xFFFFFFFFu, ExamineArmsCamMask = 0xFFFFFFFFu;
  uint32_t DefaultMainCamMask = 0xFFFFFFFFu, DefaultArmsCamMask = 0xFFFFFFFFu;
  engine::Ref<engine::Camera> ArmsCam;

  // --- kept at run time ---
  bool isPaper = false, isReading = false, antiSpam = false, isObjectHeld = false, isExaminig = false,
       tryExamine = false, otherHeld = false;
  engine::Vector3 objectPosition = engine::Vec3::zero;
  engine::Quaternion objectRotation = engine::Quat::identity;
  /// Units from the camera while held.
  float distance = 0.0f;
  engine::Ref<engine::GameObject> objectRaycast;
  engine::Ref<engine::GameObject> objectHeld;
  engine::KeyCode useKey = engine::KeyCode::None, rotateKey = engine::KeyCode::None,
                  grabKey = engine::KeyCode::None, readKey = engine::KeyCode::None;
  engine::Ref<ExamineItem> examinedItem;

  void Start() override;
  void Update() override;

  void FirstPhase();
  void HoldObject();
  void DropObject();
  void takeObject();
  /// Shows `ExamineName` after `timeToExamine` and marks every item of that name examined.
  void ExamineObject(const std::string& ExamineName);

 private:
  /// A collider of the examined object and whether it was a trigger.
  struct ColliderState {
    engine::Ref<engine::Collider> collider;
    bool isTrigger = false;
  };
  /// A renderer of the examined object, its layer and shadow setting.
  struct RendererState {
    engine::Ref<engine::Renderer> renderer;
    int layer = 0;
    bool castShadows = true;
  };

  void RefreshKeys();
  void ToggleOnPress();
  void AimAt();
  void ReadOrTake();
  void TakeIntoInventory();
  /// The object back to its own layers, colliders and bodies.
  void RestoreObject(engine::GameObject& object);
  void PrepareObject(engine::GameObject& object);
  /// What the HUD, the cameras and the player get back whether the object was dropped or taken.
  void BackToIdle();
  void SetCameraMasks(bool examining);
  void StartAntiSpam();
  engine::Routine DoExamine(std::string ExamineName);

  HandlingRig rig_;
  engine::Ref<DragRigidbody> drag_;
  int examineLayer_ = -1;
  std::vector<ColliderState> colliders_;
  std::vector<RendererState> renderers_;
  std::set<const engine::GameObject*> reportedNoBody_;
};
