/*
 * Pushes a submerged, non-kinematic body upward and damps its velocity on every physics step.
 */
#include "kit/FloatingObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

namespace kit {

void FloatingObject::FixedUpdate() {
  auto* body = GetComponent<engine::Rigidbody>();
  if (!body || body->isKinematic()) return;
  const float below = waterLevel - transform()->position().y;
  if (below <= 0.0f) return;
  // With depth 0.3 and buoyancy 15, sitting 0.15 under gives 7.5. The 0.01 floor prevents division
  // by zero.
  const float lift = buoyancy * std::min(below / std::max(depth, 0.01f), 1.0f);
  body->AddForce(engine::Vec3::up * lift, engine::ForceMode::Acceleration);
  const float keep = std::max(0.0f, 1.0f - waterDrag * time().fixedDeltaTime());
  body->setVelocity(body->velocity() * keep);
}

}  // namespace kit
