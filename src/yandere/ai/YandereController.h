#pragma once
// The yandere's body and the mind that moves it: every physics step it decides
// what she does next. It owns her movement through the navigation agent, her
// animator, the knives she holds, the look-at of her head and her body
// texture. Her state lives on her perception (`YandereAI::currentState`), her
// temper and cooldowns on `YandereMoodController`.
//
// The step (YandereControllerLoop.cpp) runs a fixed preamble, one switch on the
// integer state, then the closing steps. Each state's handler lives in the
// file of the behaviour it belongs to: this file's own handlers (dialogue,
// temper change, wild look-around) in YandereStatesCore.cpp; the patrol,
// attack, harassment and scene states add theirs beside them.
//
// Speeds are units per second, times seconds, angles degrees.
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Messages.h"
#include "engine/core/Prefab.h"
#include "engine/core/Sequence.h"
#include "engine/physics/Physics.h"
#include "interaction/InteractionRoles.h"
#include "yandere/ai/KuruneState.h"
#include "yandere/ai/YandereTypes.h"

namespace engine {
class Camera;
class LookAtIK;
class Material;
class NavMeshAgent;
class TrailRenderer;
}  // namespace engine
class AIInteractibleObject;
class AIRoom;
class CustomTag;
class DynamicObject;
class PlayerController;
class RandomSpawner;
class YandereFacialControl;
class Waypoint;
class YandereAI;
class YandereFacialRole;
class YandereMoodController;
class YandereSoundsRole;

class YandereController : public YandereRole {
 public:
  // Animator names she drives.
  struct Param {
    static constexpr const char* Speed = "speed";
    static constexpr const char* Turn = "turn";
    static constexpr const char* Angle = "Angle";
    static constexpr const char* TurnTrigger = "Turn";
    static constexpr const char* IsRunning = "isRunning";
    static constexpr const char* IsWalking = "isWalking";
    static constexpr const char* Searching = "Searching";
    static constexpr const char* IsStalkingRight = "isStalkingRight";
    static constexpr const char* IsStalkingLeft = "isStalkingLeft";
    static constexpr const char* IsLookingAround = "isLookingAround";
    static constexpr const char* LookingLocker = "LookingLocker";
    static constexpr const char* Attacking = "Attacking";
    static constexpr const char* NewAttacking = "NewAttacking";
    static constexpr const char* KnifeBack = "KnifeBack";
    static constexpr const char* Jump = "Jump";
    static constexpr const char* CrazyLook = "CrazyLook";
    static constexpr const char* CrouchingHide = "CrouchingHide";
    static constexpr const char* WeakenedFall = "WeakenedFall";
    static constexpr const char* ToYangire = "yangire";
    static constexpr const char* ToYandere = "yandere";
    static constexpr const char* SnapOut = "snapout";
    static constexpr const char* LookingAroundCrazy = "LookingAroundCrazy";
    static constexpr const char* CancelLookingAround = "CancelLookingAround";
  };
  /// Upper-body states in which she holds the threat knife.
  static constexpr const char* kThreatKnifeStates[] = {"Threat1", "AttackingNewIdle", "NewAttackSlice1",
                                                       "NewAttackSlice2"};
  static constexpr const char* kStabNeckState = "StabsNeck";
  static constexpr const char* kBodyTexture = "_MainTex";
  static constexpr const char* kPlayerTag = "Player";
  static constexpr const char* kFloorTag = "Floor";
  /// Traversal cost of the table slides while she may not slide.
  static constexpr float kSlideCost = 3.0f;
  /// Seconds between two table slides.
  static constexpr float kSlideSpacing = 5.0f;
  static constexpr float kDialogueFailSafe = 5.0f;
  static constexpr float kDialogueSettle = 0.25f;
  static constexpr float kStuckCheckPeriod = 5.0f;

  YandereController();

  // --- references found on creation ---
  engine::Ref<engine::NavMeshAgent> playerAgent;
  engine::Ref<engine::Animator> anim;
  engine::Ref<YandereAI> aI;
  engine::Ref<YandereSoundsRole> sound;
  engine::Ref<YandereFacialRole> facial;
  engine::Ref<YandereMoodController> mood;
  engine::Ref<PlayerController> playerChar;

  /// What the designer sets on her (the prefab fills it): the links into her
  /// rig and the level, her speeds and senses, her masks and her body's look.
  struct Settings {
    engine::Ref<engine::Transform> headPos;
    engine::Ref<engine::Transform> introLookAtPos;
    engine::Ref<engine::LookAtIK> lookAtIK;
    engine::Ref<engine::Transform> playerHead;
    engine::Ref<engine::Animator> lookAtAnim;
    /// Where her knife spills blood, and the effect copied there with each hit.
    engine::Ref<engine::GameObject> bloodFx;
    engine::Prefab bloodFxCopy;
    engine::Ref<engine::Transform> backPoint;
    engine::Ref<engine::Transform> goAndResetPoint;
    engine::Ref<engine::Transform> yandereIntroPos;
    engine::Ref<engine::Transform> getUpFromSleepPosition;
    /// Walking in the calm temper and while weakened.
    float patrolSpeed = 3.0f;
    float walkSpeed = 1.0f;
    /// Running in the violent temper and after alerts; set per difficulty.
    float runSpeed = 2.0f;
    /// Chasing; set per difficulty.
    float chaseSpeed = 5.0f;
    /// Seconds cut from the end of a turn animation.
    float turnStateCutTime = 0.0f;
    float FOVAngle = 110.0f;
    /// Radius of the strike sphere cast.
    float attackColliderHeight = 0.5f;
    float smoothLookAt = 3.0f;
    float smoothStopAgent = 2.0f;
    bool shouldRun = false;
    engine::Ref<engine::Transform> PushWallTester;
    engine::Ref<engine::Transform> dragPoint;
    engine::Ref<DynamicObject> exitDoor;
    /// 0 held normally, 1 for threats and stabs.
    std::vector<engine::Ref<engine::GameObject>> knifes;
    engine::Ref<engine::Transform> handTransToFollow;
    engine::Vector3 handOffset = engine::Vec3::zero;
    engine::Ref<engine::TrailRenderer> trail;
    engine::Ref<engine::TrailRenderer> trail2;
    engine::Ref<engine::GameObject> keyObj;
    engine::Ref<engine::Transform> healthBottleSpawnPoint;
    engine::Prefab healthBottlePrefab;
    /// The random spawner holding the hide-and-seek spots.
    engine::Ref<RandomSpawner> spawner;
    float maxTimeBeforeLoseSight = 10.0f;
    std::shared_ptr<engine::Material> bodyMat;
    std::string normalBodyTex;
    std::string paleBodyTex;
    float seeDistance = 40.0f;
    engine::Ref<engine::Transform> checkObjectsInPath;
    engine::Ref<engine::Transform> ground;
    engine::LayerMask detectMask = engine::DefaultRaycastLayers;
    engine::LayerMask backPathMask = engine::DefaultRaycastLayers;
    engine::LayerMask pushTesterMask = engine::DefaultRaycastLayers;
  };
  Settings settings;

  // --- what her step keeps, whatever she does (the state model and main loop) ---
  ActionState currentActionState = ActionState::Idle;
  bool isTurning = false;
  bool playerKnows = false;
  bool turn = false;
  engine::AnimatorStateInfo stateInfo;
  engine::AnimatorStateInfo topStateInfo;
  engine::AnimatorTransitionInfo transInfo;
  /// Agent speed / 5; 0 once a path is completed.
  float speed = 0.0f;
  bool isWeakened = false;
  bool isYandereWeakened = false;
  engine::Ref<engine::GameObject> attackTarget;
  /// Where she walks in `Searching` and `Investigating`; her detections and contact memory set it too.
  engine::Vector3 wayPointChosenLocation = engine::Vec3::zero;
  /// She saw the player through a window; what she does next (harassment, an attack) goes on from it.
  bool hasFoundThroughWindow = false;
  bool enemyKnows = false;
  bool inChase = false;
  engine::Ref<AIInteractibleObject> doorToCheck;
  engine::Ref<AIInteractibleObject> lockerToCheck;
  AttackState currentAttackState = AttackState::Slice;
  SlowDownType slowDownType = SlowDownType::Normal;
  bool isRun = false;
  /// Since she last perceived the player; starts high so she knows nothing yet.
  float lastTimeDetected = 10.0f;
  engine::Vector3 lastPlayerPos = engine::Vec3::zero;
  float delayBetweenDialogue = 0.0f;
  /// 0..1 blend while mounting or dismounting the player.
  float lerpingToPos = 0.0f;
  bool hasCountedDown = false;
  float countDownSafeFailTimer = 0.0f;
  bool MoveAcrossNavMeshesStarted = false;
  bool dontLookForced = false;
  bool hasTopAnimationForced = false;
  float jumpCooldown = 0.0f;
  float lastSpeed = 0.0f;
  bool newlySwitched = false;
  float delayLookingAround = 0.0f;
  float transStateTimer = 0.0f;
  /// For this long after losing contact she still tracks the player's position.
  float shortPrediction = 1.0f;
  bool isInteracting = false;
  bool isAttacking = false;
  engine::Ref<CustomTag> lastFloorTag;
  float timeBeforeNextAttack = 0.0f;
  engine::Vector3 lastPosition = engine::Vec3::zero;
  float checkDistanceTimer = 0.0f;
  bool gotStuck = false;
  engine::Ref<AIInteractibleObject> playerInteractedDoor;
  int currentCount = 1;
  // What one behaviour leaves for the next: the key she took or guards, her chatter's
  // cooldown, the strike that kills outright, the kind of the last kill.
  engine::Ref<engine::GameObject> stolenKey;
  engine::Ref<engine::GameObject> guardKey;
  int stolenKeyId = 0;
  float delayBetweenNextYandereTalk = 0.0f;
  bool isInstaKill = false;
  KillType currentKillType = KillType::StabNeck;

  /// Scratch of her patrol, search and stalking states.
  struct PatrolScratch {
    float failSafeTimer = 0.0f;
    float doorOpenCoolDown = 1.0f;
    float attackTimer = 0.0f;
    float hidingCoolDown = 0.0f;
    float nextWaypointMoveTimer = 0.0f;
    float timeBeforeAIStartsToAttract = 0.0f;
    float delayBetweenLooking = 0.0f;
    bool isLookingAround = false;
    engine::Ref<Waypoint> prevWaypoint;
    float scareTimer = 0.0f;
    float timeBeforeFindSpotFails = 0.0f;
    engine::Ref<engine::Camera> currentCamToLookAt;
    float cameraLookAtTimer = 0.0f;
    float waitUntilDialogFinish = 0.0f;
    bool alreadySaidDialogue = false;
    int numberOfTimesLookedAround = 0;
    float timeBeforeRecheckingTheLocker = 0.0f;
    float waitForLookingInsideLocker = 0.0f;
    float waitForLookingWindows = 0.0f;
    float waitForLookAroundLocker = 0.0f;
    bool canDoorBang = false;
    float waitingOpenDoor = 0.0f;
    bool seenEnteringLocker = false;
  };
  /// Scratch of her attacks and kill sequences.
  struct AttackScratch {
    bool isChoking = false;
    bool IsEnraged = false;
    float runningTimeAtBack = 0.0f;
    engine::Ref<AIRoom> draggingRoom;
    float attackCoolDownTimer = 0.0f;
    bool animationStarted = false;
    float waitingToPushPlayer = 0.35f;
    bool breakNeck = false;
    int sliceAnimToPlay = 0;
    std::string animationPicked;
  };
  /// Scratch of her harassment, key theft and courting.
  struct HarassScratch {
    engine::Vector3 finalMoveLocation = engine::Vec3::zero;
    engine::Ref<AIInteractibleObject> currentLockerForHide;
    float delayBetweenNextInteract = 0.0f;
    float timeBeforeHarrassExpires = 0.0f;
    float waitForTheLockerToOpen = 0.0f;
    float waitToPointTimer = 0.0f;
    float waitingToCloseTheDoor = 0.0f;
    float kickingTime = 0.25f;
    float timeBeforeGiftApears = 0.0f;
    float timeBeforeGiftExpires = 0.0f;
    engine::Ref<engine::GameObject> spawnedGift;
    bool doorInteractedForHarrass = false;
    engine::Ref<AIRoom> harrassRoom;
    engine::Ref<AIRoom> hideRoom;
  };
  /// Scratch of the opening and ending scenes.
  struct SceneScratch {
    float timeAfterDialogueEnd = 0.0f;
  };
  // Each is reset when she leaves its behaviour for another one (see BehaviourOf).
  PatrolScratch patrol;
  AttackScratch attack;
  HarassScratch harass;
  SceneScratch scenes;

  // Lifecycle.
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void Update() override;
  void LateUpdate() override;
  engine::MessageTable Messages() const override;

  // What doors see of her.
  int AIStateValue() const override;
  bool IsChoking() const override { return attack.isChoking; }
  void AlertToPlayerPosition(bool force, bool run) override;
  bool DistanceReachedPlayerAndAI(float minDist) const override;
  float GetPlayerDistance() const override;
  /// A door she slammed open knocks down a player within 4 of it.
  void SlamOnPlayerFace() override;
  void SetAIStateValue(int state) override { SetState(static_cast<AIState>(state)); }
  const CustomTag* LastFloorTag() const override { return lastFloorTag.get(); }

  // State (one place, so every change can be logged).
  AIState State() const;
  void SetState(AIState state);
  /// The behaviours whose states keep scratch of their own.
  enum class Behaviour { Patrol, Attack, Harass, Scenes, Any };
  /// The behaviour a state belongs to. `Any` for her dialogue and temper states
  /// and for the doors, switches, glass and lockers she deals with on the way,
  /// which come back to the state she left: they end no behaviour.
  static Behaviour BehaviourOf(AIState state);

  // Movement primitives.
  void SetNewDestination(const engine::Vector3& destination);
  void PatrolToDestination(const engine::Vector3& destination);
  void RunToDestination(const engine::Vector3& destination);
  void WalkToDestination(const engine::Vector3& destination);
  void MoveToCertainLocation(const engine::Vector3& location);
  void SetAnimatorState(ActionState state, bool disableOthers);
  void DisablePendingAnimations();
  bool PathCompleted();
  bool CheckToSeeIfCurrentPathMatch(const engine::Vector3& pointToReach) const;
  void StopAgent(bool state);
  float DistanceTo(const engine::Vector3& target) const;
  void RotateTowardsObject(const engine::Vector3& position);
  void RotateAwayObject(const engine::Vector3& position);
  void RotateTowardsObjectForward(const engine::Vector3& forward);
  void StartTurn(const engine::Vector3& target);

  // Perception queries.
  bool isInNpcFOV() const;
  /// The widest angle off her head's forward that isInNpcFOV lets through (degrees):
  /// its cosine rule is wider than half of `FOVAngle` (about 67 for 110).
  float SightHalfAngle() const;
  bool isInSeeDistance() const;
  bool IsInViewRange() const;
  bool isDetected() const { return isInNpcFOV(); }
  bool PlayerFoundDetection();
  void CanSeePlayerInRange();
  bool CheckObjectInPath() const;
  bool CheckBackInPath() const;
  bool CheckPlayerAroundCircle(const std::string& name) const;
  bool CheckObjectInPathForPushTester() const;
  bool inAttackCollider() const;
  void CheckFloorTile();
  bool CheckObstacleStuckTimer();
  bool NotSeenSinceSomeTime() const { return lastTimeDetected > settings.maxTimeBeforeLoseSight; }
  float GetLastTimeDetected() const { return lastTimeDetected; }
  bool CheckIfAttacking() const { return isAttacking; }

  // Temper.
  void SwitchKuruneState();
  void QuickKuruneSwitch();
  void QuickKuruneSwitchToYangire();
  void EnrageYandere();
  void WeakensKurune();
  void YandereWeakened();
  void SetNormalTexture();
  void LookingAroundCrazy();
  bool CanAlert() const;
  void DetectPlayer();
  void DetectPlayerWithLaugh();
  void DetectPlayerWithCrazy(bool animStart);

  // Entry points of her hunt (YandereStatesPatrol.cpp, YandereStatesSearch.cpp,
  // YandereStatesInteract.cpp, YandereStatesLocker.cpp).
  bool IsDoorCanBeInteracted(const AIInteractibleObject* door) const;
  void RunDoorCheckUp(AIInteractibleObject& door);
  bool IsLockerCanBeInteracted(const AIInteractibleObject* locker) const;
  void RunLockUpCheckUp(AIInteractibleObject& locker);
  bool IsSwitchCanBeInteracted(const AIRoom& room) const;
  void RunSwitchOffLights(AIInteractibleObject& lightswitch);
  void RunBreakGlass(AIInteractibleObject& doorWithGlass);
  bool TryBreakGlass();
  void CheckIfPlayerInLocker();
  void LookThroughWindow(const AIRoom& room);
  void LookAtCamera(int camIndex);
  void WaypointSequence();
  /// Her attack's feint; its state's handler comes with her attacks.
  void FakeAttack();
  /// Harassment: she waits outside `harrassRoom`'s main door for the player to come out.
  void NowWaitOutSideRoom();
  /// Harassment: she lies in wait beside `harrassRoom`'s main door, inside.
  void WaitForAmbush();

  // Her attacks and kill sequences (YandereStatesAttack.cpp, YandereStatesSneak.cpp).
  void AttackingPlayer();
  void SliceAtPlayer(bool isStopped);
  void StopSliceAttack();
  void StopTrail();
  /// One hit: the mood's damage per swing, 100 when she kills outright or is weakened.
  void AttackPlayer(bool isSlice);
  void OneShotAttackPlayer();
  void StopStabbing();
  void FakeAttackingPlayer();
  void SpawnBloodFx();
  void PushPlayerDown(bool forcedStealKey);
  /// Whatever kind is asked for, the kill from the front is a neck stab.
  void KillPlayerFromFront(KillType killType = KillType::StabNeck);
  /// Stopping `stoppingDistance` from the player, she breaks the player's neck.
  void BreakNeck(float stoppingDistance);
  void PlayNeckBreakAnimation();
  void PlayFinalMurderAnimation() override;
  void KidnapSenpai();
  void JumpAndGrab();
  void DisableControllerAndAttachToPlayerBack();
  void EnableControllerAndAttachToPlayerBack();
  void GetOffBack();
  void ChokePlayer();
  void AtemptKidnapPlayer();
  void MoveToTauntPosition();
  void PositionForDragPlayer();
  void DragPlayerToTheRoom(AIRoom& room);
  void DragPlayer() {}
  void GoLockRoomAndCount();
  void GoOutSideRoomAndWait();
  void HeadForLockSpot(std::optional<engine::Vector3> wanted, std::optional<engine::Vector3> other,
                       const std::string& missing);

  // What the player's body asks of her.
  bool IsAttemptingKidnap() const override { return State() == AIState::AtemptAtKidnap; }
  bool IsKillingFromFront() const override { return State() == AIState::KillFromFront; }
  void PlayNeckBreak() override;
  void NoticeKeyInHand() override;
  bool SayLineWhileWatching(int line, bool calmOnly) override;
  bool DragRoomLit() const override;
  bool PlayerRoomLitOrNone() const override;
  bool PlayerLooksAtHer() const override;
  engine::Transform* HeadTransform() const override { return settings.headPos.get(); }

  // Behaviour of other rooms of her mind that this loop calls.
  void ScarePlayer();

  // The opening and ending scenes (YandereStatesScenes.cpp).
  void StartIntro();
  // Her harassment at a room's door and her ambush beside it (YandereStatesHarass.cpp).
  bool CheckIfCanHarrass();
  /// She sets off for `room`'s main door; false (said once) when the door has no spot to go to.
  bool HarrassPlayer(AIRoom& room);
  /// Uses `playerInteractedDoor`'s node `posToInteract`; true once the use is over (0.25 s).
  bool WaitForDoorInteract(int posToInteract);
  bool CheckIfCanAmbush();
  // Her courting in the calm temper (YandereStatesCourting.cpp).
  /// Backs off from the player, facing them, to the mesh point nearest her back point.
  void GiveSpace();
  bool CheckIfCanGoToComeHerePosition(const AIRoom& room);
  void GoToComeHerePosition(AIRoom& room);
  void GiveMeKey();
  void GiveGiftToSenpai();
  void SpawnGiftInKuruneHand();
  /// Her chatter while she courts: with a key in the player's hand she asks for it.
  void PlayYandereTalking();
  /// A player within 5 gets her next strike at once.
  void GetAngry();
  // Her power cut, key theft and hide-and-seek (YandereStatesPowerCut.cpp,
  // YandereStatesKeyTheft.cpp, YandereStatesHiding.cpp, YandereStatesHideAndSeek.cpp).
  /// Runs to the power lever's spot 0 to pull it; `prevState` is what she does after.
  void RunPowerShutDown(AIInteractibleObject& lightswitch);
  /// Waits inside `hideRoom`, at one of its inside waiting points when it has any.
  void WaitForAmbushInsideRoom();
  /// Crouches in a random locker of `hideRoom`, closing it first.
  void HideInsideLockerCurrentRoom();
  void HideTheKeyInOtherRoom();
  void YourKey();
  /// Runs to the hide-and-seek spot of her start place and counts there.
  void GoToCountAndSeek();
  void GoAndResetPosition();
  void DelayNormalMusic();
  void DelayScreamEcho();
  /// The opening skipped: she leaves the player free and starts her hunt, inactive.
  void ResetToNormalPosition() override;
  void SpawnAtGameIntroPos();
  void StartDecapitationTrail();
  void StopDecapitationTrail();
  void EnterGoodEnding() override;
  void DeactivateForSecondPhase() override;
  void GetUpfromSleep() override;
  /// The game manager's random spawner puts her at one of her start points.
  void SpawnEnemy();

  // Timed sequences.
  engine::Routine stabbing();
  engine::Routine stopStabbing();
  engine::Routine fakeStabbing();
  /// The choke, or with `kidnap` the kidnap attempt.
  engine::Routine chokingPlayer(bool kidnap);
  engine::Routine MoveAcrossNavMeshLink();
  engine::Routine TurnAngle(float angle);

 private:
  // The physics step and its phases (YandereControllerLoop.cpp).
  void RunPreamble(float step);
  void SwapKnife();
  void HoldAgentWhileChasing();
  void ApplyWindowRule();
  void StartOffMeshLinkWhenOnOne();
  void UpdateSlideCost();
  /// Runs the state's handler; false when the handler ended the step.
  bool DispatchState(float step);
  /// A state without a case in the dispatch: said once, then the closing steps.
  bool StepWithoutHandler() const;
  void RunClosingSteps(float step);
  void UpdateKnifePose(float step);
  void UpdateSearchingPose();
  void UpdateGaze();
  void UpdateUpperBodyLayer();
  void UpdateContactMemory(float step);
  void TurnToTarget();
  void PlaceWhileRidingOrDragging();

  // Her attack handlers (YandereStatesAttack.cpp); each returns false when the step ends.
  bool AttackingState();
  bool FoundYouState();
  bool RoomChaseState();
  bool KillState();
  bool KillFromFrontState();
  bool FakeAttackState();
  /// Speed of a chase: calm or weakened she patrols, violent she chases.
  void ChaseSpeed();
  /// Close to the player: push, slice, stab, neck break or nothing; false when the step ends.
  bool StrikeChoice(bool foundYou);
  /// The player's locker or the door ahead, when she can open it; true when that ends the step.
  bool OpenLockerOrDoorAhead();
  /// The player's room invites her to its come-here spot; true when she went.
  bool ComeHereCheck();
  /// Ends a strike and sets the laugh-and-back-off pause before the next one.
  void BackOffWithLaugh(float cooldown);
  void ShakePlayerCamera();
  // Harassment and ambush (YandereStatesHarass.cpp); each returns false when the step ends.
  /// The harassment choice of her found-you step: true when she set off for the door.
  bool HarrassChosen();
  bool HarrassState(float step);
  bool WaitForPlayerState(float step);
  bool SlamTheDoorState(float step);
  bool AmbushingState(float step);
  /// Faces along a door: the reverse of its outside spot's forward.
  void FaceAlongDoor(const AIInteractibleObject& door);
  void KickTheDoorOpen(AIInteractibleObject& door);
  // Courting (YandereStatesCourting.cpp).
  bool ComeHereState(float step);
  bool GiveSpaceState();
  /// The player stays close while she gives space: the key, the gift or her temper.
  bool ApproachedWhileGivingSpace();
  bool GiveMeKeyState(float step);
  bool GiveSenpaiGiftState(float step);
  /// Out of patience with a key holder: she chases, with `stealKey` to take the key on the next push.
  void LoseKeyPatience(bool stealKey);
  engine::Vector3 PlaceBehindHer() const;
  /// Back to her normal walk: turning towards where she goes, no stopping distance.
  void StopGivingSpace();
  /// The gift is withdrawn: she looks for the player again.
  void EndTheOffer();
  // The power cut (YandereStatesPowerCut.cpp).
  bool MoveToLocationState();
  bool ShutDownPowerState(float step);
  /// On the way to a lever or switch, a door ahead means the player is near: she goes for them.
  bool GiveUpForDoorAhead();
  /// After the lever: the hiding she chose before it, or back to her patrol; false when the step ends.
  bool HideAfterPowerCut();
  // Waiting where she hid a key or cut the power (YandereStatesHiding.cpp).
  bool WaitInsideRoomState(float step);
  bool HideInsideLockerState(float step);
  /// The shared 60-second limit of her waits; true when it sent her off (the step ends).
  bool WaitedTooLong(float step);
  /// The player stands in the room of her floor tile.
  bool PlayerInHerRoom() const;
  /// The player holds the key she guards; never while she guards none.
  bool PlayerHoldsGuardedKey() const;
  /// Within `range` of the level's power lever.
  bool PlayerNearPowerSwitch(float range) const;
  /// Opens her locker when it is shut; true once it has stood open 0.25 s of her steps.
  bool OutOfTheLocker(AIInteractibleObject& locker, float step);
  /// Jumps out at the player from her locker, chasing them, and stops guarding.
  void LeaveLockerForThePlayer();
  // Key theft (YandereStatesKeyTheft.cpp).
  bool YourKeyState(float step);
  bool HideTheKeyState();
  /// Puts the stolen key at a spawn point of `room`, shown, and starts guarding it.
  void HideTheStolenKey(AIRoom& room);
  /// No room to hide the key in: said, and back to searching (the key goes down at her feet).
  void NoRoomToHideTheKey();
  /// A stolen key is never lost: leaving the way to its hiding room, she puts it down at her feet.
  void PutDownStolenKeyWhenLeaving(AIState next);
  // Hide-and-seek (YandereStatesHideAndSeek.cpp).
  bool CountingTenState(float step);
  void FaceAwayFromThePlayersRoom();
  /// The count is over: she goes for the player, chasing them out of the room; false, as the step ends.
  bool StartTheSeek();
  // Sneaking up, pushes, riding, choking, dragging (YandereStatesSneak.cpp).
  bool ScarePlayerState(float step);
  bool ScareWhenSeen();
  bool ScareAtTheBack();
  bool ScareNotYetAtBack();
  bool TryJumpOnBack();
  /// Stairs push (with `stairs`) or plain push; the step ends.
  bool PushFromBehind(bool stairs);
  bool PushPlayerDownState(float step);
  bool RideOnTheBackState(float step);
  bool GetOffFromBackState(float step);
  bool ChokePlayerState(float step);
  /// After the choke: Yandere waits outside, Yangire locks the room and counts.
  bool LeaveTheDragRoom();
  bool PositionForDragState();
  bool DragPlayerToRoomState();
  bool LockRoomAndCountState(float step);
  bool WaitOutSideState(float step);
  bool AtemptAtKidnapState();
  bool KidnapSenpaiState();
  /// The room the player is in or stands outside of.
  AIRoom* PlayerRoomOrOutside() const;
  /// The player can be dragged into `room`: door unlocked, a drag point, not cornered nor in a locker.
  bool CanDragInto(const AIRoom* room) const;
  bool PlayerNearDragRoomDoor() const;
  engine::SequenceId stopStabbing_ = 0;

  // This file's own handlers (YandereStatesCore.cpp).
  void DialogueState(float step);
  void SwitchKuruneStateState(float step);
  void LookingAroundCrazyState(float step);

  // Her hunting handlers; each returns false when the step ends.
  // Stalk points (YandereStatesPatrol.cpp).
  bool FindingSpotState(float step);
  bool MovingState();
  /// Takes the door ahead and starts checking it when it can be opened.
  bool CheckDoorAhead();
  void SneakBehindPlayer();

  // Patrol and search (YandereStatesSearch.cpp).
  bool SearchingState(float step);
  bool InvestigatingState(float step);
  bool LookAroundState(float step);
  /// The pull of a noise the player made, `threshold` seconds before she runs;
  /// true when a noise draws her.
  bool NoisePull(float step, float threshold);
  /// Closes in on the locker the player hides in; true when that ends the step.
  bool LockerHunt();
  /// Ends her wild look-around; only the violent temper has one to end.
  void CancelLookAround();
  /// Walking pace of a search: calm or weakened she patrols, violent she chases.
  float SearchPace() const;
  /// "Hey you" when the player looks at her and she is not already speaking.
  void HeyYouWhenLookedAt();
  /// The room the player is in, watched from outside its windows, when she may look in.
  AIRoom* RoomToWatchThroughWindows() const;
  void ReactToSightingOnPatrol();
  /// Power room, windows, glass and camera; true when one of them ends the step.
  bool CheckSurroundingsOnPatrol();
  bool GoCutThePower();
  bool LookIntoTheWatchedCamera();
  /// The pause and looks at a reached waypoint, then on to the next; false when the step ends.
  bool PauseAtWaypoint(float step);
  void GlanceWhilePausing(float step);
  /// Doors, noises and lockers met while walking the patrol; false when the step ends.
  bool WalkThePatrol(float step);
  /// Sets off for the waypoint her search chose, or starts a search; true when she set off.
  bool HeadForNextWaypoint();
  /// Leaves the look-around for the chosen waypoint; false, as the step ends.
  bool LeaveLookAroundForWaypoint();
  bool LookAroundWhileWalking(float step);
  bool FinishLookingAround(float step);
  void StartLookingAround();
  /// The waypoint search she started last, to tell one that found nothing from one still running.
  engine::SequenceId waypointSearch_ = 0;

  // Doors, switches, glass and peeking (YandereStatesInteract.cpp).
  bool StalkingState(float step);
  bool InteractingWithDoorState(float step);
  bool InteractingWithSwitchState(float step);
  bool BreakGlassState(float step);
  /// Waits out the use animation `animation`; true once the interaction is over.
  bool InteractionWaitOver(const char* animation, float step);
  /// Back in `prevState` after a door or pane: what she goes on with.
  void ResumeAfterInteraction();
  /// Done with a door, switch or locker: back in the state she left for it.
  void StopUsingAndGoBack();
  /// The player catching her peeking: the detected sound once, and now and then a laugh.
  void NoticedWhilePeeking();
  /// The peek is over: strike, feint, creep up, or stay; false when the step ends.
  bool StrikeFromCover(bool playerNear);
  /// The peek goes on unless the player spots her close by; false when the step ends.
  bool WatchFromCover(bool playerNear);
  /// Leaves cover to creep up behind the player; false, as the step ends.
  bool SneakFromCover();
  /// She asks from outside whether the player is in the room before she opens its door.
  bool AsksBeforeOpening(const AIInteractibleObject& door) const;
  void OpenTheDoor(AIInteractibleObject& door);
  /// Marks the locked door's room and heads for another waypoint.
  void GoOnPastLockedDoor(AIInteractibleObject& door);

  // Lockers, windows and cameras (YandereStatesLocker.cpp).
  bool LockerCheckUpState(float step);
  bool AroundLockerState(float step);
  bool LookInsideLockerState(float step);
  bool LookThroughWindowsState(float step);
  bool LookAtCameraState(float step);
  /// A closed door on her way: she opens it first; true when she turned to it.
  bool DetourThroughDoorAhead();
  /// Where she stands at a locker: its interaction spot `index`, else the locker itself.
  engine::Vector3 LockerSpot(const AIInteractibleObject& locker, size_t index) const;
  /// Opens the locker she came to and tells what she found; false when the step ends.
  bool OpenTheLocker(AIInteractibleObject& locker, float step);
  /// Her choice once she has stood by the player's locker; false when the step ends.
  bool ChooseWhatToDoAtTheLocker();
  /// The player seen through the windows of `room`; false when the step ends.
  bool ReactToPlayerBehindWindow(AIRoom& room);
  /// Drops any stalk point and attacks the player, chasing them.
  void ComeAtThePlayer();
  /// The locker she set out to open and the state she goes back to after it;
  /// kept apart from `playerInteractedDoor` and `prevState`, which a door on
  /// her way takes over.
  engine::Ref<AIInteractibleObject> lockerOpening_;
  AIState afterLocker_ = AIState::Searching;

  // The opening and ending scenes (YandereStatesScenes.cpp).
  bool IntroState(float step);
  bool GoAndResetPositionState();
  void BadEndingState(float step);
  void CutLineAfterFailSafe(float step);
  void SpeakIntroLine(YandereFacialControl& face);
  /// While she waits after a line, the next line's cues, once.
  void ApplyNextLineCues(YandereFacialControl& face);
  void SpeakBadEndingLine(YandereFacialControl& face);
  void SetIntroCamBool(const char* name, bool value);
  /// Shows her at `place`, with her agent on.
  void PlaceAt(const engine::Ref<engine::Transform>& place, const char* what);
  CameraMotionControllerRole* PlayerCamera();
  YandereFacialControl* Face() const;
  engine::Ref<CameraMotionControllerRole> playerCamera_;

  void SetAgentStopped(bool stopped);
  void SetBool(const char* name, bool value);
  void SetTrigger(const char* name);
  void FaceDirection(engine::Vector3 direction);
  bool InState(std::initializer_list<AIState> states) const;
  bool TemperIs(KuruneState state) const;
  engine::Vector3 PlayerPosition() const;
  engine::GameObject* PlayerObject() const;
  bool PlayerAlive() const;
  void ChaseThePlayer();
  /// A missing link of the level is said once, not every physics step.
  /// Const so that her read-only checks can say it too; the said lines are only a log's memory.
  void WarnOnce(const std::string& text) const;
  mutable std::set<std::string> warned_;
  /// Resets the scratch of the behaviour she worked in when `next` starts another one.
  void EndBehaviourFor(AIState next);
  /// The behaviour of the last state she entered that belongs to one; she starts searching.
  Behaviour runningBehaviour_ = Behaviour::Patrol;
};
