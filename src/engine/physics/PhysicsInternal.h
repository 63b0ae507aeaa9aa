#pragma once
// Bullet glue shared by the physics module's sources; never included by game code.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/core/Math.h"

namespace engine {

struct ColliderShape {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;  // kept alive for triangle-mesh shapes
};

inline btVector3 ToBullet(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBullet(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBullet(const btQuaternion& q) { return Quaternion{q.w(), q.x(), q.y(), q.z()}; }
inline btTransform ToBullet(const Vector3& position, const Quaternion& rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}

}  // namespace engine
