/*
 * Holds a board in place until its UseObject message arrives, then hands it to physics and removes
 * this component. Awake must have found a rigid body, or the message does nothing.
 */
#include "interaction/DynamicObjectPlank.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

void DynamicObjectPlank::Awake() {
  if (!plankRB) plankRB = GetComponent<engine::Rigidbody>();
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
  if (!plankRB) {
    engine::Log::Error(name() + ": DynamicObjectPlank has no rigid body (plankRB); it cannot be knocked off");
    return;
  }
  // Kinematic also means still nailed on: DynamicObject::UpdatePlanks drops planks whose body is
  // not.
  plankRB->setIsKinematic(true);
  plankRB->setUseGravity(false);
}

void DynamicObjectPlank::Start() {
  if (engine::Camera* camera = engine::Camera::main(*engine())) player = camera->transform()->root()->gameObject();
}

void DynamicObjectPlank::UseObject() {
  if (!plankRB) return;
  plankRB->setIsKinematic(false);
  plankRB->setUseGravity(true);
  if (audioSource && woodCrack) audioSource->PlayOneShot(woodCrack);
  auto* collider = GetComponent<engine::Collider>();
  auto* playerCollider = player ? player->GetComponent<engine::Collider>() : nullptr;
  // Keeps the loosened board from bumping into the player as it falls.
  if (collider && playerCollider) engine::Physics::IgnoreCollision(*collider, *playerCollider);
  if (engine::Camera* camera = engine::Camera::main(*engine())) {
    // Pushes against the view direction, so the board comes towards the player.
    plankRB->AddForce(-camera->transform()->forward() * strenght * 10.0f, engine::ForceMode::Force);
  }
  gameObject()->setTag("Untagged");
  gameObject()->setLayer(0);
  // Removes the component alone; the board stays in the scene, and the message cannot knock it off
  // twice.
  engine()->Destroy(this);
}

engine::MessageTable DynamicObjectPlank::Messages() const {
  static const engine::MessageEntry table[] = {engine::Message<&DynamicObjectPlank::UseObject>("UseObject")};
  return table;
}
