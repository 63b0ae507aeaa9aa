/*
 * Drives character controllers through small scenes of boxes and checks where they end up and
 * which contact flags they report. A test places its scene and walker with the fixture's helpers,
 * then moves the walker by velocity through Walk or by displacement through Move. Walk adds a
 * downward velocity of 2 to the one it is given, so a walker on level ground stays pressed to it
 * and can be asked for isGrounded afterwards.
 */
#include "PhysicsFixture.h"

using namespace physicstest;

namespace {
constexpr float kRunSpeed = 7.0f;
}

TEST_F(PhysicsTest, AWalkerStandingStillDoesNotDriftOrJitter) {
  Floor();
  // At x = 5 the tilted top lies at 0.5 / cos 20°, about 0.53, so the second walker, with its feet
  // at 0.8, starts just above it.
  Box("gentle ramp", {5, 0, 0}, {4, 1, 4}, {0, 0, 20});
  CharacterController* flat = Walker(Vec3::zero);
  CharacterController* sloped = Walker({5, 0.8f, 0});
  // Both walkers settle first. The rest positions are read after this, so the initial drop does
  // not count as drift.
  Walk(*flat, Vec3::zero, 0.5f);
  Walk(*sloped, Vec3::zero, 0.5f);
  Vector3 flatRest = flat->transform()->position(), slopeRest = sloped->transform()->position();
  EXPECT_NEAR(FeetY(*flat), flat->skinWidth, 0.01f);
  for (int i = 0; i < 300; ++i) {
    flat->Move(Vector3(0, -2, 0) / 60.0f);
    sloped->Move(Vector3(0, -2, 0) / 60.0f);
    engine.Frame();
    ASSERT_TRUE(flat->isGrounded());
    ASSERT_TRUE(sloped->isGrounded());
  }
  EXPECT_LT(Vec3::Distance(flat->transform()->position(), flatRest), 1e-3f);
  EXPECT_LT(Vec3::Distance(sloped->transform()->position(), slopeRest), 1e-3f);
  // Equality, not HasFlag: a stray side contact with the level floor would fail here.
  EXPECT_EQ(flat->collisionFlags(), CollisionFlags::Below);
}

// At 7 units per second and 60 frames per second a move covers about 0.117, more than twice the
// wall's 0.05 thickness. Testing the end position alone could step right over the wall.
TEST_F(PhysicsTest, AWalkerRunningIntoAThinWallStopsAtIt) {
  Floor();
  Box("wall", {0, 1.5f, 3}, {6, 3, 0.05f});
  CharacterController* cc = Walker(Vec3::zero);
  Walk(*cc, {0, 0, kRunSpeed}, 2.0f);
  float front = cc->transform()->position().z + cc->radius;
  // The near face is at 3 - 0.05 / 2 = 2.975. The lower bound of 2.9 below makes sure the walker
  // really came up to it.
  EXPECT_LT(front, 3.0f - 0.025f + 1e-3f);
  EXPECT_GT(front, 2.9f);
  EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Sides));
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(cc->velocity().z, 0.0f, 0.05f) << "pressed against the wall it no longer moves";
}

TEST_F(PhysicsTest, AWalkerSlidesAlongAWallItMeetsAtAnAngle) {
  Floor();
  Box("wall", {0, 1.5f, 3}, {20, 3, 0.2f});
  CharacterController* cc = Walker(Vec3::zero);
  Walk(*cc, Vector3(1, 0, 1) * kRunSpeed, 1.5f);
  EXPECT_LT(cc->transform()->position().z, 3.0f);
  // Unhindered, x would reach 7 * 1.5 = 10.5. A walker that stuck where it met the wall, near x =
  // 2.6, would fail.
  EXPECT_GT(cc->transform()->position().x, 5.0f);
}

// The step offset of 0.4 lies between the two tops, 0.3 and 0.6. Both blocks span z = 2 to 6 and
// the walk is 4.5 long, so the climber ends on top of its block and has not walked off the far
// side.
TEST_F(PhysicsTest, AWalkerClimbsAStepUpToItsStepOffsetButNotAHigherOne) {
  Floor();
  Box("low step", {-2, 0.15f, 4}, {2, 0.3f, 4});
  Box("high step", {2, 0.3f, 4}, {2, 0.6f, 4});
  CharacterController* climber = Walker({-2, 0, 0});
  CharacterController* blocked = Walker({2, 0, 0});
  Walk(*climber, {0, 0, 3}, 1.5f);
  Walk(*blocked, {0, 0, 3}, 1.5f);
  EXPECT_NEAR(FeetY(*climber), 0.3f + climber->skinWidth, 0.02f);
  EXPECT_GT(climber->transform()->position().z, 2.5f);
  EXPECT_TRUE(climber->isGrounded());
  EXPECT_NEAR(FeetY(*blocked), blocked->skinWidth, 0.02f);
  EXPECT_LT(blocked->transform()->position().z, 2.0f - blocked->radius + 0.01f);
}

TEST_F(PhysicsTest, AWalkerCannotWalkUpATooSteepSlopeAndSlidesDownIt) {
  Floor();
  // A 60 degree face rising towards +z through y = 0 at z = 4.
  Box("steep", {0, 0, 4}, {6, 0.2f, 8}, {-60, 0, 0});
  CharacterController* cc = Walker(Vec3::zero);
  Walk(*cc, {0, 0, 3}, 3.0f);
  // The step offset of 0.4 plus some slack: the foot of the slope may be mounted like a step, but
  // nothing beyond that.
  EXPECT_LT(FeetY(*cc), 0.45f) << "no higher than a step";

  // Dropped onto the slope it slides down to the floor.
  CharacterController* dropped = Walker({2.0f, 3.0f, 5.0f});
  float startZ = dropped->transform()->position().z;
  // These moves point straight down, so a change in z can only come from the slope turning them
  // aside.
  for (int i = 0; i < 240; ++i) {
    dropped->Move(Vector3(0, -9.0f, 0) / 60.0f);
    engine.Frame();
  }
  EXPECT_LT(dropped->transform()->position().z, startZ - 0.5f);
  EXPECT_LT(FeetY(*dropped), 0.5f);
}

TEST_F(PhysicsTest, AWalkerGoesUpAWalkableRampAndThroughADoorway) {
  Floor();
  Box("ramp", {0, 0, 4}, {3, 0.2f, 4}, {-25, 0, 0});
  Box("left jamb", {-1.0f, 1.5f, 10}, {1.2f, 3, 0.3f});
  Box("right jamb", {1.0f, 1.5f, 10}, {1.2f, 3, 0.3f});  // a 0.8 wide doorway
  CharacterController* up = Walker({0, 0, 1});
  Walk(*up, {0, 0, 3}, 1.5f);
  // Above the 0.4 step offset, so one step up cannot account for the height.
  EXPECT_GT(FeetY(*up), 0.6f);
  // The jambs' inner edges are at x = ±0.4. A radius of 0.3 around x = 0.05 leaves 0.05 on the
  // tighter side, less the 0.02 skin.
  CharacterController* through = Walker({0.05f, 0, 8});
  Walk(*through, {0, 0, kRunSpeed}, 1.0f);
  EXPECT_GT(through->transform()->position().z, 11.0f);
}

TEST_F(PhysicsTest, EveryHitOfAMoveReachesTheWalkersComponents) {
  Floor();
  BoxCollider* wall = Box("wall", {0, 1.5f, 1}, {6, 3, 0.2f});
  CharacterController* cc = Walker(Vec3::zero);
  auto* recorder = cc->gameObject()->AddComponent<ContactRecorder>();
  Walk(*cc, Vec3::zero, 0.2f);
  // Settling has already recorded floor hits. Clearing them leaves the hits of the single Move
  // below.
  recorder->hits.clear();
  CollisionFlags flags = cc->Move({0, -0.1f, 1.0f});
  EXPECT_EQ(flags, CollisionFlags::Sides | CollisionFlags::Below);
  bool sawWall = false;
  for (const ControllerColliderHit& hit : recorder->hits) {
    EXPECT_EQ(hit.controller, cc);
    if (hit.collider == wall) {
      sawWall = true;
      EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
      // The wall's near face: 1 - 0.2 / 2 = 0.9.
      EXPECT_NEAR(hit.point.z, 0.9f, 0.01f);
      EXPECT_GT(hit.moveDirection.z, 0.9f);
    }
  }
  EXPECT_TRUE(sawWall);
}

TEST_F(PhysicsTest, AHeadHitsTheCeilingAndReportsAbove) {
  Floor();
  Box("ceiling", {0, 2.5f, 0}, {4, 1, 4});
  CharacterController* cc = Walker(Vec3::zero);
  // The head starts at 1.8 and the ceiling's underside is at 2.5 - 0.5 = 2.0, so a rise of 1.0 has
  // to be cut short. No frame runs first, so Move must already know the new ceiling.
  EXPECT_TRUE(HasFlag(cc->Move({0, 1.0f, 0}), CollisionFlags::Above));
  EXPECT_LT(cc->transform()->position().y + 0.9f, 2.0f);
}

TEST_F(PhysicsTest, ADisabledWalkerNeitherMovesNorBlocks) {
  Floor();
  CharacterController* cc = Walker(Vec3::zero);
  cc->setEnabled(false);
  Vector3 before = cc->transform()->position();
  EXPECT_EQ(cc->Move({0, 0, 1}), CollisionFlags::None);
  EXPECT_EQ(cc->transform()->position(), before);
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(engine, {0, 1, -3}, Vec3::forward, hit, 6.0f));
  // No frame runs between enabling and the ray, so the controller has to be back in the world at
  // once.
  cc->setEnabled(true);
  ASSERT_TRUE(Physics::Raycast(engine, {0, 1, -3}, Vec3::forward, hit, 6.0f));
  EXPECT_EQ(hit.collider, cc);
}

TEST_F(PhysicsTest, AWalkerPushesACrateThatItsScriptNudges) {
  // The player's push: an impulse of its velocity × 0.1 at the hit point, unless
  // the only contact was below.
  struct Pusher : Component {
    void OnControllerColliderHit(const ControllerColliderHit& hit) override {
      Rigidbody* body = hit.rigidbody();
      // Only flags equal to Below stop the push. Walking into the crate while standing on the
      // floor gives Sides with Below and gets through.
      if (!body || body->isKinematic() || hit.controller->collisionFlags() == CollisionFlags::Below) return;
      body->AddForceAtPosition(hit.controller->velocity() * 0.1f, hit.point, ForceMode::Impulse);
    }
  };
  Floor();
  Rigidbody* crate = Crate("crate", {0, 0.5f, 2}, 1.0f);
  crate->setMass(0.5f);
  CharacterController* cc = Walker(Vec3::zero);
  cc->gameObject()->AddComponent<Pusher>();
  engine.RunFrames(10);
  Walk(*cc, {0, 0, 4}, 1.0f);
  EXPECT_GT(crate->transform()->position().z, 2.2f);
}

TEST_F(PhysicsTest, AWalkerPassesThroughWhatItIsToldToIgnoreAndThroughTriggers) {
  Floor();
  Rigidbody* held = Crate("held", {0, 1.0f, 2}, 1.0f);
  held->setIsKinematic(true);
  Trigger("volume", {0, 1, 5}, {4, 2, 1});
  CharacterController* cc = Walker(Vec3::zero);
  // The held crate fills z = 1.5 to 2.5 at body height, right in the walker's path. With the pair
  // ignored, 4 * 2 = 8 units of walking pass both it and the trigger.
  Physics::IgnoreCollision(*cc, *held->GetComponent<Collider>());
  Walk(*cc, {0, 0, 4}, 2.0f);
  EXPECT_GT(cc->transform()->position().z, 7.5f);
  Physics::IgnoreCollision(*cc, *held->GetComponent<Collider>(), false);
  Walk(*cc, {0, 0, -4}, 2.0f);
  // Walking back 8 units would end near z = 0. The crate's far face at 2.5 plus the radius stops
  // the walker near 2.8.
  EXPECT_GT(cc->transform()->position().z, 2.5f) << "blocked again once the pair is restored";
}
