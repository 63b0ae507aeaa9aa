#pragma once
// The engine's physics module: owns the Bullet world, the 32 named layers and the
// collision matrix. Colliders, bodies, character controllers and joints register
// here while they are enabled. Each physics step it reads the poses of static and
// kinematic objects from the scene, steps the simulation with the engine's fixed
// step, writes dynamic bodies back to their transforms, then delivers trigger and
// collision callbacks to the components of both objects.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

namespace engine {

class Engine;
class Component;
class Collider;
class Rigidbody;
class HingeJoint;
class CharacterController;
struct PhysicsWorldImpl;

class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  /// Physics runs before the other modules in every phase.
  int order() const override { return -100; }
  void PhysicsStep(float fixedDeltaTime) override;
  void LayerChanged(GameObject& object) override;

  Engine& engine() const { return engine_; }

  /// Units/s²; (0, -9.81, 0) by default.
  Vector3 gravity() const;
  void setGravity(const Vector3& gravity);
  /// What QueryTriggerInteraction::UseGlobal means (true: triggers are hit).
  bool queriesHitTriggers = true;

  // Layers: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
  const std::string& LayerToName(int layer) const;
  /// -1 when no layer has that name.
  int NameToLayer(std::string_view name) const;
  void SetLayerName(int layer, std::string name);
  /// Layers named; unknown names are logged and left out.
  LayerMask GetMask(std::initializer_list<std::string_view> names) const;
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  void IgnoreCollision(const Collider& a, const Collider& b, bool ignore = true);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

  // Queries (see Physics.h for their rules).
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask, QueryTriggerInteraction triggers);
  bool RaycastReadOnly(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                       QueryTriggerInteraction triggers) const;
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, LayerMask mask,
                                     QueryTriggerInteraction triggers);
  bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, LayerMask mask,
                  QueryTriggerInteraction triggers);
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, LayerMask mask,
                                       QueryTriggerInteraction triggers);

  // Registration, called by the components themselves.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(HingeJoint& joint);
  void Remove(HingeJoint& joint);
  /// The object's colliders or body changed: rebuild them before the next step or query.
  void MarkChanged(const Component& component);

  PhysicsWorldImpl& impl() { return *impl_; }

 private:
  Engine& engine_;
  std::unique_ptr<PhysicsWorldImpl> impl_;
  std::array<std::string, 32> layerNames_;
  std::array<uint32_t, 32> collisionMatrix_;  // bit b of row a: layers a and b collide
};

}  // namespace engine
