/*
 * Switches off collisions between the lever and its listed neighbours once at the start, then
 * makes the rigidbody's kinematic state follow hold each frame.
 */
#include "level/LeverAngle.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

void LeverAngle::Start() {
  auto* own = GetComponent<engine::Collider>();
  if (!own) {
    engine::Log::Warning(name() + ": lever has no collider; nothing to keep apart");
    return;
  }
  for (const auto& object : IgnoreColliders) {
    // Empty entries and objects without a collider are skipped.
    if (auto* other = object ? object->GetComponent<engine::Collider>() : nullptr) engine::Physics::IgnoreCollision(*own, *other);
  }
}

void LeverAngle::Update() {
  // Written only on a difference, so an unchanged hold does not set the body again every frame.
  if (auto* body = GetComponent<engine::Rigidbody>(); body && body->isKinematic() != hold) body->setIsKinematic(hold);
  if (DebugEulerAngle) engine::Log::Info(name() + " angle x: " + std::to_string(transform()->localEulerAngles().x));
}
