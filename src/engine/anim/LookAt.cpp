/*
 * Works out the turn in world space, where the target is given, and converts it back to the
 * parent's space at the end.
 */
#include "engine/anim/LookAt.h"

#include "engine/core/Transform.h"

namespace engine {

void AimBone(Transform& bone, const Quaternion& restLocal, const Vector3& target, float weight, float maxDegrees) {
  Quaternion parent = bone.parent() ? bone.parent()->rotation() : Quat::identity;
  Quaternion rest = parent * restLocal;
  Vector3 direction = target - bone.position();
  // A target practically on the bone gives no direction to turn to.
  if (weight <= 0.0f || Vec3::Magnitude(direction) < 1e-5f) {
    bone.localRotation = restLocal;
    return;
  }
  Quaternion facing = Quat::FromToRotation(rest * Vec3::forward, direction) * rest;
  // The limit comes before the weight: a target 120 degrees off with a limit of 80 and weight 0.5
  // turns the bone 40 degrees.
  Quaternion limited = Quat::RotateTowards(rest, facing, maxDegrees);
  bone.localRotation = Quat::Inverse(parent) * Quat::Slerp(rest, limited, weight);
}

}  // namespace engine
