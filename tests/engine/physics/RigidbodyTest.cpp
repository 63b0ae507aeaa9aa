/*
 * Builds small scenes with the fixture's helpers, runs the engine for a set simulated time and
 * compares positions and velocities with values worked out by hand. Script calls change a body or
 * its transform, frames carry that into the simulation, and results are read back from the same
 * objects. Tolerances are wide where stepping or contact matters and tight where nothing should
 * move. Tests of pushes, spin, drag and fast flight switch gravity off first, so that a single
 * cause moves the body.
 */
#include "PhysicsFixture.h"

#include <cmath>

#include "engine/core/Log.h"

using namespace physicstest;

namespace {
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

TEST_F(PhysicsTest, ABodyFallsUnderGravityUnlessItIsKinematicOrWithoutGravity) {
  Rigidbody* falling = Crate("falling", {0, 10, 0});
  Rigidbody* floating = Crate("floating", {3, 10, 0});
  floating->setUseGravity(false);
  Rigidbody* held = Crate("held", {6, 10, 0});
  held->setIsKinematic(true);
  engine.RunSeconds(1.0f);
  // Free fall for 1 s covers 0.5 * 9.81 = 4.905, so the crate should be near 5.095. Stepping at
  // 0.02 s differs from the exact formula by about 0.1, which the tolerance has to absorb.
  EXPECT_NEAR(falling->transform()->position().y, 10.0f - 0.5f * 9.81f, 0.25f);
  EXPECT_NEAR(falling->velocity().y, -9.81f, 0.2f);
  EXPECT_NEAR(floating->transform()->position().y, 10.0f, 1e-4f);
  EXPECT_NEAR(held->transform()->position().y, 10.0f, 1e-4f);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsTheirUnitsSay) {
  physics.setGravity(Vec3::zero);
  struct Case {
    ForceMode mode;
    Vector3 push;
    float expectedSpeed;  // for a 2 kg body after one 0.02 s step
  };
  // Impulse is divided by the mass, 4 / 2 = 2, while VelocityChange is taken as it is. Force also
  // counts the step, 100 * 0.02 / 2 = 1, and Acceleration leaves the mass out, 100 * 0.02 = 2.
  for (Case c : {Case{ForceMode::Impulse, {4, 0, 0}, 2.0f}, Case{ForceMode::VelocityChange, {4, 0, 0}, 4.0f},
                 Case{ForceMode::Force, {100, 0, 0}, 1.0f}, Case{ForceMode::Acceleration, {100, 0, 0}, 2.0f}}) {
    Rigidbody* body = Crate("body", {0, 0, 0});
    body->setMass(2.0f);
    body->AddForce(c.push, c.mode);
    engine.Frame(0.02f);
    EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-3f) << static_cast<int>(c.mode);
    engine.Frame(0.02f);
    EXPECT_NEAR(body->velocity().x, c.expectedSpeed, 1e-3f) << "a push lasts one step";
    // The next case puts its crate at the same origin, so this one must be gone first. The
    // zero-length frame adds no simulated time.
    engine.Destroy(body->gameObject());
    engine.Frame(0.0f);
  }
}

TEST_F(PhysicsTest, AForceOffTheCentreTurnsTheBodyUnlessRotationIsFrozen) {
  physics.setGravity(Vec3::zero);
  Rigidbody* free = Crate("free", {0, 0, 0});
  Rigidbody* frozen = Crate("frozen", {5, 0, 0});
  frozen->setFreezeRotation(true);
  // The point is in world space, 0.5 from the centre of each body, since the second one sits at x
  // = 5. An impulse of 5 along z on that arm gives a turning impulse of 2.5 about the y axis.
  free->AddForceAtPosition({0, 0, 5}, {0.5f, 0, 0}, ForceMode::Impulse);
  frozen->AddForceAtPosition({0, 0, 5}, {5.5f, 0, 0}, ForceMode::Impulse);
  engine.RunSeconds(0.5f);
  EXPECT_GT(Quat::Angle(free->transform()->rotation(), Quat::identity), 10.0f);
  EXPECT_NEAR(Quat::Angle(frozen->transform()->rotation(), Quat::identity), 0.0f, 0.01f);
  EXPECT_GT(frozen->transform()->position().z, 1.0f);
}

TEST_F(PhysicsTest, DragSlowsABodyDown) {
  physics.setGravity(Vec3::zero);
  Rigidbody* body = Crate("body", {0, 0, 0});
  body->setDrag(2.0f);
  body->setVelocity({10, 0, 0});
  engine.RunSeconds(1.0f);
  // Drag 2 over 1 s leaves about 10 * exp(-2) = 1.35, and 50 steps of 1 - 2 * 0.02 leave about
  // 1.30, so the bounds hold for either way of applying it.
  EXPECT_LT(body->velocity().x, 2.0f);
  EXPECT_GT(body->velocity().x, 0.5f);
}

TEST_F(PhysicsTest, AKinematicPlankKnockedLooseFallsAndIsPushed) {
  Floor();
  Rigidbody* plank = Crate("plank", {0, 2, 0});
  plank->setIsKinematic(true);
  plank->setUseGravity(false);
  engine.RunSeconds(0.5f);
  EXPECT_NEAR(plank->transform()->position().y, 2.0f, 1e-4f);
  plank->setIsKinematic(false);
  plank->setUseGravity(true);
  plank->AddForce({0, 0, -500}, ForceMode::Force);
  engine.RunSeconds(1.0f);
  EXPECT_LT(plank->transform()->position().y, 0.7f);
  EXPECT_LT(plank->transform()->position().z, -0.5f);

  // Held again: it stays where it is, and follows its transform.
  plank->setIsKinematic(true);
  Vector3 here = plank->transform()->position();
  engine.RunSeconds(0.5f);
  EXPECT_LT(Vec3::Distance(plank->transform()->position(), here), 1e-4f);
  plank->transform()->setPosition({0, 3, 0});
  engine.RunFrames(2);
  // Exact equality: the simulation must not write a rounded position back over the one the script
  // set.
  EXPECT_EQ(plank->transform()->position(), Vector3(0, 3, 0));
}

TEST_F(PhysicsTest, AKinematicBodyPushesDynamicOnesOutOfItsWay) {
  Floor();
  Rigidbody* crate = Crate("crate", {0, 0.5f, 0});
  Rigidbody* pusher = Crate("pusher", {-2, 0.5f, 0});
  pusher->setIsKinematic(true);
  engine.RunFrames(10);
  // Sixty moves of 0.05 carry the pusher from x = -2 to 1. It meets the crate when its centre is
  // near -1, after about 20 moves, and from then on the crate has to give way.
  for (int i = 0; i < 60; ++i) {
    pusher->transform()->Translate({3.0f / 60.0f, 0, 0}, Transform::Space::World);
    engine.Frame();
  }
  EXPECT_GT(crate->transform()->position().x, 0.4f);
}

TEST_F(PhysicsTest, MovingADynamicBodyByScriptPlacesItThere) {
  Floor();
  Rigidbody* crate = Crate("crate", {0, 0.5f, 0});
  engine.RunFrames(10);
  crate->transform()->setPosition({4, 3, 0});
  engine.Frame();
  // If the body kept its own pose, the crate would be put back at x = 0. The looser bound on y
  // allows for a frame of falling.
  EXPECT_NEAR(crate->transform()->position().x, 4.0f, 1e-3f);
  EXPECT_GT(crate->transform()->position().y, 2.5f);
}

TEST_F(PhysicsTest, IgnoredPairsAndLayersPassThroughEachOther) {
  BoxCollider* floor = Floor();
  Rigidbody* ghost = Crate("ghost", {0, 1, 0});
  Rigidbody* solid = Crate("solid", {3, 1, 0});
  Rigidbody* otherLayer = Crate("other layer", {-3, 1, 0});
  otherLayer->gameObject()->setLayer(9);
  Physics::IgnoreCollision(*ghost->GetComponent<Collider>(), *floor);
  Physics::IgnoreLayerCollision(engine, 0, 9);
  // The layers are asked for in the opposite order, so the pair has to count the same both ways.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(engine, 9, 0));
  engine.RunSeconds(1.0f);
  EXPECT_LT(ghost->transform()->position().y, -1.0f);
  EXPECT_LT(otherLayer->transform()->position().y, -1.0f);
  EXPECT_NEAR(solid->transform()->position().y, 0.5f, 0.05f);
  // Ignoring does not hide a collider from rays.
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(engine, {3, 5, 0}, Vec3::down, hit));

  // A pair already resting is parted when ignored.
  Physics::IgnoreCollision(*solid->GetComponent<Collider>(), *floor);
  // Half a second of free fall covers about 1.23, from 0.5 to about -0.73. A body left asleep
  // would stay at 0.5.
  engine.RunSeconds(0.5f);
  EXPECT_LT(solid->transform()->position().y, 0.0f);
}

TEST_F(PhysicsTest, ABodyOnABodyRestsAndTheLowerOneCarriesItsWeight) {
  Floor();
  Rigidbody* lower = Crate("lower", {0, 0.5f, 0});
  Rigidbody* upper = Crate("upper", {0, 1.6f, 0});
  engine.RunSeconds(2.0f);
  EXPECT_NEAR(lower->transform()->position().y, 0.5f, 0.05f);
  EXPECT_NEAR(upper->transform()->position().y, 1.5f, 0.05f);
  EXPECT_TRUE(upper->IsSleeping() || Vec3::Magnitude(upper->velocity()) < 0.05f);
}

TEST_F(PhysicsTest, NonNumbersAndShapesOfNoSizeAreRefusedWithALogLine) {
  LogCapture log;
  Floor();
  Rigidbody* crate = Crate("crate", {0, 0.5f, 0});
  engine.RunFrames(5);
  crate->AddForce({NAN, 0, 0});
  crate->setVelocity({0, INFINITY, 0});
  CharacterController* cc = Walker({3, 0, 0});
  EXPECT_EQ(cc->Move({0, NAN, 0}), CollisionFlags::None);
  BoxCollider* flat = Box("flat", {0, 5, 0}, {1, 0, 1});
  engine.RunFrames(5);
  EXPECT_TRUE(Finite(crate->transform()->position()));
  EXPECT_TRUE(Finite(cc->transform()->position()));
  // Exactly two lines name the crate: one for the refused force, one for the refused velocity.
  EXPECT_EQ(log.Count("crate"), 2);
  EXPECT_TRUE(log.Contains("walker"));
  EXPECT_TRUE(log.Contains("flat"));
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast(engine, {0, 6, 0}, Vec3::down, hit) && hit.collider == flat);
}

TEST_F(PhysicsTest, AFastSweptBodyStopsAtAThinWallThatADiscreteOneTunnelsThrough) {
  physics.setGravity(Vec3::zero);
  GameObject* wall = engine.CreateGameObject("wall");
  wall->transform()->setPosition({0, 0, 5});
  wall->AddComponent<BoxCollider>()->size = {4, 4, 0.2f};
  for (CollisionDetectionMode mode : {CollisionDetectionMode::Continuous, CollisionDetectionMode::Discrete}) {
    // A book thrown at 21 units a second moves 0.42 in a step: farther than the wall is thick.
    GameObject* book = engine.CreateGameObject("book");
    book->AddComponent<BoxCollider>()->size = {0.21f, 0.08f, 0.28f};
    auto* body = book->AddComponent<Rigidbody>();
    body->setCollisionDetectionMode(mode);
    // Starting at the origin, the centre goes from 4.62 after 11 steps to 5.04 after 12, which
    // skips the near half of a wall standing between 4.9 and 5.1.
    body->setVelocity({0, 0, 21});
    engine.RunSeconds(1.0f);
    const float z = book->transform()->position().z;
    if (mode == CollisionDetectionMode::Continuous) {
      EXPECT_LT(z, 5.0f) << "the swept book went through the wall";
    } else {
      EXPECT_GT(z, 5.0f) << "the discrete book is expected to tunnel; the test no longer shows the difference";
    }
    engine.Destroy(book);
    engine.Frame(0.02f);
  }
}
