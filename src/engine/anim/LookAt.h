#pragma once
// Turning a bone (a head) towards a point, shared by the animator's look-at and
// the look-at IK component.
#include "engine/core/Math.h"

namespace engine {

class Transform;

/// Sets `bone`'s local rotation to its rest pose turned towards `target` (world
/// point): by `weight` (0 rest .. 1 facing it) and never more than `maxDegrees`
/// away from the rest pose.
void AimBone(Transform& bone, const Quaternion& restLocal, const Vector3& target, float weight, float maxDegrees);

}  // namespace engine
