#pragma once
// The world's one convention, as the game's data assumes it:
//   x right, y up, z forward (a left-handed frame), world units are metres,
//   angles are degrees, Euler angles apply Z first, then X, then Y
//   (rotation = Ry * Rx * Rz), so yaw is y, pitch is x, roll is z.
// Rotation matrices are the usual ones; only a renderer needs to flip z.
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

namespace Vec3 {
inline constexpr Vector3 zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 left{-1.0f, 0.0f, 0.0f};

float Distance(const Vector3& a, const Vector3& b);
float Magnitude(const Vector3& v);
/// Unit vector, or zero for a vector too short to have a direction.
Vector3 Normalized(const Vector3& v);
/// Unsigned angle between two directions, in degrees (0..180); 0 when either is zero.
float Angle(const Vector3& from, const Vector3& to);
/// Angle from `from` to `to` seen around `axis`, in degrees (-180..180).
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  // t clamped to 0..1
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
Vector3 ClampMagnitude(const Vector3& v, float maxLength);
}  // namespace Vec3

namespace Quat {
inline const Quaternion identity{1.0f, 0.0f, 0.0f, 0.0f};

/// Rotation from Euler angles in degrees (Z, then X, then Y).
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
/// Euler angles in degrees, each in 0..360, such that Euler(EulerAngles(q)) == q.
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Rotation whose forward is `forward` and whose up is as close to `up` as it can be;
/// identity for a zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);   // normalised, t clamped
/// Turns `from` towards `to` by at most `maxDegreesDelta`.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
/// Angle in degrees between two rotations (0..180).
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Inverse(const Quaternion& q);
}  // namespace Quat

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;
inline constexpr float Infinity = __builtin_inff();

float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
/// Wraps t into 0..length.
float Repeat(float t, float length);
float PingPong(float t, float length);
/// Shortest difference between two angles in degrees (-180..180].
float DeltaAngle(float current, float target);
float LerpAngle(float a, float b, float t);
float MoveTowardsAngle(float current, float target, float maxDelta);
/// Rounds to the nearest integer, halves to the even one (2.5 -> 2, 3.5 -> 4).
float Round(float value);
int RoundToInt(float value);
bool Approximately(float a, float b);
/// Brings an angle in degrees into -360..360, then clamps it into min..max.
float ClampAngle(float angle, float min, float max);
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
float Sign(float value);  // 1 for zero and positive values, -1 otherwise
}  // namespace Mathf

/// Colour with components in 0..1.
struct Color {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

  static Color Lerp(const Color& a, const Color& b, float t);  // t clamped
  bool operator==(const Color&) const = default;

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
};

}  // namespace engine
