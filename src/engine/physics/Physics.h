#pragma once
// Scene queries and the types they return. Every query takes a layer mask and a
// choice about trigger volumes; they see the world as of the last physics step,
// plus any collider added or changed since. Taking those changes in is work the
// next step would do, in another order, and Bullet's answers depend on the order
// its objects came in: an observer that must not change the game (a bot, a debug
// view) asks the read-only query instead.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Engine;
class Collider;
class Rigidbody;
class GameObject;
class Transform;

/// One bit per layer (0..31).
struct LayerMask {
  uint32_t value = ~0u;
  constexpr LayerMask() = default;
  constexpr LayerMask(uint32_t bits) : value(bits) {}
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
  static constexpr LayerMask Everything() { return {~0u}; }
  static constexpr LayerMask Nothing() { return {0u}; }
};

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Count = 32;
}  // namespace Layers

/// Every layer but "Ignore Raycast", as queries take by default.
inline constexpr LayerMask DefaultRaycastLayers{~(1u << Layers::IgnoreRaycast)};

enum class QueryTriggerInteraction {
  UseGlobal,  // PhysicsWorld::queriesHitTriggers decides
  Ignore,
  Collide
};

struct Ray {
  Vector3 origin = Vec3::zero;
  Vector3 direction = Vec3::forward;  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct RaycastHit {
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  Vector3 point = Vec3::zero;
  Vector3 normal = Vec3::zero;
  float distance = 0.0f;
  GameObject* gameObject() const;
  Transform* transform() const;
};

namespace Physics {

inline constexpr float Infinity = 1e30f;

/// The closest hit along the ray. A ray that starts inside a collider does not hit it.
bool Raycast(Engine& engine, const Vector3& origin, const Vector3& direction, RaycastHit& hit,
             float maxDistance = Infinity, LayerMask mask = DefaultRaycastLayers,
             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
bool Raycast(Engine& engine, const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
             LayerMask mask = DefaultRaycastLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// As Raycast, but it changes nothing in the world: colliders added or changed since
/// the last step or query are seen as they were (an added one not at all) until the
/// next step or query takes them in. Positions are those of the last step, as for Raycast.
bool RaycastReadOnly(Engine& engine, const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                     LayerMask mask = DefaultRaycastLayers,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// Every collider along the ray, nearest first; unlike Raycast it
/// lets the caller pass over what it must not stop at, such as the caster's own body.
std::vector<RaycastHit> RaycastAll(Engine& engine, const Ray& ray, float maxDistance = Infinity,
                                   LayerMask mask = DefaultRaycastLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// The closest collider a swept sphere meets; colliders the sphere already overlaps
/// where it starts are not reported.
bool SphereCast(Engine& engine, const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                float maxDistance = Infinity, LayerMask mask = DefaultRaycastLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// Every collider touching or inside the sphere.
std::vector<Collider*> OverlapSphere(Engine& engine, const Vector3& center, float radius,
                                     LayerMask mask = LayerMask::Everything(),
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
/// Stops (or restores) contacts between two colliders; queries are not affected.
void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
void IgnoreLayerCollision(Engine& engine, int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(Engine& engine, int layerA, int layerB);

/// The ray from a perspective eye through a viewport point ((0,0) bottom left,
/// (1,1) top right); `verticalFov` in degrees, `aspect` width over height.
Ray ViewportPointToRay(const Transform& eye, float verticalFov, float aspect, const Vector2& viewportPoint);

}  // namespace Physics
}  // namespace engine
