// Her physics step: the fixed preamble, the one switch on her state, and the
// closing steps most states fall through to. Also what runs every frame (the
// animator capture, the ride and drag placement, the turn to her target) and
// the two movement sequences (table slides and turns on the spot).
#include <cmath>

#include "engine/anim/LookAtIK.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshTypes.h"
#include "engine/render/Camera.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereController.h"
#include "yandere/ai/YandereMoodController.h"
#include "yandere/ai/YanderePlayerView.h"
#include "yandere/ai/YandereRoles.h"
#include "yandere/markup/CustomTag.h"
#include "yandere/markup/StalkPoint.h"

using engine::Vector3;

// Each physics step runs in a fixed order: mood, preamble, the handler for her state, then the
// closing steps. The handler's return value decides the last part: false skips the closing steps
// for this step. The guard also protects everything below, which uses aI and mood without testing
// them again.
void YandereController::FixedUpdate() {
  // Her temper first: a stab that spent her violent time in the last step's
  // sequences must switch her temper before she picks her next strike.
  if (mood && mood->isActiveAndEnabled()) mood->Step();
  // Nothing at all happens while she is switched off or the player is dead.
  if (!isActive || !PlayerAlive() || !aI || !mood) return;
  const float step = time().fixedDeltaTime();
  RunPreamble(step);
  if (DispatchState(step)) RunClosingSteps(step);
}

// --- preamble -------------------------------------------------------------------

void YandereController::RunPreamble(float step) {
  // 1. The first active step starts the opening scene.
  if (!hasCountedDown) {
    // The flag is set before the call, so the opening scene starts once. The rest of the preamble
    // and the dispatch still run in this same step.
    hasCountedDown = true;
    StartIntro();
  }
  // 2. Locomotion parameters from the agent's velocity in her own frame.
  if (playerAgent) {
    const Vector3 velocity = playerAgent->velocity();
    // Not clamped: a velocity of 2.5 gives 0.5, and one of 10 gives 2.
    speed = engine::Vec3::Magnitude(velocity) / 5.0f;
    const Vector3 local = transform()->InverseTransformDirection(velocity);
    if (anim) {
      anim->SetFloat(Param::Speed, local.x);
      anim->SetFloat(Param::Turn, local.z);
    }
  }
  // 3. Per-step scratch.
  doorToCheck = nullptr;
  // Both picks last one step. Clearing them before the checks below and before the handler keeps a
  // door or locker found earlier from being acted on again.
  lockerToCheck = nullptr;
  // 4. Which knife is in her hand.
  SwapKnife();
  // 5. Where she stands.
  CheckFloorTile();
  // 6. She holds still right at the player while chasing.
  HoldAgentWhileChasing();
  // 7. Peeking through windows only makes sense from the other side of a wall.
  ApplyWindowRule();
  // 8. Table slides.
  StartOffMeshLinkWhenOnOne();
  // 9. Spacing of slides.
  if (jumpCooldown > 0.0f)
    jumpCooldown -= step;
  else
    jumpCooldown = 0.0f;
  // 10. Whether a table is a short cut right now.
  UpdateSlideCost();
}

// The animator states read here are the ones Update captured, so a physics step sees the pose of
// the last frame, not a fresh one. Either the base layer, the second layer or her AI state is
// enough to call for the threat knife.
void YandereController::SwapKnife() {
  bool threat = stateInfo.IsName(kStabNeckState) ||
                InState({AIState::HideInsideLocker, AIState::Intro, AIState::BadEnding});
  for (const char* name : kThreatKnifeStates) threat = threat || topStateInfo.IsName(name);
  // Both slots must exist before either is touched; otherwise one knife could be hidden with no
  // other to show.
  if (settings.knifes.size() < 2) return;
  // The two slots get opposite values, so the two knives are not switched on together.
  if (settings.knifes[0]) settings.knifes[0]->SetActive(!threat);
  if (settings.knifes[1]) settings.knifes[1]->SetActive(threat);
}

// Outside these four states the stop flag is left to the state handlers. Inside them it is written
// every step, so the hold is also released here once nothing blocks her.
void YandereController::HoldAgentWhileChasing() {
  if (!InState({AIState::Attacking, AIState::FoundYou, AIState::Kill, AIState::RoomChase})) return;
  // CheckObjectInPath is asked only when the distance test at 5 passes. An attack in progress
  // holds her at any distance.
  const bool blocked = (aI->DistanceReachedPlayerAndAI(5.0f) && CheckObjectInPath()) || isAttacking;
  SetAgentStopped(blocked);
}

// Compares the room each of them stands outside of, taken from their floor tiles. Without a player
// tile there is nothing to compare and the cooldown stays as it is.
void YandereController::ApplyWindowRule() {
  if (!playerChar) return;
  const CustomTag* playerTile = YanderePlayerView::FloorTag(*playerChar);
  if (!playerTile) return;
  const AIRoom* herSide = lastFloorTag ? lastFloorTag->outSideOfRoom.get() : nullptr;
  // Two nulls also count as the same side, so the cooldown is kept up when neither tile names a
  // room.
  if (herSide == playerTile->outSideOfRoom.get()) {
    // A cooldown that is still running is not lengthened. One that has run out goes back to 1, so
    // it is above zero after each step spent on the same side.
    if (mood->CheckWindowsCoolDown <= 0.0f) mood->CheckWindowsCoolDown = 1.0f;
  } else if (!YanderePlayerView::Room(*playerChar)) {
    // Reached only when the sides differ and the player is in no room. With the player inside a
    // room, the cooldown is left to run.
    mood->CheckWindowsCoolDown = 0.0f;
  }
}

// She stays on the link for many physics steps while the slide plays. MoveAcrossNavMeshesStarted
// keeps each of those steps from starting another slide, and the sequence clears it at its end.
void YandereController::StartOffMeshLinkWhenOnOne() {
  if (!playerAgent || !playerAgent->isOnOffMeshLink() || MoveAcrossNavMeshesStarted) return;
  if (SoundManagerRole* sounds = engine()->FindObjectOfType<SoundManagerRole>())
    sounds->PlayTableSlide();
  else
    WarnOnce(gameObject()->name() + ": no SoundManager to play the table slide");
  // A missing sound manager costs only the sound; the slide starts either way.
  StartCoroutine("MoveAcrossNavMeshLink", MoveAcrossNavMeshLink());
  MoveAcrossNavMeshesStarted = true;
}

// Steers path planning instead of moving her: a cost of 0 makes crossing a table attractive,
// kSlideCost makes it a detour to avoid. It is set anew each step, so a short cut closes as soon
// as one condition fails.
void YandereController::UpdateSlideCost() {
  if (!playerAgent || !playerAgent->enabled()) return;
  // Any one of the three is enough, and the key count needs at least 3. MoveAcrossNavMeshLink
  // clears canSlideAttack, so that permission is spent by one slide while the other two are not.
  const bool mayCut = mood->IsHardMode() || mood->numberOfKeysUnlocked > 2 || mood->canSlideAttack;
  // The exact comparison with zero works because the preamble resets a spent cooldown to 0. With
  // 0.01 left and a step of 0.02 it first becomes -0.01, which does not pass; the next step sets 0
  // and the table opens.
  const bool free = aI->DistanceReachedPlayerAndAI(4.0f) && mayCut && jumpCooldown == 0.0f &&
                    InState({AIState::Attacking, AIState::FoundYou, AIState::RoomChase});
  playerAgent->SetAreaCost(engine::NavArea::Jump, free ? 0.0f : kSlideCost);
}

// --- dispatch ---------------------------------------------------------------------

bool YandereController::DispatchState(float step) {
  // One switch on the state number. Each behaviour adds its states' cases here,
  // calling its handler in its own file, and takes them off the list of states
  // whose handler is still to come.
  switch (State()) {
    // No handler by design: straight to the closing steps.
    case AIState::Idle:
    case AIState::Chasing:
    case AIState::Waiting:
    case AIState::KnockedOut:
    case AIState::CaptureMC:
    // Never entered.
    case AIState::Hiding:
    case AIState::HideBehindDesk:
      return true;
    case AIState::Dialogue:
      DialogueState(step);
      return true;
    case AIState::SwitchKuruneState:
      SwitchKuruneStateState(step);
      return true;
    case AIState::LookingAroundCrazy:
      LookingAroundCrazyState(step);
      return true;
    case AIState::FindingSpot:
      // From here on most handlers give their own verdict. On false, the knife pose, gaze, layer
      // weight and contact memory keep their last values for this step, and the contact clock does
      // not advance.
      return FindingSpotState(step);
    case AIState::Moving:
      return MovingState();
    case AIState::Searching:
      return SearchingState(step);
    case AIState::Investigating:
      return InvestigatingState(step);
    case AIState::LookAround:
      return LookAroundState(step);
    case AIState::Stalking:
      return StalkingState(step);
    case AIState::InteractingWithDoor:
      return InteractingWithDoorState(step);
    case AIState::InteractingWithSwitch:
      return InteractingWithSwitchState(step);
    case AIState::BreakGlass:
      return BreakGlassState(step);
    case AIState::LockerCheckUp:
      return LockerCheckUpState(step);
    case AIState::AroundLocker:
      return AroundLockerState(step);
    case AIState::LookInsideLocker:
      return LookInsideLockerState(step);
    case AIState::LookThroughWindows:
      return LookThroughWindowsState(step);
    case AIState::LookAtCamera:
      return LookAtCameraState(step);
    case AIState::Attacking:
      return AttackingState();
    case AIState::FoundYou:
      return FoundYouState();
    case AIState::RoomChase:
      return RoomChaseState();
    case AIState::Kill:
      return KillState();
    case AIState::KillFromFront:
      return KillFromFrontState();
    case AIState::FakeAttack:
      return FakeAttackState();
    case AIState::ScarePlayer:
      return ScarePlayerState(step);
    case AIState::PushPlayerDown:
      return PushPlayerDownState(step);
    case AIState::RideOnTheBack:
      return RideOnTheBackState(step);
    case AIState::GetOffFromBack:
      return GetOffFromBackState(step);
    case AIState::ChokePlayer:
      return ChokePlayerState(step);
    case AIState::PositionForDrag:
      return PositionForDragState();
    case AIState::DragPlayerToRoom:
      return DragPlayerToRoomState();
    case AIState::LockRoomAndCount:
      return LockRoomAndCountState(step);
    case AIState::WaitOutSide:
      return WaitOutSideState(step);
    case AIState::AtemptAtKidnap:
      return AtemptAtKidnapState();
    case AIState::KidnapSenpai:
      return KidnapSenpaiState();
    case AIState::Harrass:
      return HarrassState(step);
    case AIState::WaitForPlayer:
      return WaitForPlayerState(step);
    case AIState::SlamTheDoor:
      return SlamTheDoorState(step);
    case AIState::Ambushing:
      return AmbushingState(step);
    case AIState::ComeHere:
      return ComeHereState(step);
    case AIState::GiveSpace:
      return GiveSpaceState();
    case AIState::GiveMeKey:
      return GiveMeKeyState(step);
    case AIState::GiveSenpaiGift:
      return GiveSenpaiGiftState(step);
    case AIState::MoveToLocation:
      return MoveToLocationState();
    case AIState::ShutDownPower:
      return ShutDownPowerState(step);
    case AIState::WaitInsideRoom:
      return WaitInsideRoomState(step);
    case AIState::HideInsideLocker:
      return HideInsideLockerState(step);
    case AIState::YourKey:
      return YourKeyState(step);
    case AIState::HideTheKey:
      return HideTheKeyState();
    case AIState::CountingTen:
      return CountingTenState(step);
    case AIState::Intro:
      return IntroState(step);
    case AIState::GoAndResetPosition:
      return GoAndResetPositionState();
    case AIState::BadEnding:
      BadEndingState(step);
      return true;
    case AIState::GoodEnding:
      // Repeated every step; HoldAgentWhileChasing does not act in this state, so the preamble
      // does not release her.
      SetAgentStopped(true);
      return true;
    default:
      return StepWithoutHandler();
  }
}

// Returns true so that a state reaching the default case still gets its pose, gaze and contact
// upkeep.
bool YandereController::StepWithoutHandler() const {
  WarnOnce(gameObject()->name() + ": state " + std::string(AIStateName(State())) +
           " has no handler; only the closing steps run");
  return true;
}

// --- closing steps ---------------------------------------------------------------------

void YandereController::RunClosingSteps(float step) {
  // 1. Knife pose.
  UpdateKnifePose(step);
  // 2. Searching pose.
  UpdateSearchingPose();
  // 3. Gaze.
  UpdateGaze();
  // 4. Upper-body layer.
  UpdateUpperBodyLayer();
  // 5. Contact memory.
  UpdateContactMemory(step);
}

// Settles on at most one of three knife poses and switches the others off. A null pose means all
// three are off, which is also the result for a temper other than Yangire.
void YandereController::UpdateKnifePose(float step) {
  // The wait must have run out before she counts as armed, so entering one of these states early
  // shows no pose yet.
  const bool armed = InState({AIState::Attacking, AIState::FoundYou, AIState::RoomChase, AIState::ComeHere,
                              AIState::GiveSpace, AIState::FakeAttack}) &&
                     timeBeforeNextAttack <= 0.0f;
  const char* pose = nullptr;
  if (armed && TemperIs(KuruneState::Yangire)) {
    // The order matters: the state tests come before the mood test, and that before the attack
    // state. In Attacking, with CheckIfStartYangire false, Surprise gives KnifeBack, Stabbing
    // gives Attacking and anything else gives NewAttacking.
    if (State() == AIState::FakeAttack)
      pose = Param::Attacking;
    else if (State() == AIState::ComeHere)
      pose = Param::KnifeBack;
    else if (mood->CheckIfStartYangire())
      pose = Param::Attacking;
    else if (currentAttackState == AttackState::Surprise)
      pose = Param::KnifeBack;
    else if (currentAttackState == AttackState::Stabbing)
      pose = Param::Attacking;
    else
      pose = Param::NewAttacking;
  }
  // Also counts down inside the armed states, since a positive wait makes armed false there.
  // Because armed was worked out first, the pose appears on the step after the wait reaches 0. It
  // comes before the animator test, so the wait runs without an animator too.
  if (!armed) timeBeforeNextAttack = std::max(0.0f, timeBeforeNextAttack - step);
  if (!anim) return;
  for (const char* name : {Param::Attacking, Param::NewAttacking, Param::KnifeBack}) {
    // Compares the text of the names, not their addresses. The null test must come first, because
    // a string_view cannot be compared with a null pointer.
    const bool on = pose && std::string_view(name) == pose;
    // A pose already held is not set again, so its transition does not restart.
    if (anim->GetBool(name) != on) anim->SetBool(name, on);
  }
}

void YandereController::UpdateSearchingPose() {
  const bool searching =
      InState({AIState::Searching, AIState::Investigating, AIState::LookAround, AIState::LookAtCamera});
  // Only the searching states and these two chase states clear the locker pose. In the others it
  // stays as it was, so a handler can hold it.
  if (searching || InState({AIState::Attacking, AIState::FoundYou})) SetBool(Param::LookingLocker, false);
  // Written in every state that reaches this point, so leaving a searching state also drops the
  // pose.
  SetBool(Param::Searching, searching);
}

// Runs before UpdateContactMemory, so a change of enemyKnows made there moves her gaze one step
// later.
void YandereController::UpdateGaze() {
  if (!settings.lookAtIK) return;
  if (State() == AIState::LookAtCamera || dontLookForced) {
    settings.lookAtIK->setEnabled(false);
    return;
  }
  settings.lookAtIK->setEnabled(true);
  // Once she knows where the player is, she looks at the head whatever her state; the list adds
  // states where she does so even without knowing.
  const bool atPlayer = enemyKnows || InState({AIState::FoundYou, AIState::PushPlayerDown, AIState::WaitForPlayer,
                                               AIState::SlamTheDoor, AIState::YourKey, AIState::HideBehindDesk,
                                               AIState::Intro});
  if (atPlayer)
    settings.lookAtIK->target = settings.playerHead;
  else
    settings.lookAtIK->target = settings.lookAtAnim ? settings.lookAtAnim->transform() : nullptr;
}

void YandereController::UpdateUpperBodyLayer() {
  if (!anim || anim->layerCount() < 2) return;
  bool lowered = false;
  // A forced top animation needs the layer at full weight, so it overrides every reason to lower
  // it, the dying player included.
  if (!hasTopAnimationForced) {
    // Health of 1 or less counts as dying. That lowers the layer in any state and narrows the main
    // camera's view.
    const bool dying = playerChar && playerChar->GetHealth() <= 1.0f;
    if (dying)
      if (engine::Camera* camera = engine::Camera::main(*engine())) camera->fieldOfView = 30.0f;
    lowered = dying || (playerAgent && playerAgent->isOnOffMeshLink()) ||
              InState({AIState::Stalking, AIState::FindingSpot, AIState::Moving, AIState::SlamTheDoor,
                       AIState::LookInsideLocker, AIState::HideInsideLocker, AIState::CountingTen,
                       AIState::LookThroughWindows, AIState::KillFromFront, AIState::YourKey,
                       AIState::HideBehindDesk, AIState::Intro, AIState::RideOnTheBack, AIState::ChokePlayer,
                       AIState::DragPlayerToRoom, AIState::LockRoomAndCount, AIState::BadEnding});
  }
  // Weight 0 lets the base layer drive the whole body. Index 1 is the second layer, hence the
  // layer count test at the top.
  anim->SetLayerWeight(1, lowered ? 0.0f : 1.0f);
}

// lastTimeDetected is the time since the last contact, and three limits hang on it: up to
// shortPrediction the remembered position follows the player, past 1 second enemyKnows drops, and
// at maxTimeBeforeLoseSight she gives up the chase.
void YandereController::UpdateContactMemory(float step) {
  // In other states the clock stands still and nothing is forgotten.
  if (!InState({AIState::Stalking, AIState::Attacking, AIState::Dialogue, AIState::FoundYou, AIState::ScarePlayer,
                AIState::PushPlayerDown, AIState::Kill, AIState::Harrass, AIState::WaitForPlayer,
                AIState::SlamTheDoor, AIState::RoomChase, AIState::KillFromFront}))
    return;
  if ((aI->PlayerCanDetectAI() && isInSeeDistance()) || aI->CanSeePlayerFromStalk()) {
    lastTimeDetected = 0.0f;
    enemyKnows = true;
  }
  // Tested before the clock advances, so a step with contact updates the position as well. Past
  // the limit the position freezes at the last one taken.
  if (lastTimeDetected <= shortPrediction) lastPlayerPos = PlayerPosition();
  // A running player keeps the clock stopped, so she keeps tracking a fleeing player.
  if (!playerChar->run) lastTimeDetected += step;
  if (lastTimeDetected > 1.0f) enemyKnows = false;
  // A line she is saying is not cut by a stale memory: she loses the player
  // once the line is over, in the state it leads back to. Nor is the enraged
  // charge: her rage never cools, so Investigating would hand her straight back
  // to Kill, and she would flicker between the two every step.
  if (lastTimeDetected < settings.maxTimeBeforeLoseSight || InState({AIState::Dialogue, AIState::Kill})) return;
  engine::Log::Info("memory refreshed");
  aI->RefreshWayPointMemory();
  enemyKnows = false;
  inChase = false;
  // Investigating is not among the states listed at the top, so this block runs once per loss and
  // not on every later step.
  SetState(AIState::Investigating);
  // She walks to the remembered position, not to where the player is now.
  wayPointChosenLocation = lastPlayerPos;
  PatrolToDestination(lastPlayerPos);
  if (facial)
    facial->SetFoundYouTimer();
  else
    WarnOnce(gameObject()->name() + ": no face to start the found-you wait on");
}

// --- every frame ----------------------------------------------------------------------

void YandereController::Update() {
  // Physics steps and the turn sequence read these copies instead of asking the animator. Without
  // an animator they keep their former values.
  if (anim) {
    stateInfo = anim->GetCurrentAnimatorStateInfo(0);
    if (anim->layerCount() > 1) topStateInfo = anim->GetCurrentAnimatorStateInfo(1);
    transInfo = anim->GetAnimatorTransitionInfo(0);
  }
  PlaceWhileRidingOrDragging();
}

void YandereController::PlaceWhileRidingOrDragging() {
  if (!playerChar) return;
  if (State() == AIState::RideOnTheBack && playerChar->beingRide && playerChar->backSpot &&
      playerChar->playerRidePos) {
    // Progress grows by 5 per second, so the move onto the back takes 0.2 seconds, about 12 frames
    // at 60 per second. The cap keeps it at 1 afterwards.
    lerpingToPos = std::min(1.0f, lerpingToPos + time().deltaTime() * 5.0f);
    const Vector3 from = playerChar->backSpot->transform()->position();
    const Vector3 to = playerChar->playerRidePos->position();
    // Both ends are read again each frame, so she follows a moving player; at 1 she sits exactly
    // on the ride position.
    transform()->setPosition(lerpingToPos >= 1.0f ? to : engine::Vec3::Lerp(from, to, lerpingToPos));
    // Must follow the move, since the direction is measured from her new position.
    FaceDirection(PlayerPosition() - transform()->position());
  }
  // Here the player is the one placed: position and rotation are copied from her drag point each
  // frame, so the player moves along with her.
  if (State() == AIState::DragPlayerToRoom && YanderePlayerView::IsDragged(*playerChar) && settings.dragPoint) {
    playerChar->transform()->setPosition(settings.dragPoint->position());
    playerChar->transform()->setRotation(settings.dragPoint->rotation());
  }
}

void YandereController::LateUpdate() { TurnToTarget(); }

// Turns her only while stalking at a spot that sets a direction, or while chasing a target off a
// link. Riding is not among these states, so the facing set in PlaceWhileRidingOrDragging is not
// undone.
void YandereController::TurnToTarget() {
  if (!aI) return;
  Vector3 direction = engine::Vec3::zero;
  const StalkPoint* spot = aI->chosenStalkPoint.get();
  if (spot && State() == AIState::Stalking && spot->rotateTowards) {
    if (!spot->pointer) return;
    // She takes the direction the pointer faces, not the direction towards it.
    direction = spot->pointer->forward();
  } else if (InState({AIState::Attacking, AIState::FoundYou, AIState::RoomChase}) && attackTarget &&
             !(playerAgent && playerAgent->isOnOffMeshLink())) {
    direction = attackTarget->transform()->position() - transform()->position();
  } else {
    return;
  }
  // Height is dropped so a target above or below does not tilt her.
  direction.y = 0.0f;
  // A target straight above or below leaves no heading to turn to, so she keeps her present one.
  if (engine::Vec3::Magnitude(direction) < 1e-5f) return;
  const engine::Quaternion wanted = engine::Quat::LookRotation(engine::Vec3::Normalized(direction));
  // Closes a share of the remaining angle each frame: with smoothLookAt at 5 and a frame of 0.02
  // seconds, a tenth. The turn is quick at first and eases out.
  const engine::Quaternion blended =
      engine::Quat::Slerp(transform()->rotation(), wanted, time().deltaTime() * settings.smoothLookAt);
  // Only her turn about the vertical axis is kept.
  transform()->setRotation(engine::Quat::Euler({0.0f, engine::Quat::EulerAngles(blended).y, 0.0f}));
}

// --- sequences ---------------------------------------------------------------------------

engine::Routine YandereController::MoveAcrossNavMeshLink() {
  if (mood) mood->canSlideAttack = false;
  // The spacing is counted from the start of the slide, because physics steps keep lowering it
  // while she crosses.
  jumpCooldown = kSlideSpacing;
  engine::Ref<engine::NavMeshAgent> agent = playerAgent;
  if (!agent) co_return;
  // Keeps the agent from turning her while the sequence moves her by hand; it is switched back on
  // after landing.
  agent->updateRotation = false;
  SetBool(Param::Jump, true);
  const Vector3 start = transform()->position();
  // The link's end lies on the mesh, so baseOffset lifts it to the height at which she stands.
  const Vector3 end = agent->currentOffMeshLinkData().endPos + engine::Vec3::up * agent->baseOffset;
  // The lower bound keeps the divisions below from dividing by zero when she already stands at the
  // end.
  const float distance = std::max(engine::Vec3::Distance(start, end), 1e-3f);
  // A slow take-off, then the slide across.
  float rate = agent->speed * 0.7f / distance;
  float t = 0.0f;
  // Progress t runs from 0 to 1 over the link. With speed 4 and distance 2, the first quarter runs
  // at 1.4 per second (about 0.18 seconds) and the rest at 5 per second (0.15 seconds). Any
  // overshoot past 0.25 carries into the second phase.
  for (const float phaseEnd : {0.25f, 1.0f}) {
    while (t < phaseEnd) {
      transform()->setPosition(engine::Vec3::Lerp(start, end, t));
      if (agent) agent->SetDestination(transform()->position());
      t += rate * time().deltaTime();
      // Checked right after t advances, so even a long frame that jumps past 1 still ends the jump
      // pose.
      if (t > 0.9f) SetBool(Param::Jump, false);
      co_await engine::NextFrame{};
    }
    if (agent) rate = agent->speed * 2.5f / distance;
  }
  // The last blended position was short of the end, since the loop stops before using a t of 1 or
  // more.
  transform()->setPosition(end);
  if (agent) {
    agent->updateRotation = true;
    agent->CompleteOffMeshLink();
  }
  // Cleared after the link is completed, so the next physics step does not take the finished link
  // for a new one.
  MoveAcrossNavMeshesStarted = false;
}

// A turn asked for while another is running is dropped, not queued.
engine::Routine YandereController::TurnAngle(float angle) {
  if (isTurning) co_return;
  turn = true;
  if (playerAgent) playerAgent->updateRotation = false;
  DisablePendingAnimations();
  if (anim) {
    // Set before the trigger, so the angle is already in place when the turn transition fires.
    anim->SetFloat(Param::Angle, angle);
    anim->SetTrigger(Param::TurnTrigger);
  }
  isTurning = true;
  // The size counts, not the direction: -90 waits, 30 does not. A state length of 1.2 with a cut
  // of 0.2 waits 1 second, and a cut longer than the state gives no wait instead of a negative
  // one.
  if (std::fabs(angle) >= 45.0f)
    co_await engine::WaitForSeconds(std::max(0.0f, stateInfo.length - settings.turnStateCutTime));
  // For a small angle both flags drop without any wait in between, so turn and isTurning stay up
  // across frames only for turns of 45 degrees or more.
  turn = false;
  isTurning = false;
  co_await engine::NextFrame{};
}
