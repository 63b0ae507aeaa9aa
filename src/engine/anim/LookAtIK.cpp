/*
 * Registers with the animation system on waking, and aims from the stored rest rotation on each
 * solve, so turns never build up from one solve to the next.
 */
#include "engine/anim/LookAtIK.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/LookAt.h"
#include "engine/core/Engine.h"

namespace engine {

void LookAtIK::Awake() { engine()->System<AnimationSystem>().Add(this); }

void LookAtIK::setHead(Transform* head) {
  head_ = head;
  if (head) rest_ = head->localRotation;
}

void LookAtIK::OnDisable() {
  if (Transform* head = head_.get()) head->localRotation = rest_;
}

void LookAtIK::Solve() {
  Transform* head = head_.get();
  if (!head) return;
  Transform* aim = target.get();
  if (!aim) {
    // Without this the head would keep its last aim once the target is gone.
    head->localRotation = rest_;
    return;
  }
  AimBone(*head, rest_, aim->position(), Mathf::Clamp01(weight), maxAngle);
}

}  // namespace engine
