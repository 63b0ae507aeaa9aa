/*
 * Turns the animator's gaze towards a target point a little each IK pass. Start places both look
 * points one step ahead of the head, so the first pass already has a direction to turn from.
 * OnAnimatorIK then swings the current look point towards the wanted one, eases the weight up or
 * down, and hands both to the animator.
 */
#include "yandere/ai/NPCLookAt.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace {

/// `current` turned towards `target` by at most `maxDegrees`, keeping its length.
engine::Vector3 TurnTowards(const engine::Vector3& current, const engine::Vector3& target, float maxDegrees) {
  // A look point on the head itself has no direction to turn from.
  if (engine::Vec3::Magnitude(current) < 1e-5f) return target;
  // A wanted direction within this step's reach is taken at once. This also keeps the division
  // below away from a zero angle: with 90 degrees to go and 9 allowed, the slerp takes 0.1 of the
  // full rotation.
  const float angle = engine::Vec3::Angle(current, target);
  if (angle <= maxDegrees) return engine::Vec3::Normalized(target) * engine::Vec3::Magnitude(current);
  const engine::Quaternion full = engine::Quat::FromToRotation(current, target);
  return engine::Quat::Slerp(engine::Quat::identity, full, maxDegrees / angle) * current;
}

}  // namespace

void NPCLookAt::Start() {
  if (!head) {
    engine::Log::Error(name() + ": NPCLookAt has no head; the look-at is switched off");
    setEnabled(false);
    return;
  }
  if (!animator) animator = GetComponent<engine::Animator>();
  lookAtTargetPosition = head->position() + transform()->forward();
  lookAtPosition = lookAtTargetPosition;
}

void NPCLookAt::OnAnimatorIK(int) {
  if (!head || !animator) return;
  const float dt = time().deltaTime();
  const engine::Vector3 headPosition = head->position();
  // The target is flattened to head height and written back, so she looks level and a height set
  // from outside does not last past this pass.
  lookAtTargetPosition.y = headPosition.y;
  const engine::Vector3 current = lookAtPosition - headPosition;
  const engine::Vector3 wanted = lookAtTargetPosition - headPosition;
  lookAtPosition = headPosition + TurnTowards(current, wanted, engine::Mathf::Rad2Deg * kTurnRate * dt);
  const float goal = looking ? 1.0f : 0.0f;
  const float easeTime = goal > lookAtWeight ? lookAtHeatTime : lookAtCoolTime;
  // With 0.2 s of easing and a 0.02 s frame the weight moves 0.1, a full change in ten frames. An
  // ease time of zero or less jumps straight to the goal.
  lookAtWeight = engine::Mathf::MoveTowards(lookAtWeight, goal, easeTime > 0.0f ? dt / easeTime : 1.0f);
  animator->SetLookAtWeight(lookAtWeight, kBodyWeight, kHeadWeight, kEyesWeight, kClampWeight);
  animator->SetLookAtPosition(lookAtPosition);
}
