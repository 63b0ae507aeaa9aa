#pragma once
// A small world to test physics in: an engine, helpers that place boxes, and a
// component that records the callbacks its object receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace physicstest {

using namespace engine;

/// Counts what physics tells its object, by callback name.
class ContactRecorder : public Component {
 public:
  int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
  int collisionEnters = 0, collisionExits = 0;
  std::vector<std::string> others;  // names of the other side, one per enter
  std::vector<ControllerColliderHit> hits;
  Collision lastCollision;

  void OnTriggerEnter(Collider& other) override {
    ++triggerEnters;
    others.push_back(other.name());
  }
  void OnTriggerStay(Collider&) override { ++triggerStays; }
  void OnTriggerExit(Collider&) override { ++triggerExits; }
  void OnCollisionEnter(const Collision& collision) override {
    ++collisionEnters;
    lastCollision = collision;
    others.push_back(collision.collider ? collision.collider->name() : "?");
  }
  void OnCollisionExit(const Collision&) override { ++collisionExits; }
  void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  Engine engine;
  PhysicsWorld& physics = engine.System<PhysicsWorld>();

  /// A static box of `size` centred at `position`.
  BoxCollider* Box(const std::string& name, const Vector3& position, const Vector3& size,
                   const Vector3& eulerDegrees = Vec3::zero) {
    GameObject* go = engine.CreateGameObject(name);
    go->transform()->SetPositionAndRotation(position, Quat::Euler(eulerDegrees));
    auto* box = go->AddComponent<BoxCollider>();
    box->size = size;
    return box;
  }
  BoxCollider* Trigger(const std::string& name, const Vector3& position, const Vector3& size) {
    BoxCollider* box = Box(name, position, size);
    box->isTrigger = true;
    return box;
  }
  /// A level floor whose top is at y = 0.
  BoxCollider* Floor(float halfWidth = 20.0f) {
    return Box("floor", {0.0f, -0.5f, 0.0f}, {2 * halfWidth, 1.0f, 2 * halfWidth});
  }
  /// A dynamic box body.
  Rigidbody* Crate(const std::string& name, const Vector3& position, float size = 1.0f) {
    BoxCollider* box = Box(name, position, Vector3(size));
    return box->gameObject()->AddComponent<Rigidbody>();
  }
  /// A controller like the player's: 1.8 high, radius 0.3, feet at `feet`.
  CharacterController* Walker(const Vector3& feet) {
    GameObject* go = engine.CreateGameObject("walker");
    go->transform()->setPosition(feet + Vector3(0.0f, 0.9f, 0.0f));
    auto* cc = go->AddComponent<CharacterController>();
    cc->height = 1.8f;
    cc->radius = 0.3f;
    cc->stepOffset = 0.4f;
    cc->skinWidth = 0.02f;
    return cc;
  }
  /// Drives a controller for `seconds` at the frame step, as a player script would.
  void Walk(CharacterController& cc, const Vector3& velocity, float seconds) {
    float dt = engine.options().frameStep;
    int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) {
      cc.Move((velocity + Vector3(0.0f, -2.0f, 0.0f)) * dt);  // a steady push down, like gravity
      engine.Frame();
    }
  }
  float FeetY(const CharacterController& cc) const { return cc.transform()->position().y + cc.center.y - cc.height * 0.5f; }
};

}  // namespace physicstest
