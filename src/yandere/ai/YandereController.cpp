// Her creation, the movement and orientation primitives and the perception
// queries the behaviours build on.
#include "yandere/ai/YandereController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/LookAtIK.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "player/body/PlayerController.h"
#include "yandere/ai/YandereAI.h"
#include "yandere/ai/YandereMoodController.h"
#include "yandere/ai/YandereRoles.h"
#include "yandere/markup/CustomTag.h"
#include "yandere/markup/StalkPoint.h"

using engine::Vector3;

YandereController::YandereController() = default;

// Collects the components on her own object and finds the player in the level. Missing links are
// logged but do not stop her creation, so the methods below test these references before using
// them.
void YandereController::Awake() {
  engine::GameObject& self = *gameObject();
  playerAgent = self.GetComponent<engine::NavMeshAgent>();
  anim = self.GetComponent<engine::Animator>();
  aI = self.GetComponent<YandereAI>();
  sound = self.GetComponent<YandereSoundsRole>();
  facial = self.GetComponent<YandereFacialRole>();
  mood = self.GetComponent<YandereMoodController>();
  playerChar = engine()->FindObjectOfType<PlayerController>();
  attack.breakNeck = false;
  const auto missing = [&](const char* field) {
    engine::Log::Error(self.name() + ": YandereController." + field + " not found on creation");
  };
  if (!playerAgent) missing("playerAgent");
  if (!anim) missing("anim");
  if (!aI) missing("aI");
  if (!mood) missing("mood");
  if (!playerChar) missing("playerChar");
}

// Only warns about unset links; she runs on without them. Without `headPos` she never has the
// player in view, without `checkObjectsInPath` both path checks return false, and without `ground`
// her floor tile is not updated.
void YandereController::Start() {
  SetNormalTexture();
  const auto unset = [&](const char* field) {
    engine::Log::Warning(gameObject()->name() + ": YandereController." + field + " is not set");
  };
  if (!settings.headPos) unset("headPos");
  if (!settings.playerHead) unset("playerHead");
  // Two are needed because index 0 is the knife held normally and index 1 the one for threats and
  // stabs.
  if (settings.knifes.size() < 2) unset("knifes (two)");
  if (!settings.checkObjectsInPath) unset("checkObjectsInPath");
  if (!settings.ground) unset("ground");
}

engine::MessageTable YandereController::Messages() const {
  // Built on the first call and shared by every instance. Each entry ties a method to a name given
  // as text, so renaming a method does not rename its message; the text has to be kept in step
  // with whoever sends it.
  static const engine::MessageEntry table[] = {
      engine::Message<&YandereController::SwitchKuruneState>("SwitchKuruneState"),
      engine::Message<&YandereController::QuickKuruneSwitch>("QuickKuruneSwitch"),
      engine::Message<&YandereController::QuickKuruneSwitchToYangire>("QuickKuruneSwitchToYangire"),
      engine::Message<&YandereController::EnrageYandere>("EnrageYandere"),
      engine::Message<&YandereController::GiveMeKey>("GiveMeKey"),
      engine::Message<&YandereController::GetAngry>("GetAngry"),
      engine::Message<&YandereController::YourKey>("YourKey"),
      engine::Message<&YandereController::HideTheKeyInOtherRoom>("HideTheKeyInOtherRoom"),
      engine::Message<&YandereController::GoToCountAndSeek>("GoToCountAndSeek"),
      engine::Message<&YandereController::WeakensKurune>("WeakensKurune"),
      engine::Message<&YandereController::YandereWeakened>("YandereWeakened"),
      engine::Message<&YandereController::SetNormalTexture>("SetNormalTexture"),
      engine::Message<&YandereController::LookingAroundCrazy>("LookingAroundCrazy"),
      engine::Message<&YandereController::DetectPlayer>("DetectPlayer"),
      engine::Message<&YandereController::DetectPlayerWithLaugh>("DetectPlayerWithLaugh"),
      engine::Message<&YandereController::DetectPlayerWithCrazy>("DetectPlayerWithCrazy"),
      engine::Message<&YandereController::CanSeePlayerInRange>("CanSeePlayerInRange"),
      engine::Message<&YandereController::WalkToDestination>("WalkToDestination"),
      engine::Message<&YandereController::StartTurn>("StartTurn"),
      engine::Message<&YandereController::CheckObstacleStuckTimer>("CheckObstacleStuckTimer"),
      engine::Message<&YandereController::StopSliceAttack>("StopSliceAttack"),
      engine::Message<&YandereController::StopTrail>("StopTrail"),
      engine::Message<&YandereController::SpawnBloodFx>("SpawnBloodFx"),
      engine::Message<&YandereController::MoveToTauntPosition>("MoveToTauntPosition"),
      engine::Message<&YandereController::PlayNeckBreakAnimation>("PlayNeckBreakAnimation"),
      engine::Message<&YandereController::PlayFinalMurderAnimation>("PlayFinalMurderAnimation"),
      engine::Message<&YandereController::OneShotAttackPlayer>("OneShotAttackPlayer"),
      engine::Message<&YandereController::KidnapSenpai>("KidnapSenpai"),
      engine::Message<&YandereController::GetOffBack>("GetOffBack"),
      engine::Message<&YandereController::DelayNormalMusic>("DelayNormalMusic"),
      engine::Message<&YandereController::DelayScreamEcho>("DelayScreamEcho"),
      engine::Message<&YandereController::StartDecapitationTrail>("StartDecapitationTrail"),
      engine::Message<&YandereController::StopDecapitationTrail>("StopDecapitationTrail"),
      engine::Message<&YandereController::ResetToNormalPosition>("ResetToNormalPosition"),
      engine::Message<&YandereController::SpawnAtGameIntroPos>("SpawnAtGameIntroPos"),
      engine::Message<&YandereController::GetUpfromSleep>("GetUpfromSleep"),
  };
  return table;
}

// --- what doors see -------------------------------------------------------------

// Doors sit below her and cannot name AIState; their copies of its numbers are checked here.
static_assert(AIStateNumber::WaitInsideRoom == static_cast<int>(AIState::WaitInsideRoom));
static_assert(AIStateNumber::HideInsideLocker == static_cast<int>(AIState::HideInsideLocker));
static_assert(AIStateNumber::LockRoomAndCount == static_cast<int>(AIState::LockRoomAndCount));
static_assert(AIStateNumber::LookAtCamera == static_cast<int>(AIState::LookAtCamera));

int YandereController::AIStateValue() const { return static_cast<int>(State()); }

bool YandereController::DistanceReachedPlayerAndAI(float minDist) const {
  return aI && aI->DistanceReachedPlayerAndAI(minDist);
}

// Without `aI` the distance reads 0, the same as standing on the player, whereas
// `DistanceReachedPlayerAndAI` answers false in that case.
float YandereController::GetPlayerDistance() const { return aI ? aI->GetPlayerDistance() : 0.0f; }

// --- state ------------------------------------------------------------------------

AIState YandereController::State() const { return aI ? aI->currentState : AIState::Idle; }

// Entering the state she is already in does nothing: no log line and no reset. A real change runs
// the two leaving steps first, while `State()` still returns the old state, and only then stores
// the new one.
void YandereController::SetState(AIState state) {
  if (!aI || aI->currentState == state) return;
  engine::Log::Info(gameObject()->name() + " state " + std::string(AIStateName(state)));
  EndBehaviourFor(state);
  PutDownStolenKeyWhenLeaving(state);
  aI->currentState = state;
}

// Clears the scratch of the behaviour being left, not of the one being entered. Values prepared
// for the next behaviour therefore survive, while anything still needed from the old one must be
// read before `SetState`.
void YandereController::EndBehaviourFor(AIState next) {
  const Behaviour starting = BehaviourOf(next);
  // A state of `Any` leaves both the scratch and the remembered behaviour alone. Searching, then a
  // door, then searching again keeps the patrol scratch; searching, then a door, then attacking
  // still clears it, because `Patrol` was remembered throughout.
  if (starting == Behaviour::Any || starting == runningBehaviour_) return;
  switch (runningBehaviour_) {
    case Behaviour::Patrol:
      // Assigning `{}` restores the declared defaults, which are not all zero: `doorOpenCoolDown`
      // goes back to 1, and for the other behaviours `waitingToPushPlayer` to 0.35 and
      // `kickingTime` to 0.25.
      patrol = {};
      break;
    case Behaviour::Attack:
      attack = {};
      break;
    case Behaviour::Harass:
      harass = {};
      break;
    case Behaviour::Scenes:
      scenes = {};
      break;
    // The early return above keeps `Any` from being stored here, so this case just completes the
    // switch.
    case Behaviour::Any:
      break;
  }
  runningBehaviour_ = starting;
}

YandereController::Behaviour YandereController::BehaviourOf(AIState state) {
  switch (state) {
    case AIState::FindingSpot:
    case AIState::Stalking:
    case AIState::Moving:
    case AIState::Searching:
    case AIState::Investigating:
    case AIState::AroundLocker:
    case AIState::LookInsideLocker:
    case AIState::LookAround:
    case AIState::LookThroughWindows:
    case AIState::LookAtCamera:
      return Behaviour::Patrol;
    case AIState::Attacking:
    case AIState::FoundYou:
    case AIState::ScarePlayer:
    case AIState::PushPlayerDown:
    case AIState::Kill:
    case AIState::RoomChase:
    case AIState::KillFromFront:
    case AIState::RideOnTheBack:
    case AIState::ChokePlayer:
    case AIState::DragPlayerToRoom:
    case AIState::LockRoomAndCount:
    case AIState::GetOffFromBack:
    case AIState::PositionForDrag:
    case AIState::FakeAttack:
    case AIState::WaitOutSide:
    case AIState::KidnapSenpai:
    case AIState::AtemptAtKidnap:
      return Behaviour::Attack;
    case AIState::Harrass:
    case AIState::WaitForPlayer:
    case AIState::SlamTheDoor:
    case AIState::Ambushing:
    case AIState::MoveToLocation:
    case AIState::ShutDownPower:
    case AIState::WaitInsideRoom:
    case AIState::HideTheKey:
    case AIState::HideInsideLocker:
    case AIState::CountingTen:
    case AIState::YourKey:
    case AIState::ComeHere:
    case AIState::GiveSpace:
    case AIState::GiveMeKey:
    case AIState::GiveSenpaiGift:
      return Behaviour::Harass;
    case AIState::Intro:
    case AIState::GoAndResetPosition:
    case AIState::BadEnding:
    case AIState::GoodEnding:
      return Behaviour::Scenes;
    // A new state that is not listed above lands here without a compiler warning, since the
    // default hides it. It would then end no behaviour and leave the previous scratch in place.
    default:
      return Behaviour::Any;
  }
}

bool YandereController::InState(std::initializer_list<AIState> states) const {
  const AIState now = State();
  for (AIState state : states)
    if (state == now) return true;
  return false;
}

// False for every temper when `mood` is missing. The speed choices below then treat her as violent
// unless she is weakened.
bool YandereController::TemperIs(KuruneState state) const { return mood && mood->kuruneState == state; }

Vector3 YandereController::PlayerPosition() const {
  // Her own position stands in for a missing player. Distances to it are 0 and directions are zero
  // vectors, which `FaceDirection` ignores.
  return playerChar ? playerChar->transform()->position() : transform()->position();
}

engine::GameObject* YandereController::PlayerObject() const {
  return playerChar ? playerChar->gameObject() : nullptr;
}

bool YandereController::PlayerAlive() const { return playerChar && playerChar->GetHealth() != 0.0f; }

void YandereController::SetBool(const char* name, bool value) {
  if (anim) anim->SetBool(name, value);
}

void YandereController::SetTrigger(const char* name) {
  if (anim) anim->SetTrigger(name);
}

void YandereController::SetAgentStopped(bool stopped) {
  if (playerAgent) playerAgent->setIsStopped(stopped);
}

// Heads for where the player is at this moment. The destination does not follow the player, so a
// chase has to call this again as they move.
void YandereController::ChaseThePlayer() {
  attackTarget = PlayerObject();
  PatrolToDestination(PlayerPosition());
}

void YandereController::WarnOnce(const std::string& text) const {
  // `insert` reports true only for text not seen before. The whole string is the key, so a message
  // containing a changing number would be logged each time and make the set grow.
  if (warned_.insert(text).second) engine::Log::Warning(text);
}

// --- movement -----------------------------------------------------------------------

void YandereController::SetNewDestination(const Vector3& destination) {
  if (!playerAgent) return;
  // During an attack the new destination is stored but a stopped agent is not released, so a
  // strike is not broken off by a movement call.
  if (!isAttacking) playerAgent->setIsStopped(false);
  // Hands turning back to the agent, in case a state had switched it off to aim her by hand.
  playerAgent->updateRotation = true;
  playerAgent->SetDestination(destination);
}

// The condition groups as calm or weakened against the rest: either one gives `patrolSpeed`, and
// only a violent, unweakened yandere gets `chaseSpeed`. With the defaults that is 3 against 5.
void YandereController::PatrolToDestination(const Vector3& destination) {
  if (playerAgent)
    playerAgent->speed = TemperIs(KuruneState::Yandere) || isWeakened ? settings.patrolSpeed : settings.chaseSpeed;
  SetNewDestination(destination);
  SetAnimatorState(ActionState::Moving, true);
}

void YandereController::RunToDestination(const Vector3& destination) {
  // `MoveToLocation` is the exception that gives her `runSpeed` even in the calm temper. Being
  // weakened overrides it and brings her back to `chaseSpeed`.
  const bool calmChase = TemperIs(KuruneState::Yandere) && State() != AIState::MoveToLocation;
  if (playerAgent) playerAgent->speed = calmChase || isWeakened ? settings.chaseSpeed : settings.runSpeed;
  SetNewDestination(destination);
  SetAnimatorState(ActionState::Moving, true);
}

void YandereController::WalkToDestination(const Vector3& destination) {
  SetNewDestination(destination);
  // The one pace here that depends on neither temper nor weakness. The animator still gets the
  // same moving flags as a run.
  if (playerAgent) playerAgent->speed = settings.walkSpeed;
  SetAnimatorState(ActionState::Moving, true);
}

void YandereController::MoveToCertainLocation(const Vector3& location) {
  isInteracting = false;
  SetAgentStopped(false);
  // The state must change before `RunToDestination`, which reads it to choose the speed. Called in
  // the other order, a calm yandere would set off at `chaseSpeed`.
  SetState(AIState::MoveToLocation);
  harass.finalMoveLocation = location;
  RunToDestination(location);
}

// Clears first and sets afterwards, so the flags of the requested state survive `disableOthers`.
// That clearing does not touch `isLookingAround`, which only the `Idle` case switches off.
void YandereController::SetAnimatorState(ActionState state, bool disableOthers) {
  if (disableOthers)
    for (const char* name : {Param::IsRunning, Param::IsWalking, Param::Searching, Param::IsStalkingRight,
                             Param::IsStalkingLeft})
      SetBool(name, false);
  currentActionState = state;
  switch (state) {
    case ActionState::Idle:
      SetBool(Param::IsRunning, false);
      SetBool(Param::IsWalking, false);
      SetBool(Param::IsLookingAround, false);
      break;
    case ActionState::Moving:
      SetBool(Param::IsRunning, true);
      SetBool(Param::IsWalking, true);
      break;
    case ActionState::Stalking: {
      // Without a chosen stalk point `right` is false, so she leans left. Exactly one of the two
      // flags is true after this case.
      const bool right = aI && aI->chosenStalkPoint && aI->chosenStalkPoint->LeansRight();
      SetBool(Param::IsStalkingRight, right);
      SetBool(Param::IsStalkingLeft, !right);
      break;
    }
    case ActionState::LookingARound:
      SetBool(Param::Searching, true);
      break;
    case ActionState::Interacting:
      break;
  }
}

// Leaves the stalking flags and `currentActionState` as they are, so the recorded action can still
// say moving after the animation has stopped.
void YandereController::DisablePendingAnimations() {
  SetBool(Param::IsRunning, false);
  SetBool(Param::IsWalking, false);
  SetBool(Param::Searching, false);
}

// More than a query: a true answer also zeroes `speed`. Arrival is measured in a straight line to
// the destination with 0.5 of slack, so a stopping distance of 1 counts as reached from 1.5 away.
bool YandereController::PathCompleted() {
  if (!playerAgent) return false;
  const float left = engine::Vec3::Distance(playerAgent->destination(), transform()->position());
  if (left > playerAgent->stoppingDistance + 0.5f) return false;
  const Vector3 velocity = playerAgent->velocity();
  // Holds the answer back while a new path is being computed and she is still moving. The test is
  // on squared speed, so 0.05 means about 0.22 units per second.
  if (playerAgent->hasPath() && playerAgent->pathPending() && glm::dot(velocity, velocity) > 0.05f)
    return false;
  speed = 0.0f;
  return true;
}

bool YandereController::CheckToSeeIfCurrentPathMatch(const Vector3& pointToReach) const {
  // The small tolerance avoids comparing floating-point positions for exact equality. Without an
  // agent no path matches.
  return playerAgent && engine::Vec3::Distance(playerAgent->destination(), pointToReach) <= 0.1f;
}

// With `state` false the agent is released, yet the movement flags and `speed` are cleared all the
// same. A caller that wants her walking must set the animation again afterwards.
void YandereController::StopAgent(bool state) {
  if (playerAgent) {
    if (state) {
      // With the default `smoothStopAgent` of 2 the blend is 20 times the frame time. A frame of
      // 0.02 s gives 0.4, keeping 60% of the velocity; from 0.05 s on it is capped at 1, a full
      // stop without overshooting into reverse.
      const float blend = std::min(1.0f, time().deltaTime() * settings.smoothStopAgent * 10.0f);
      playerAgent->setVelocity(engine::Vec3::Lerp(playerAgent->velocity(), engine::Vec3::zero, blend));
    }
    playerAgent->setIsStopped(state);
  }
  DisablePendingAnimations();
  speed = 0.0f;
}

float YandereController::DistanceTo(const Vector3& target) const {
  return engine::Vec3::Distance(transform()->position(), target);
}

void YandereController::FaceDirection(Vector3 direction) {
  // Her rotation is left alone while she crosses a link between meshes.
  if (playerAgent && playerAgent->isOnOffMeshLink()) return;
  // Dropping the height keeps her upright when the target is above or below. What remains can be
  // close to zero, and normalising that would give no usable direction, so she keeps her present
  // facing.
  direction.y = 0.0f;
  if (engine::Vec3::Magnitude(direction) < 1e-5f) return;
  transform()->setRotation(engine::Quat::LookRotation(engine::Vec3::Normalized(direction)));
}

void YandereController::RotateTowardsObject(const Vector3& position) { FaceDirection(position - transform()->position()); }

void YandereController::RotateAwayObject(const Vector3& position) { FaceDirection(transform()->position() - position); }

// Takes a direction, not a position, and turns her against it. Given the forward of something
// facing +z, she faces -z, towards its front.
void YandereController::RotateTowardsObjectForward(const Vector3& forward) { FaceDirection(-forward); }

void YandereController::StartTurn(const Vector3& target) {
  Vector3 toTarget = target - transform()->position();
  toTarget.y = 0.0f;
  // The sign tells the side to turn to, measured around the up axis. The angle is rounded to whole
  // degrees before the timed turn receives it.
  const float angle = engine::Vec3::SignedAngle(transform()->forward(), toTarget, engine::Vec3::up);
  StartCoroutine("TurnAngle", TurnAngle(std::round(angle)));
}

// --- perception ---------------------------------------------------------------------

bool YandereController::isInNpcFOV() const {
  // The player is checked here because `PlayerPosition` would otherwise answer with her own
  // position. This is a test of angle only; distance and obstacles play no part.
  if (!settings.headPos || !playerChar) return false;
  // The cap keeps the widest setting just short of a full circle, so a player exactly behind her
  // head stays out of view even at 360.
  const float fov = std::min(settings.FOVAngle, 359.9999f);
  const Vector3 toPlayer = PlayerPosition() - settings.headPos->position();
  if (engine::Vec3::Magnitude(toPlayer) < 1e-5f) return true;
  const float facing = glm::dot(settings.headPos->forward(), engine::Vec3::Normalized(toPlayer));
  // Compares the cosine, not the angle, so the cone is wider than the setting suggests. At 90 the
  // left side is 45, which allows a cosine down to 0.5, or 60 degrees to either side.
  return fov * 0.5f >= (1.0f - facing) * 90.0f;
}

float YandereController::SightHalfAngle() const {
  const float fov = std::min(settings.FOVAngle, 359.9999f);
  // Solves the test in `isInNpcFOV` for the angle: 90 gives a cosine of 1 - 0.5 = 0.5 and so 60
  // degrees. Both must change together, including the cap. The clamp keeps `acos` within its
  // domain.
  return std::acos(std::clamp(1.0f - fov / 180.0f, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
}

bool YandereController::isInSeeDistance() const { return aI && aI->GetPlayerDistance() <= settings.seeDistance; }

bool YandereController::IsInViewRange() const {
  // The angle and distance tests come first, so `PlayerCanDetectAI` is asked only when both have
  // passed.
  return isInNpcFOV() && isInSeeDistance() && aI && aI->PlayerCanDetectAI();
}

// Returns no answer despite its name; it acts on one. Within 8 and detectable, she enters
// `FoundYou` and sets off after the player. Entering that state from her patrol also clears the
// patrol scratch.
void YandereController::CanSeePlayerInRange() {
  if (!aI || !aI->DistanceReachedPlayerAndAI(8.0f) || !aI->PlayerCanDetectAI()) return;
  SetState(AIState::FoundYou);
  if (facial && aI->playerLookingAt()) facial->FoundYou(false);
  ChaseThePlayer();
}

namespace {

bool HitsTag(const engine::RaycastHit& hit, const char* tag) {
  const engine::GameObject* object = hit.gameObject();
  return object && object->CompareTag(tag);
}

}  // namespace

bool YandereController::CheckObjectInPath() const {
  if (!settings.checkObjectsInPath) return false;
  engine::RaycastHit hit;
  // The ray reports one hit, which must be tagged as the player. Something else from `detectMask`
  // standing in front of them therefore makes the answer false. Triggers are ignored.
  return engine::Physics::Raycast(*engine(), settings.checkObjectsInPath->position(), transform()->forward(), hit, 1.2f,
                                  settings.detectMask, engine::QueryTriggerInteraction::Ignore) &&
         HitsTag(hit, kPlayerTag);
}

// The sense is the reverse of `CheckObjectInPath`: true means nothing from `backPathMask` lies
// within 2 behind her. A missing link answers false, so the way back then counts as not free.
bool YandereController::CheckBackInPath() const {
  if (!settings.checkObjectsInPath) return false;
  engine::RaycastHit hit;
  return !engine::Physics::Raycast(*engine(), settings.checkObjectsInPath->position(), -transform()->forward(), hit,
                                   2.0f, settings.backPathMask, engine::QueryTriggerInteraction::Ignore);
}

// The name passed in is ignored; only the player tag counts. The sphere is centred 1 above her
// position with radius 1.5, so it notices the player on any side and needs no clear line to them.
bool YandereController::CheckPlayerAroundCircle(const std::string&) const {
  const Vector3 centre = transform()->position() + engine::Vec3::up;
  for (engine::Collider* touched : engine::Physics::OverlapSphere(*engine(), centre, 1.5f, settings.detectMask))
    if (touched->gameObject()->CompareTag(kPlayerTag)) return true;
  return false;
}

// True means there is room to push. Without a tester the answer is false, so no push is allowed.
bool YandereController::CheckObjectInPathForPushTester() const {
  if (!settings.PushWallTester) return false;
  const auto touched = engine::Physics::OverlapSphere(*engine(), settings.PushWallTester->position(), 0.5f,
                                                      settings.pushTesterMask, engine::QueryTriggerInteraction::Ignore);
  // The tester looks for a wall to shove the player into. The player she
  // pushes stands an arm's length ahead of her, right in it, so the player's
  // own body is no wall: counted, it forbade every push.
  const engine::Transform* pushed = PlayerObject() ? PlayerObject()->transform()->root() : nullptr;
  for (const engine::Collider* collider : touched) {
    // Comparing roots skips every collider in the player's hierarchy, not just the main body. With
    // no player `pushed` is null and nothing is skipped. The first other collider touched decides
    // the answer.
    if (collider->transform()->root() == pushed) continue;
    engine::Log::Info(collider->gameObject()->name() + " detected by wall tester");
    return false;
  }
  return true;
}

bool YandereController::inAttackCollider() const {
  const engine::GameObject* target = PlayerObject();
  if (!target) return false;
  const auto* capsule = gameObject()->GetComponent<engine::CapsuleCollider>();
  // Half the capsule's height puts the cast at mid-body; without a capsule 0.9 is used, as for a
  // body 1.8 tall.
  const float halfHeight = capsule ? capsule->height * 0.5f : 0.9f;
  const Vector3 origin = transform()->position() + engine::Vec3::up * halfHeight - engine::Vec3::forward * 0.35f;
  engine::RaycastHit hit;
  // The cast has no range limit, so a true answer says the player is first in line ahead, not that
  // they are within reach.
  if (!engine::Physics::SphereCast(*engine(), origin, settings.attackColliderHeight, transform()->forward(), hit,
                                   engine::Physics::Infinity, engine::DefaultRaycastLayers,
                                   engine::QueryTriggerInteraction::Ignore))
    return false;
  // The object hit must be the player's own object. A wall or a door in between is hit first and
  // makes this false.
  return hit.gameObject() == target;
}

// Remembers the last floor tile she touched. Where no tagged floor is in reach, or it has no
// `CustomTag`, the earlier tile is kept, so `lastFloorTag` can name a place she has already left.
void YandereController::CheckFloorTile() {
  if (!settings.ground) return;
  for (engine::Collider* touched : engine::Physics::OverlapSphere(*engine(), settings.ground->position(), 0.2f)) {
    engine::GameObject* object = touched->gameObject();
    if (!object->CompareTag(kFloorTag)) continue;
    if (lastFloorTag && lastFloorTag->gameObject() == object) continue;
    if (CustomTag* tile = object->GetComponent<CustomTag>()) lastFloorTag = tile;
  }
}

// Has to be called once per physics step, since it adds the fixed step itself; at 0.02 s a verdict
// comes about every 250 calls. False in between means not judged yet, not that she is moving
// freely.
bool YandereController::CheckObstacleStuckTimer() {
  checkDistanceTimer += time().fixedDeltaTime();
  if (checkDistanceTimer < kStuckCheckPeriod) return false;
  checkDistanceTimer = 0.0f;
  const Vector3 now = transform()->position();
  // Straight distance between two samples, not the way walked. Going from x = 10 to x = 10.4 in
  // one period gives 0.4 and counts as stuck, and so does a round trip that ends where it began.
  const float moved = engine::Vec3::Distance(now, lastPosition);
  engine::Log::Info("stuck timer delay called " + std::to_string(moved));
  lastPosition = now;
  return moved < 1.0f;
}
