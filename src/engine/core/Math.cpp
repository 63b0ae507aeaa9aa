/*
 * Vector, rotation, scalar and colour helpers on top of glm, taking and returning angles in
 * degrees and using radians only inside. Input without a usable direction gives a neutral result,
 * such as the zero vector or the identity rotation, instead of a division by zero. Many functions
 * rest on a few shared ones, Normalized, Clamp01, Repeat and the two Angle functions, so a changed
 * threshold there spreads widely. Nothing is kept between calls; SmoothDamp's velocity is held by
 * the caller.
 */
#include "engine/core/Math.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace Vec3 {
float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
float Magnitude(const Vector3& v) { return glm::length(v); }

Vector3 Normalized(const Vector3& v) {
  float len = glm::length(v);
  // Anything this short counts as having no direction. AngleAxis, LookRotation and FromToRotation
  // compare the result with exact zero to return identity.
  return len > 1e-5f ? v / len : zero;
}

float Angle(const Vector3& from, const Vector3& to) {
  float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the cosine just past 1 or -1, where acos would return NaN.
  float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * Mathf::Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
  float angle = Angle(from, to);
  // From (1,0,0) to (0,1,0) the cross product is (0,0,1), so axis (0,0,1) gives +90 and (0,0,-1)
  // gives -90. A dot product of zero counts as positive, so opposite vectors give +180.
  float sign = glm::dot(axis, glm::cross(from, to)) < 0.0f ? -1.0f : 1.0f;
  return angle * sign;
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  Vector3 toTarget = target - current;
  float distance = glm::length(toTarget);
  // A negative step moves away from the target. The test for zero distance is for that case: 0 <=
  // -1 is false, and the division below would be by zero.
  if (distance <= maxDistanceDelta || distance == 0.0f) return target;
  return current + toTarget / distance * maxDistanceDelta;
}

Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Mathf::Clamp01(t); }

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  float sqrLength = glm::dot(planeNormal, planeNormal);
  if (sqrLength < Mathf::Epsilon) return v;
  // Dividing by the squared length means the normal need not be a unit vector: for v = (3,4,0) and
  // normal (0,2,0) the factor is 8/4 = 2, which leaves (3,0,0).
  return v - planeNormal * (glm::dot(v, planeNormal) / sqrLength);
}

Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
  float len = glm::length(v);
  return len > maxLength ? v / len * maxLength : v;
}
}  // namespace Vec3

namespace Quat {
Quaternion AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = Vec3::Normalized(axis);
  if (n == Vec3::zero) return identity;
  return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quaternion Euler(const Vector3& d) {
  // The product applies right to left: z first, then x, then y. EulerAngles takes apart this same
  // order, so the two must change together.
  return AngleAxis(d.y, Vec3::up) * AngleAxis(d.x, Vec3::right) * AngleAxis(d.z, Vec3::forward);
}

namespace {
float Wrap360(float degrees) {
  // fmod keeps the sign, so -450 becomes -90 and then 270. The last step snaps values just under
  // 360 to 0, so a rounding error of -0.00001 does not read as a full turn.
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  if (wrapped >= 360.0f - 1e-4f) wrapped = 0.0f;
  return wrapped;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& q) {
  // Read the angles back off the matrix R = Ry * Rx * Rz.
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column-major: m[col][row].
  float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  // Holds up to a pitch of about 89 degrees. Beyond that cos x is nearly zero, both atan2 calls
  // would work on noise, and y and z turn about the same line, so they cannot be told apart.
  if (std::abs(sinX) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: put the whole turn into y.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  // asin yields -90 to 90, so a pitch of -30 comes back as 330.
  return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Vec3::Normalized(forward);
  if (f == Vec3::zero) return identity;
  Vector3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) {
    // Up and forward are parallel: any right-angle axis will do.
    r = glm::cross(std::abs(f.y) < 0.9f ? Vec3::up : Vec3::forward, f);
  }
  r = glm::normalize(r);
  // f and r are perpendicular unit vectors, so u already has length 1. It is the given up tilted
  // until it is square to forward.
  Vector3 u = glm::cross(f, r);
  glm::mat3 basis(r, u, f);
  return glm::normalize(glm::quat_cast(basis));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return glm::normalize(glm::slerp(a, b, Mathf::Clamp01(t)));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
  t = Mathf::Clamp01(t);
  // q and -q are the same rotation. With a negative dot product, blending towards b would take the
  // long way round, so its negation is used instead.
  Quaternion target = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(a * (1.0f - t) + target * t);
}

float Angle(const Quaternion& a, const Quaternion& b) {
  float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  // Rotations less than about 0.16 degrees apart count as equal, because acos is imprecise this
  // close to 1. RotateTowards depends on the exact 0 to avoid dividing by it.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // With 90 degrees to go and a limit of 30, t is 1/3; the min stops the turn at the target.
  return Slerp(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  Vector3 a = Vec3::Normalized(from);
  Vector3 b = Vec3::Normalized(to);
  if (a == Vec3::zero || b == Vec3::zero) return identity;
  return glm::normalize(glm::rotation(a, b));
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }
}  // namespace Quat

namespace Mathf {
float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float InverseLerp(float a, float b, float value) {
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + Sign(target - current) * maxDelta;
}

// floor makes negative values wrap upwards: Repeat(-30, 360) is -30 + 360 = 330. The clamp catches
// results that rounding pushes out of range.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  // With length 3, t = 4 stays 4 within the period of 6 and gives 3 - 1 = 2, on the way back down.
  return length - std::abs(t - length);
}

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // The result is the shorter way round, above -180 and up to 180: from 350 to 10 gives 20, from
  // 10 to 350 gives 340 - 360 = -20.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // Aims at the turn of the target nearest to current, and does not wrap the result: from 350 to
  // 10 the goal is 370, so a step of 5 gives 355.
  return MoveTowards(current, current + delta, maxDelta);
}

float Round(float value) { return std::nearbyint(value); }  // default rounding mode: half to even
// Because halves go to the even neighbour, 2.5 gives 2 and 3.5 gives 4.
int RoundToInt(float value) { return static_cast<int>(Round(value)); }

bool Approximately(float a, float b) {
  // The tolerance grows with the values, one part in a million, and has a fixed floor for values
  // near zero, where a relative one would shrink to nothing.
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), Epsilon * 8.0f);
}

float ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return Clamp(angle, min, max);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  // Critically damped spring, as game cameras usually use it.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // A cheap approximation of e^-x: x = 1 gives 1 / 2.715, about 0.368. It keeps falling towards 0
  // as x grows, so a long frame does not make the spring blow up.
  float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  // Limits speed by limiting the distance the spring sees: maxSpeed 10 and smoothTime 0.5 allow 5
  // units. The target is then moved to that distance, and the real one is kept for the overshoot
  // test.
  change = Clamp(change, -maxChange, maxChange);
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * exp;
  float output = target + (change + temp) * exp;
  // True when the step has passed the real target: going from 0 to 10, an output of 10.2 makes
  // both sides true, and the value is set to 10 exactly.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = (output - originalTarget) / deltaTime;
  }
  return output;
}

// Zero counts as positive, so the result is never 0.
float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
}  // namespace Mathf

Color Color::Lerp(const Color& a, const Color& b, float t) {
  // Clamped once for all four channels; alpha is blended like the colours.
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace engine
