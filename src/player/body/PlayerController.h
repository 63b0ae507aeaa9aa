#pragma once
// The player's body: posture (standing, crouching, crawling), speed, ground
// contact, sliding on steep ground, ladders and falls with fall damage, driven
// by the on-screen joystick and the "AccBtn", "ZoomBtn" and "CrouchBtn" touch
// buttons. It keeps the camera holder's height in step with the posture and
// plays the looping view-bob clips. The condition fields the body reads
// (bleeding, sleepiness, the yandere riding) are declared here too; the
// reactions to attacks that set them live with the attacks.
//
// There is no jump: the body's only vertical motion is gravity and ladders.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Physics.h"
#include "game/Roles.h"
#include "player/bindings/FixedJoystick.h"
#include "player/bindings/Input_SlideOnImage.h"
#include "player/body/CollideTrigger.h"
#include "player/body/PlayerRoles.h"

namespace engine {
class CharacterController;
class Mesh;
class ParticleSystem;
class Rigidbody;
class TextMesh;
}
namespace kit {
class ItemSwitcher;
}
class HealthManager;

/// The body's posture, as stored in `PlayerController::state`.
namespace Posture {
inline constexpr int Standing = 0;
inline constexpr int Crouching = 1;
inline constexpr int Crawling = 2;
}  // namespace Posture

class PlayerController : public PlayerControllerRole {
 public:
  // Touch buttons and volume tags the body answers to.
  static constexpr const char* kRunButton = "AccBtn";
  static constexpr const char* kZoomButton = "ZoomBtn";
  static constexpr const char* kCrouchButton = "CrouchBtn";
  static constexpr const char* kLadderTag = "Ladder";
  static constexpr const char* kCrawlTag = "StartCrawl";
  /// Headroom (units above the feet) needed to stand up.
  static constexpr float kStandHeadroom = 1.6f;
  /// Joystick input on both axes at once is scaled by this, so diagonals are not faster.
  static constexpr float kDiagonalFactor = 0.7071f;
  /// Bleeding hurts only while the chosen speed is above this (units per second).
  static constexpr float kBleedRunSpeed = 6.0f;
  /// How near (units) she must stand to a stair trap's push point to push the player down.
  static constexpr float kPushStairRange = 2.0f;

  PlayerController();

  // --- movement: designer settings (units per second, seconds, degrees) ---
  engine::Ref<engine::CharacterController> controller;
  float walkSpeed = 4.0f;
  float runSpeed = 7.0f;
  /// Also the standing speed while "ZoomBtn" is held.
  float crouchSpeed = 2.0f;
  float proneSpeed = 1.0f;
  float inWaterSpeed = 2.0f;
  float climbSpeed = 1.5f;
  /// Seconds between ladder sounds.
  float climbRate = 0.5f;
  engine::Vector3 climbDirection = engine::Vec3::up;
  /// Camera forward-y below which forward input climbs down.
  float climbDownThreshold = -0.4f;
  /// Camera height change per second when the posture changes.
  int transitionSpeed = 3;
  float baseGravity = 24.0f;
  /// Downward acceleration now (units per second squared).
  float gravity = 24.0f;
  /// Health lost per unit of fall height.
  float fallDamageMultiplier = 5.0f;
  /// Fall height above which a standing or crouching player is hurt.
  float standFallTreshold = 8.0f;
  /// Fall height above which a crawling player is hurt.
  float crouchFallTreshold = 4.0f;
  /// Replaced before the first frame by the controller's slope limit - 0.2.
  float slideLimit = 45.0f;
  float slideSpeed = 8.0f;
  /// Constant downward part of grounded motion, keeping the body on the ground down slopes.
  float antiBumpFactor = 0.75f;
  bool airControl = false;
  /// Camera holder local heights per posture.
  float camNormalHeight = 0.9f;
  float camCrouchHeight = 0.1f;
  float camProneHeight = -0.4f;
  /// Ground probe length; set before the first frame to height × 0.5 + 1.1.
  float rayDistance = 0.0f;
  /// Layers that keep the player from standing up.
  engine::LayerMask checkDistanceMask = engine::DefaultRaycastLayers;
  bool useLadder = true;
  bool canRun = true;

  // --- movement: scene links (optional unless said) ---
  /// The camera holder whose local height follows the posture.
  engine::Ref<engine::Transform> cameraGO;
  /// Camera and weapon holders tilted on landing.
  engine::Ref<engine::Transform> fallEffect, fallEffectWeap;
  engine::Ref<engine::Animation> cameraAnimations, armsAnimations;
  std::string runAnimation = "CameraRun", walkAnimation = "CameraWalk", idleAnimation = "CameraIdle";
  std::string armsRunAnimation = "ArmsRun", armsWalkAnimation = "ArmsWalk", armsIdleAnimation = "ArmsIdle";
  float runAnimSpeed = 1.0f, walkAnimSpeed = 1.0f;
  /// Divides the actual speed into the arm walk clip's playback speed.
  float adjustAnimSpeed = 7.0f;
  engine::Ref<engine::Animator> playerAnimModel;
  /// Required: the movement input.
  engine::Ref<FixedJoystick> joystick;
  /// The look area the mouse look reads.
  engine::Ref<Input_SlideOnImage> inputSlideOnImage;
  /// Ladder sounds wait while this source plays.
  engine::Ref<engine::AudioSource> aSource;
  /// The foam made the first time the player wades, and the one made from it.
  engine::Prefab waterFoam;
  engine::Ref<engine::GameObject> emiter;
  /// Volumes around the body; index 2 is the one behind.
  std::vector<engine::Ref<CollideTrigger>> triggers;

  // --- movement: what the body keeps between frames ---
  int state = Posture::Standing;
  bool isCrawling = false;
  bool onLadder = false;
  bool run = false;
  bool grounded = false;
  bool sliding = false;
  bool falling = false;
  float highestPoint = 0.0f;
  float fallDistance = 0.0f;
  float fallingDamageThreshold = 0.0f;
  engine::Vector3 currentPosition = engine::Vec3::zero, lastPosition = engine::Vec3::zero;
  /// Velocity handed to the controller (units per second).
  engine::Vector3 moveDirection = engine::Vec3::zero;
  float speed = 0.0f;
  float velMagnitude = 0.0f;
  float inputX = 0.0f, inputY = 0.0f;
  /// Game time at which the next ladder sound may play.
  float playTime = 0.0f;
  /// Seconds during which running is forbidden (a stair trap sets 12).
  float timeUntilSlowDown = 0.0f;
  bool isInLocker = false;
  int numOfTriggerCorners = 0;
  /// Seconds spent with three or more volumes touching, 0..3.
  float timeFoundCornered = 0.0f;
  bool isBodyToggled = true;

  // --- condition ---
  static constexpr float kBleedingSeconds = 10.0f;
  /// The drug's sequence, by the name the cure and the chair stop it.
  static constexpr const char* kDrugSequence = "getsDrugged";
  static constexpr float kDrugSleepSeconds = 60.0f;
  static constexpr float kDrugDizzyBelow = 50.0f;
  static constexpr float kDrugSleepyBelow = 20.0f;
  static constexpr float kPoisonDelay = 10.0f;
  static constexpr int kDrugLine = 18;
  static constexpr int kPoisonLine = 19;
  static constexpr const char* kDizzyHint = "你感到头晕......";
  static constexpr const char* kSleepyHint = "你感到困倦......";
  static constexpr const char* kPoisonHint = "你感到喘不过气来......";
  static constexpr const char* kSleepHint = "Zzzz....";
  static constexpr const char* kShakeClip = "CameraShake";
  /// Field of view while held in an attack, and the normal one.
  static constexpr float kHeldFieldOfView = 30.0f;
  static constexpr float kNormalFieldOfView = 60.0f;
  engine::Ref<HealthManager> hm;
  bool isBleeding = false;
  /// Wounds taken while bleeding.
  int bleedingStack = 0;
  /// Seconds of bleeding left.
  float bleedingTimer = 0.0f;
  float timeBeforeNextBleed = 1.0f;
  bool hasShoes = false;
  /// Glass shards shown in the feet.
  std::vector<engine::Ref<engine::GameObject>> feetGlass;
  bool hasKeyInHand = false;
  /// Inventory id of the key in hand; -1 for none.
  int currentKeyIdInHand = -1;
  engine::Ref<engine::GameObject> lastDroppedKey;
  /// The hand-held key model and the text on its tag.
  engine::Ref<engine::GameObject> fpsKeyObj;
  engine::Ref<engine::TextMesh> keyCode;
  bool fellDown = false;
  float timeBeforeSleep = 0.0f;
  /// Locked in a dark room: low vision.
  bool isTrapped = false;
  /// Set by her drag and by stair traps.
  bool isDragged = false;
  bool canDropFromStairs = false;
  bool pushedDownFromStairs = false;
  /// The stair trap whose volume the player stands in; none off the stairs.
  engine::Ref<StairTrapRole> currentStairTrap;
  /// The eyelid overlay's animator ("dizzy", "sleepy").
  engine::Ref<engine::Animator> eyeBlinkAnim;
  /// Blood: the spray at the throat, and templates of the pool and of the
  /// patches left at the feet (placed at `bloodPatchesSpot`), with their shapes.
  engine::Ref<engine::ParticleSystem> bloodSpray;
  engine::Prefab bloodPool;
  engine::Prefab bloodPatches;
  engine::Ref<engine::Transform> bloodPatchesSpot;
  std::vector<std::shared_ptr<const engine::Mesh>> smallBloodMesh, bigBloodMesh;
  engine::Ref<engine::GameObject> spawnedBloodPool;
  /// The body's kinematic rigid body; her drag switches its gravity off and on.
  engine::Ref<engine::Rigidbody> playerRigidbody;
  /// The yandere rides on the player's back: wider capsule, no running, no posture change.
  bool beingRide = false;
  /// Drugged sleepiness: no running.
  bool isFeelingSleepy = false;
  /// Drug stages and poison (the drug and poison sequences set them).
  bool isDrugged = false;
  bool isDruggedFeeling = false;
  bool isPoisoned = false;
  /// Health bottles drunk, tainting the bottles handed out later.
  int numberOfTimesUsedBottles = 0;
  /// Asleep or knocked out: the yandere may carry the player off.
  bool canBeKidnapped = false;

  // --- spots around the body the yandere's sequences use ---
  engine::Ref<engine::GameObject> backSpot, frontSpot, threatenPoint, backSpotDetector;
  engine::Ref<engine::Transform> kidnappedSpot, kidnappedLookingAt, playerHeadPos, playerRidePos;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

  // Movement.
  /// Control and the body's collider together.
  void ToggleCharacterMotion(bool motion);
  void SetBodyColliderEnabled(bool enabled) override;
  void Resist() override;
  void QuickMoveBack();
  /// Free height above the capsule's bottom (units); 3 when nothing is above within 10.
  float CheckDistance();
  /// Places the water foam at the player's x and z and at height `top`.
  void PlayerInWater(float top);
  void ApplyFallingDamage(float height);
  void LadderUpdate();
  void PlayLadderSound();
  void CheckCornered();
  bool IsCornered() const;
  bool IsFullyCornered() const;
  bool hasBackCollided() const;
  /// She stands closer than 2 units to a push point of the stair trap the player is in.
  bool IsKuruneInPushStairRange() const;

  // Condition (PlayerControllerCondition.cpp).
  float GetHealth() const;
  bool IsDead() const override;
  /// Controllable and the game not paused: the keys, joystick and buttons move the body.
  bool TakesInput() const;
  void SetDead();
  void ApplyDamage(float damage);
  /// Stops bleeding, then heals through the health manager.
  void RestoreHealth(float amount);
  /// Glass no longer hurts the feet.
  void PutShoesOn();
  void GetsDrugged();
  void GetsPoisoned();
  /// Ends the drug's stages and the poison.
  void GetsCured();
  float checkHealth() const { return GetHealth(); }
  void StartBleeding();
  void FeetShardsToggle(bool show);
  /// Takes key `keyId` in hand, its tag reading `keyName`; a key already held drops to the ground.
  void HoldKey(int keyId, const std::string& keyName);
  /// Drops key `keyId` from the hand and the inventory to the ground.
  void DropKey(int keyId);
  /// The key leaves the hand only; the inventory keeps it.
  void RemoveKeyFromHand();
  void DropKeyAndGoToSleep();
  void DropKeyAndGetKidnapped();
  void ToggleLowVision(bool trapped);
  void StartLowVisionChange();
  void BeingChoked();
  void BeingAttacked();
  void BeingFakeAttacked();
  void GetsMurdered();
  /// Knocked down, unless already down; the kind of fall is not used.
  void StartFallDown(int fallDownType);
  void GetsNeckBroken();
  void SpawnBlood();
  void SpawnBigBlood();
  void SpawnBloodPool();
  void MoveBloodPoolToCenter();
  void PlayBloodSpray();
  void PlayRandomScream();
  /// Crouching, looking up between 20 and 65 degrees, at her.
  bool CheckPervertPosition() const;
  /// The yaw that turns the player towards `point`.
  engine::Quaternion RotateTowardsYandere(const engine::Vector3& point) const;
  /// Plays the camera's legacy clip `name` once.
  void PlayCameraClip(const char* name);

  engine::MessageTable Messages() const override;

 private:
  void FindCollaborators();
  void UpdateBodyVisibility();
  void UpdateControlledInput();
  void UpdateGrounded(float diagonal);
  void Land();
  void SlideDownSlope();
  void MoveByPosture(float diagonal);
  void UpdateAirborne();
  void UpdateViewBob();
  void UpdatePostureButton();
  void UpdateCapsuleAndCamera();
  void CrossFadeBoth(const std::string& arms, const std::string& camera);
  bool InWater() const;
  float FrameTime() const;
  engine::Routine FallCamera(engine::Vector3 d, float ta);
  engine::Routine moveBackQuickly();

  // Condition sequences (PlayerControllerCondition.cpp, PlayerControllerAttacked.cpp).
  void HoldKeyMessage(const std::pair<int, std::string>& key);
  engine::Routine startBleeding();
  engine::Routine getsDrugged();
  engine::Routine getsPoisoned();
  engine::Routine lowVisionChange();
  /// The hold of an attack: `withEvent` starts the quick-time event, `restoresControl`
  /// hands control back when it ends (the choke's own sequence does that instead).
  engine::Routine heldInAttack(bool withEvent, bool restoresControl);
  engine::Routine playMurderAnimation();
  engine::Routine pushedDown();
  /// Not controllable, collider off, the held field of view; `lookAtHer` turns the view to her head.
  void Hold(bool lookAtHer);
  void SetFieldOfView(float fov);
  void ShowHint(const std::string& hint);
  void DropHeldKey();
  void ShowKey(bool show);
  engine::Ref<engine::GameObject> CopyBlood(const engine::Prefab& from, const engine::Vector3& at,
                                            const engine::Quaternion& rotation);
  /// The patches' shape: a random one of `meshes`.
  void SpawnPatch(const std::vector<std::shared_ptr<const engine::Mesh>>& meshes);
  /// A missing link of the level is said once.
  void WarnOnce(const std::string& text);
  std::vector<std::string> warned_;

  engine::Ref<FootstepsRole> footsteps_;
  engine::Ref<CameraMotionControllerRole> cameraMotion_;
  engine::Ref<YandereBodyRole> yandere_;
  engine::Ref<kit::ItemSwitcher> itemSwitcher_;
  engine::Ref<engine::Transform> mainCamera_;
  /// The ground probe's last hit normal, for sliding.
  engine::Vector3 groundNormal_ = engine::Vec3::up;
};
