// The world reads a collider's pose only when its transform changed, and a
// box's shape only when a field of it was set: a change anywhere above it in
// the hierarchy, or to its box, layer or trigger flag, must still reach Bullet
// by the next step.
#include <cmath>

#include "PhysicsFixture.h"

using namespace physicstest;

namespace {

/// root -> middle -> leaf, the leaf's unit box at world (0, 0, 5) on the ray's
/// path, and another object at (0, 0, 10) to move it under.
struct Chain {
  Engine engine;
  PhysicsWorld& physics = engine.System<PhysicsWorld>();
  Transform* root = engine.CreateGameObject("root")->transform();
  Transform* middle = engine.CreateGameObject("middle", root)->transform();
  Transform* leaf = engine.CreateGameObject("leaf", middle)->transform();
  Transform* elsewhere = engine.CreateGameObject("elsewhere")->transform();
  BoxCollider* box = leaf->gameObject()->AddComponent<BoxCollider>();

  explicit Chain(bool kinematic) {
    leaf->localPosition = {0, 0, 5};
    elsewhere->localPosition = {0, 0, 10};
    box->size = {1, 1, 1};
    if (kinematic) leaf->gameObject()->AddComponent<Rigidbody>()->setIsKinematic(true);
  }
  /// What a ray along +z from the origin, blind to triggers, meets after exactly
  /// one physics step (the distance in tenths).
  std::string SeenAfterOneStep() {
    engine.Frame(engine.time().fixedDeltaTime());
    RaycastHit hit;
    if (!Physics::Raycast(engine, Vec3::zero, Vec3::forward, hit, Physics::Infinity, DefaultRaycastLayers,
                          QueryTriggerInteraction::Ignore))
      return "nothing";
    return hit.collider->name() + " at " + std::to_string(std::lround(hit.distance * 10.0f));
  }
};

}  // namespace

TEST(PoseSync, AChangeHighInTheHierarchyOrToTheBoxReachesTheWorldByTheNextStep) {
  const struct {
    const char* what;
    void (*change)(Chain&);
    const char* seen;
  } cases[] = {
      {"the root moves", [](Chain& c) { c.root->localPosition = {0, 0, 2}; }, "leaf at 65"},
      {"the root moves by +=", [](Chain& c) { c.root->localPosition += Vector3(0, 0, -2); }, "leaf at 25"},
      {"the middle turns", [](Chain& c) { c.middle->localRotation = Quat::Euler(0, 90, 0); }, "nothing"},
      {"the middle grows", [](Chain& c) { c.middle->localScale = {1, 1, 2}; }, "leaf at 90"},
      {"the leaf changes parent", [](Chain& c) { c.leaf->SetParent(c.elsewhere, false); }, "leaf at 145"},
      {"the box grows", [](Chain& c) { c.box->size = {1, 1, 3}; }, "leaf at 35"},
      {"the box's centre moves", [](Chain& c) { c.box->center += Vector3(0, 0, 1); }, "leaf at 55"},
      {"the box becomes a trigger", [](Chain& c) { c.box->isTrigger = true; }, "nothing"},
      {"the leaf goes to a layer rays skip", [](Chain& c) { c.leaf->gameObject()->setLayer(Layers::IgnoreRaycast); },
       "nothing"},
  };
  for (bool kinematic : {false, true}) {
    for (const auto& c : cases) {
      Chain chain(kinematic);
      ASSERT_EQ(chain.SeenAfterOneStep(), "leaf at 45");
      ASSERT_EQ(chain.SeenAfterOneStep(), "leaf at 45");  // unchanged: nothing read, nothing lost
      c.change(chain);
      EXPECT_EQ(chain.SeenAfterOneStep(), c.seen) << c.what << (kinematic ? ", kinematic" : ", static");
    }
  }
}
