// The body's operations that other code calls, and what volumes and bumps do
// to it: ladders, hard landings, the view tilt, headroom, water foam, the
// cornered test.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "kit/ItemSwitcher.h"
#include "player/body/HealthManager.h"
#include "player/body/PlayerController.h"

using namespace engine;

namespace {
constexpr float kHeadroomProbe = 10.0f;
// Above kStandHeadroom (1.6), so a probe that hits nothing lets the player stand up.
constexpr float kNothingAbove = 3.0f;
constexpr float kPushShare = 0.1f;
constexpr float kQuickMoveBackSeconds = 0.45f;
// Negative local z is backwards: 10 units per second for 0.45 s covers about 4.5 units if nothing
// blocks the way.
constexpr float kQuickMoveBackSpeed = -10.0f;
}  // namespace

void PlayerController::ToggleCharacterMotion(bool motion) {
  controllable = motion;
  if (controller) controller->setEnabled(motion);
}

// Leaves controllable as it is, unlike ToggleCharacterMotion.
void PlayerController::SetBodyColliderEnabled(bool enabled) {
  if (controller) controller->setEnabled(enabled);
}

void PlayerController::Resist() {
  if (playerAnimModel) playerAnimModel->SetTrigger("Resist");
}

void PlayerController::QuickMoveBack() { StartCoroutine("moveBackQuickly", moveBackQuickly()); }

Routine PlayerController::moveBackQuickly() {
  for (float lerp = kQuickMoveBackSeconds; lerp > 0.0f; lerp -= FrameTime()) {
    // x and z are set again in each step because TransformDirection leaves the vector in world
    // space. y is kept, and this move comes on top of the one Update makes.
    moveDirection.x = 0.0f;
    moveDirection.z = kQuickMoveBackSpeed;
    moveDirection = transform()->TransformDirection(moveDirection);
    if (controller) controller->Move(moveDirection * FrameTime());
    co_await NextFrame{};
  }
  moveDirection.z = 0.0f;
}

float PlayerController::CheckDistance() {
  if (!controller) return kNothingAbove;
  // The probe starts at the feet, 1 below the body's position in each posture shape, so crouching
  // and crawling measure alike. Without a controller the answer is the same as for open space.
  const Vector3 bottom = transform()->position() + controller->center - Vector3(0.0f, controller->height * 0.5f, 0.0f);
  RaycastHit hit;
  if (Physics::SphereCast(*engine(), bottom, controller->radius, transform()->up(), hit, kHeadroomProbe,
                          checkDistanceMask, QueryTriggerInteraction::Ignore)) {
    return hit.distance;
  }
  return kNothingAbove;
}

void PlayerController::PlayerInWater(float top) {
  const Vector3 at(transform()->position().x, top, transform()->position().z);
  // The foam is made once and then only moved, so it keeps the rotation the player had at the
  // first contact.
  if (!emiter) {
    if (!waterFoam.valid()) {
      WarnOnce("PlayerController has no waterFoam to show in the water");
      return;
    }
    emiter = engine()->Instantiate(waterFoam, at, transform()->rotation());
    return;
  }
  emiter->transform()->setPosition(at);
}

void PlayerController::ApplyFallingDamage(float height) {
  // There is no upper limit here: a fall of 9 units asks for 9 * 5 = 45 damage.
  if (hm) hm->ApplyDamage(fallDamageMultiplier * height);
  if (state < Posture::Crawling && footsteps_) footsteps_->JumpLand();
  StartCoroutine("FallCamera", FallCamera({12.0f, Random::Range(-2.0f, 2.0f), 0.0f}, 0.1f));
}

Routine PlayerController::FallCamera(Vector3 d, float ta) {
  if (!fallEffect || !fallEffectWeap) co_return;
  const Quaternion s = fallEffect->localRotation;
  const Quaternion sw = fallEffectWeap->localRotation;
  // Both holders turn to this one target, worked out from the camera holder's rotation at the
  // start, so the weapon ends in line with the camera.
  const Quaternion e = s * Quat::Euler(d);
  // The holders come back to rest through the lean's kickback stabiliser, not here.
  for (float t = 0.0f; t < 1.0f; co_await NextFrame{}) {
    t += FrameTime() / ta;
    // Tested again in each step, since a holder can vanish while the routine waits for the next
    // frame.
    if (!fallEffect || !fallEffectWeap) co_return;
    fallEffect->localRotation = Quat::Slerp(s, e, t);
    fallEffectWeap->localRotation = Quat::Slerp(sw, e, t);
  }
}

void PlayerController::LadderUpdate() {
  // Looking down past -0.4, roughly 24 degrees below level, turns forward input into climbing
  // down. Without a camera, forward climbs up.
  const float sign = !mainCamera_ || mainCamera_->forward().y > climbDownThreshold ? 1.0f : -1.0f;
  const Vector3 vertical = Vec3::Normalized(climbDirection) * inputY * sign;
  // Forward input also moves the body ahead, so it can step off at the top.
  const Vector3 lateral = transform()->TransformDirection({inputX, 0.0f, inputY});
  if (controller) controller->Move((vertical + lateral) * climbSpeed * FrameTime());
  const bool sourceBusy = aSource && aSource->isPlaying();
  // Only full forward input sounds, whether climbing up or down, and a sound must wait for both
  // climbRate and the source.
  if (inputY == 1.0f && !sourceBusy && time().time() >= playTime) PlayLadderSound();
}

void PlayerController::PlayLadderSound() {
  if (footsteps_) footsteps_->PlayLadderSound();
  playTime = time().time() + climbRate;
}

void PlayerController::CheckCornered() {
  numOfTriggerCorners = 0;
  for (const Ref<CollideTrigger>& volume : triggers) {
    if (volume && volume->isTriggered) ++numOfTriggerCorners;
  }
}

bool PlayerController::IsCornered() const { return timeFoundCornered >= 2.0f; }

bool PlayerController::IsKuruneInPushStairRange() const {
  const StairTrapRole* trap = currentStairTrap.get();
  const YandereBodyRole* her = yandere_.get();
  if (!trap || !her) return false;
  for (const Ref<Transform>& point : trap->pointsForKuruneToBe) {
    if (point && Vec3::Distance(point->position(), her->transform()->position()) < kPushStairRange) return true;
  }
  return false;
}

// Needs at least four volumes touching now, while IsCornered asks only for the time, which three
// can fill and which outlasts the contact.
bool PlayerController::IsFullyCornered() const { return timeFoundCornered >= 2.0f && numOfTriggerCorners > 3; }

bool PlayerController::hasBackCollided() const {
  // The size is tested first, so a body with fewer than three volumes just reports no contact
  // behind.
  return triggers.size() > 2 && triggers[2] && triggers[2]->isTriggered;
}

void PlayerController::OnTriggerEnter(Collider& other) {
  // isCrawling keeps this to once per visit: a player who stands up inside is not forced down
  // again before leaving and coming back.
  if (other.CompareTag(kCrawlTag) && !isCrawling) {
    state = Posture::Crawling;
    isCrawling = true;
  }
}

void PlayerController::OnTriggerStay(Collider& other) {
  // Repeats while the player stays inside, so turning useLadder on takes effect without a new
  // entry. Turning it off does not clear onLadder here; leaving the volume does.
  if (!other.CompareTag(kLadderTag) || !useLadder) return;
  if (itemSwitcher_) itemSwitcher_->Ladder(true);
  onLadder = true;
}

void PlayerController::OnTriggerExit(Collider& other) {
  if (other.CompareTag(kLadderTag)) {
    if (itemSwitcher_) itemSwitcher_->Ladder(false);
    onLadder = false;
    useLadder = true;
  }
  // The posture stays crawling; the player gets up with the posture button once there is headroom.
  if (other.CompareTag(kCrawlTag)) isCrawling = false;
}

void PlayerController::OnControllerColliderHit(const ControllerColliderHit& hit) {
  Rigidbody* body = hit.rigidbody();
  if (!body || body->isKinematic() || !controller) return;
  // An equality, not a flag test: contact from below alone pushes nothing, but a side contact
  // while standing still does.
  if (controller->collisionFlags() == CollisionFlags::Below) return;
  // At 7 units per second the impulse is 0.7. It acts at the contact point, so an off-centre bump
  // also turns the body.
  body->AddForceAtPosition(controller->velocity() * kPushShare, hit.point, ForceMode::Impulse);
}

MessageTable PlayerController::Messages() const {
  // Static, so the entries are built once and outlive the call. HoldKey needs two values and so
  // goes through HoldKeyMessage, which takes them as a pair.
  static const MessageEntry table[] = {
      Message<&PlayerController::ToggleCharacterMotion>("ToggleCharacterMotion"),
      Message<&PlayerController::QuickMoveBack>("QuickMoveBack"),
      Message<&PlayerController::PlayerInWater>("PlayerInWater"),
      Message<&PlayerController::ApplyDamage>("ApplyDamage"),
      Message<&PlayerController::SetDead>("SetDead"),
      Message<&PlayerController::RestoreHealth>("RestoreHealth"),
      Message<&PlayerController::PutShoesOn>("PutShoesOn"),
      Message<&PlayerController::GetsDrugged>("GetsDrugged"),
      Message<&PlayerController::GetsPoisoned>("GetsPoisoned"),
      Message<&PlayerController::GetsCured>("GetsCured"),
      Message<&PlayerController::HoldKeyMessage>("HoldKey"),
      Message<&PlayerController::RemoveKeyFromHand>("RemoveKeyFromHand"),
      Message<&PlayerController::DropKey>("DropKey"),
      Message<&PlayerController::StartBleeding>("StartBleeding"),
      Message<&PlayerController::FeetShardsToggle>("FeetShardsToggle"),
      Message<&PlayerController::DropKeyAndGoToSleep>("DropKeyAndGoToSleep"),
      Message<&PlayerController::DropKeyAndGetKidnapped>("DropKeyAndGetKidnapped"),
      Message<&PlayerController::ToggleLowVision>("ToggleLowVision"),
      Message<&PlayerController::StartLowVisionChange>("StartLowVisionChange"),
      Message<&PlayerController::StartFallDown>("StartFallDown"),
      Message<&PlayerController::GetsNeckBroken>("GetsNeckBroken"),
      Message<&PlayerController::SpawnBlood>("SpawnBlood"),
      Message<&PlayerController::SpawnBigBlood>("SpawnBigBlood"),
      Message<&PlayerController::SpawnBloodPool>("SpawnBloodPool"),
      Message<&PlayerController::MoveBloodPoolToCenter>("MoveBloodPoolToCenter"),
      Message<&PlayerController::PlayBloodSpray>("PlayBloodSpray"),
      Message<&PlayerController::PlayRandomScream>("PlayRandomScream"),
  };
  return table;
}
