/*
 * Checks ray casts, sphere casts, sphere overlaps and layer masks, and when a change to a collider
 * becomes visible to them. Scenes are mostly boxes along +z from the origin, so an expected
 * distance is a box's centre less half its depth. The tests look for a moved collider after
 * running frames, but for an added or enabled one at once, since an ordinary query takes it in.
 * Read-only rays leave such a change waiting, and the last test compares whole runs to show that
 * they do not disturb later answers.
 */
#include "PhysicsFixture.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/SphereCollider.h"

using namespace physicstest;

TEST_F(PhysicsTest, ARayReportsTheFirstColliderWithPointNormalAndDistance) {
  Box("near", {0, 0, 5}, {2, 2, 1});
  Box("far", {0, 0, 10}, {2, 2, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(engine, Vec3::zero, Vec3::forward, hit));
  EXPECT_EQ(hit.gameObject()->name(), "near");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(hit.rigidbody, nullptr);
  // The near face is at 4.5, so a ray of length 4 ends short of it.
  EXPECT_FALSE(Physics::Raycast(engine, Vec3::zero, Vec3::forward, hit, 4.0f));
  EXPECT_FALSE(Physics::Raycast(engine, Vec3::zero, Vec3::back, hit));
}

TEST_F(PhysicsTest, ARayThroughATriggerHitsTheWallBehindWhenTriggersAreExcluded) {
  Trigger("volume", {0, 0, 3}, {4, 4, 1});
  Box("wall", {0, 0, 6}, {4, 4, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(engine, Vec3::zero, Vec3::forward, hit, 100.0f, DefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject()->name(), "wall");
  ASSERT_TRUE(Physics::Raycast(engine, Vec3::zero, Vec3::forward, hit, 100.0f, DefaultRaycastLayers,
                               QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.gameObject()->name(), "volume");
  // Queries that do not state a trigger choice follow this setting, so the plain call below now
  // passes through the volume.
  physics.queriesHitTriggers = false;
  ASSERT_TRUE(Physics::Raycast(engine, Vec3::zero, Vec3::forward, hit));
  EXPECT_EQ(hit.gameObject()->name(), "wall");
}

TEST_F(PhysicsTest, ARayForAllHitsReportsEveryColliderNearestFirstWithinItsLengthMaskAndTriggerChoice) {
  // The far box is created before the near one, so an answer in order of creation would not pass
  // as nearest first.
  Box("far", {0, 0, 10}, {2, 2, 1});
  Box("near", {0, 0, 5}, {2, 2, 1});
  Trigger("volume", {0, 0, 3}, {4, 4, 1});
  Box("aside", {5, 0, 5}, {1, 1, 1});
  auto names = [](const std::vector<RaycastHit>& hits) {
    std::vector<std::string> found;
    for (const RaycastHit& hit : hits) found.push_back(hit.gameObject()->name());
    return found;
  };
  const Ray ray{Vec3::zero, Vec3::forward};
  const auto all = Physics::RaycastAll(engine, ray, 100.0f, DefaultRaycastLayers, QueryTriggerInteraction::Collide);
  EXPECT_EQ(names(all), (std::vector<std::string>{"volume", "near", "far"}));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_NEAR(all[1].distance, 4.5f, 0.05f);
  EXPECT_NEAR(all[1].normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(names(Physics::RaycastAll(engine, ray, 100.0f, DefaultRaycastLayers, QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"near", "far"}));
  // The faces lie at 4.5 and 9.5, so a length of 7 keeps the first and drops the second.
  EXPECT_EQ(names(Physics::RaycastAll(engine, ray, 7.0f, DefaultRaycastLayers, QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"near"}));
  // Nothing here is on the UI layer. An empty list is the answer, not a failure.
  EXPECT_TRUE(Physics::RaycastAll(engine, ray, 100.0f, physics.GetMask({"UI"})).empty());
}

TEST_F(PhysicsTest, LayerMasksChooseWhatARaySees) {
  physics.SetLayerName(8, "Interact");
  // Pane, door and wall stand one behind another, each on a different layer. The name that comes
  // back tells which layers the ray passed through.
  BoxCollider* pane = Box("pane", {0, 0, 3}, {4, 4, 0.2f});
  pane->gameObject()->setLayer(Layers::IgnoreRaycast);
  BoxCollider* door = Box("door", {0, 0, 5}, {4, 4, 0.2f});
  door->gameObject()->setLayer(physics.NameToLayer("Interact"));
  Box("wall", {0, 0, 8}, {4, 4, 0.2f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(engine, Vec3::zero, Vec3::forward, hit));
  EXPECT_EQ(hit.gameObject()->name(), "door") << "Ignore Raycast is left out by default";
  // The mask holds one layer, so both the pane and the door on layer 8 are passed over.
  ASSERT_TRUE(Physics::Raycast(engine, Vec3::zero, Vec3::forward, hit, 100.0f, physics.GetMask({"Default"})));
  EXPECT_EQ(hit.gameObject()->name(), "wall");
  ASSERT_TRUE(Physics::Raycast(engine, Vec3::zero, Vec3::forward, hit, 100.0f, LayerMask::Everything()));
  EXPECT_EQ(hit.gameObject()->name(), "pane");
  EXPECT_FALSE(Physics::Raycast(engine, Vec3::zero, Vec3::forward, hit, 100.0f, LayerMask::Nothing()));
}

TEST_F(PhysicsTest, LayerNamesAndMasksRefuseWhatDoesNotExist) {
  LogCapture log;
  EXPECT_EQ(physics.NameToLayer("Default"), 0);
  EXPECT_EQ(physics.NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(physics.NameToLayer("Nowhere"), -1);
  // The unknown name adds no bit, and the known ones still count: 1 + 32 = 33.
  EXPECT_EQ(physics.GetMask({"Default", "Nowhere", "UI"}).value, (1u << 0) | (1u << 5));
  // A layer is one bit of the mask, and 40 is beyond what it holds. The name is not stored, so
  // both lookups below come back without a result.
  physics.SetLayerName(40, "Beyond");
  EXPECT_EQ(physics.NameToLayer("Beyond"), -1);
  EXPECT_EQ(physics.LayerToName(40), "");
  // More than two calls above ask for something that does not exist, so not all of them may log. A
  // new message in a lookup would change this count.
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(PhysicsTest, ARayStartingInsideABoxDoesNotHitThatBox) {
  Box("room", {0, 0, 0}, {4, 4, 4});
  Box("beyond", {0, 0, 6}, {4, 4, 1});
  RaycastHit hit;
  // The ray starts at the centre of the room and leaves through its wall at z = 2. That exit is
  // not a hit, so the answer is the box whose face is at 5.5.
  ASSERT_TRUE(Physics::Raycast(engine, Vec3::zero, Vec3::forward, hit));
  EXPECT_EQ(hit.gameObject()->name(), "beyond");
}

TEST_F(PhysicsTest, ACollidersMoveBySciptIsSeenFromTheNextStep) {
  BoxCollider* box = Box("box", {0, 0, 5}, {1, 1, 1});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(engine, Vec3::zero, Vec3::forward, hit));
  box->transform()->setPosition({10, 0, 5});
  engine.RunFrames(2);
  EXPECT_FALSE(Physics::Raycast(engine, Vec3::zero, Vec3::forward, hit));
  box->setEnabled(false);
  // Moved back onto the ray while disabled. The pose set in that time must count once the collider
  // is enabled again.
  box->transform()->setPosition({0, 0, 5});
  engine.RunFrames(2);
  EXPECT_FALSE(Physics::Raycast(engine, Vec3::zero, Vec3::forward, hit)) << "a disabled collider is not there";
  box->setEnabled(true);
  // No frame has run since enabling, so the query itself has to see the collider.
  EXPECT_TRUE(Physics::Raycast(engine, Vec3::zero, Vec3::forward, hit));
}

TEST_F(PhysicsTest, ASphereCastFindsWhatARayWouldMissAndSkipsWhatItStartsIn) {
  // The post spans x = 0.55 to 1.05. A ray at x = 0 misses it, while a sphere of radius 0.6
  // reaches just past its edge.
  Box("post", {0.8f, 0, 5}, {0.5f, 4, 0.5f});
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(engine, Vec3::zero, Vec3::forward, hit));
  ASSERT_TRUE(Physics::SphereCast(engine, Vec3::zero, 0.6f, Vec3::forward, hit, 20.0f));
  EXPECT_EQ(hit.gameObject()->name(), "post");
  // The distance is how far the sphere's centre travels. It touches the post's edge sqrt(0.6² -
  // 0.55²), about 0.24, before the front face at 4.75, so near 4.51.
  EXPECT_GT(hit.distance, 3.5f);
  EXPECT_LT(hit.distance, 4.75f);
  // Started inside the post: it is not reported, what lies beyond is.
  Box("beyond", {0.8f, 0, 9}, {0.5f, 4, 0.5f});
  ASSERT_TRUE(Physics::SphereCast(engine, {0.8f, 0, 5}, 0.3f, Vec3::forward, hit, 20.0f));
  EXPECT_EQ(hit.gameObject()->name(), "beyond");
  EXPECT_FALSE(Physics::SphereCast(engine, Vec3::zero, 0.6f, Vec3::forward, hit, 20.0f, physics.GetMask({"UI"})));
}

TEST_F(PhysicsTest, HeadroomSphereCastUpFromTheCapsuleBottomIgnoresTheWalkerItself) {
  Floor();
  CharacterController* cc = Walker(Vec3::zero);
  Box("ceiling", {0, 2.5f, 0}, {4, 1, 4});
  engine.RunFrames(2);
  // The centre of the cast sphere is at the feet, so at the start it overlaps both the walker and
  // the floor. Neither may be reported, or the headroom would read as none.
  Vector3 bottom = cc->transform()->position() + cc->center - Vector3(0, cc->height * 0.5f, 0);
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast(engine, bottom, cc->radius, Vec3::up, hit, 10.0f));
  EXPECT_EQ(hit.gameObject()->name(), "ceiling");
  // The ceiling's underside is at 2.0 and the sphere's top meets it one radius early, after 1.7.
  EXPECT_NEAR(hit.distance, 2.0f - cc->radius, 0.02f);
}

TEST_F(PhysicsTest, OverlapSphereListsEverythingTouchingOnce) {
  Box("a", {1, 0, 0}, {1, 1, 1});
  // Its near face is at x = -0.7, inside the radius of 1 although its centre is outside. The
  // overlap goes by shape, not by centre.
  Box("b", {-1.2f, 0, 0}, {1, 1, 1});
  Trigger("zone", {0, 1.2f, 0}, {1, 1, 1});
  Box("far", {5, 0, 0}, {1, 1, 1});
  auto names = [](const std::vector<Collider*>& found) {
    std::vector<std::string> n;
    for (Collider* c : found) n.push_back(c->name());
    // The overlap's order is not part of this test, so the names are sorted before they are
    // compared.
    std::sort(n.begin(), n.end());
    return n;
  };
  EXPECT_EQ(names(Physics::OverlapSphere(engine, Vec3::zero, 1.0f)), (std::vector<std::string>{"a", "b", "zone"}));
  EXPECT_EQ(names(Physics::OverlapSphere(engine, Vec3::zero, 1.0f, LayerMask::Everything(),
                                         QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(Physics::OverlapSphere(engine, {0, -5, 0}, 1.0f).empty());
}

TEST_F(PhysicsTest, AViewportRayLeavesTheEyeThroughThePoint) {
  GameObject* eye = engine.CreateGameObject("eye");
  eye->transform()->SetPositionAndRotation({1, 2, 3}, Quat::Euler(0, 90, 0));
  // The middle of the view looks straight ahead whatever the aspect ratio.
  Ray centre = Physics::ViewportPointToRay(*eye->transform(), 60.0f, 16.0f / 9.0f, {0.5f, 0.5f});
  EXPECT_NEAR(Vec3::Distance(centre.origin, {1, 2, 3}), 0.0f, 1e-5f);
  EXPECT_NEAR(Vec3::Distance(centre.direction, eye->transform()->forward()), 0.0f, 1e-5f);
  Ray top = Physics::ViewportPointToRay(*eye->transform(), 60.0f, 1.0f, {0.5f, 1.0f});
  // The 60 degrees are the full vertical angle, so the top edge lies half of that above the
  // centre.
  EXPECT_NEAR(Vec3::Angle(top.direction, centre.direction), 30.0f, 1e-3f);
  EXPECT_GT(top.direction.y, 0.0f);
}

TEST_F(PhysicsTest, AReadOnlyRaySeesTheWorldAsItStoodAndLeavesAnAddedColliderForTheNextQueryOrStep) {
  Box("far", {0, 0, 10}, {2, 2, 1});
  engine.RunFrames(2);  // a physics step
  Box("near", {0, 0, 5}, {2, 2, 1});
  RaycastHit hit;
  const Ray ray{Vec3::zero, Vec3::forward};
  ASSERT_TRUE(Physics::RaycastReadOnly(engine, ray, hit));
  EXPECT_EQ(hit.gameObject()->name(), "far") << "the new box is not taken in by a look";
  ASSERT_TRUE(Physics::RaycastReadOnly(engine, ray, hit));
  EXPECT_EQ(hit.gameObject()->name(), "far") << "nor by a second one";
  // An ordinary ray takes the waiting box into the world. The read-only ray after it then sees the
  // box too, although no step has run.
  ASSERT_TRUE(Physics::Raycast(engine, ray, hit));
  EXPECT_EQ(hit.gameObject()->name(), "near");
  ASSERT_TRUE(Physics::RaycastReadOnly(engine, ray, hit));
  EXPECT_EQ(hit.gameObject()->name(), "near");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);

  Box("nearer", {0, 0, 3}, {2, 2, 1});
  engine.RunFrames(2);
  ASSERT_TRUE(Physics::RaycastReadOnly(engine, ray, hit));
  EXPECT_EQ(hit.gameObject()->name(), "nearer") << "the step took it in";
  // The nearest face is at 3 - 0.5 = 2.5, beyond this length.
  EXPECT_FALSE(Physics::RaycastReadOnly(engine, ray, hit, 2.0f));
  EXPECT_FALSE(Physics::RaycastReadOnly(engine, ray, hit, 100.0f, LayerMask::Nothing()));
}

namespace {

// Posts about a crate that a script rebuilds and then moves a little every
// frame, with rays cast between the two, as a bot's look comes between the
// game's changes; what a sphere about them meets, in its order, frame by frame.
std::vector<std::string> OverlapsAfterRays(bool rays, bool readOnly) {
  // Each call builds its own engine, so the runs start alike and differ only in the rays cast. The
  // readOnly flag has no effect when rays is false.
  Engine engine;
  auto box = [&](const std::string& name, const Vector3& at, const Vector3& size) {
    GameObject* go = engine.CreateGameObject(name);
    go->transform()->setPosition(at);
    auto* collider = go->AddComponent<BoxCollider>();
    collider->size = size;
    return collider;
  };
  box("floor", {0, -0.5f, 0}, {20, 1, 20});
  std::vector<BoxCollider*> posts;
  // Six posts 0.3 apart in x, with z going through 0, 0.2 and 0.4. They crowd round the crate, so
  // the sphere meets several at once and their order can show a difference.
  for (int i = 0; i < 6; ++i) posts.push_back(box("post" + std::to_string(i), {0.3f * i - 0.8f, 1.0f, 0.2f * (i % 3)}, {0.2f, 2, 0.2f}));
  box("crate", {0, 0.5f, 0}, Vector3(1.0f))->gameObject()->AddComponent<Rigidbody>();
  PhysicsWorld& physics = engine.System<PhysicsWorld>();
  std::vector<std::string> met;
  for (int frame = 0; frame < 150; ++frame) {
    BoxCollider* post = posts[static_cast<size_t>(frame) % posts.size()];
    // Marked before the ray and moved after it. An ordinary ray therefore takes the post in at its
    // old place, while without one the step finds it only at the new place.
    physics.MarkChanged(*post);
    RaycastHit hit;
    const Ray ray{{-5, 0.5f, 0.3f}, Vec3::right};
    if (rays && readOnly) Physics::RaycastReadOnly(engine, ray, hit);
    if (rays && !readOnly) Physics::Raycast(engine, ray, hit);
    // With six posts, one post's turns all fall on even frames or all on odd ones, so it keeps
    // going the same way. Its 25 turns add up to 7.5 units, well out of the sphere. An odd number
    // of posts would make each swing back and forth instead.
    post->transform()->setPosition(post->transform()->position() + Vector3(0.0f, 0.0f, frame % 2 ? 0.3f : -0.3f));
    engine.Frame();
    std::string names;
    // Left unsorted on purpose of the comparison: the order in which the colliders come back is
    // what the runs are compared by.
    for (Collider* c : Physics::OverlapSphere(engine, {0, 1.0f, 0}, 1.5f)) names += c->name() + " ";
    met.push_back(names);
  }
  return met;
}

}  // namespace

TEST(PhysicsQueries, ReadOnlyRaysBetweenAChangeAndTheStepLeaveTheWorldsLaterAnswersAsWithoutThem) {
  const std::vector<std::string> alone = OverlapsAfterRays(false, false);
  EXPECT_EQ(OverlapsAfterRays(true, true), alone);
  // Shows that the scene can tell a difference at all. If ordinary rays also left the order alone,
  // the equality above would prove nothing about read-only ones.
  EXPECT_NE(OverlapsAfterRays(true, false), alone)
      << "a ray that takes the change in puts the post into Bullet's tree where it stood, and later answers come in another order";
}
