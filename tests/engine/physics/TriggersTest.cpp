/*
 * Moves walkers, crates and a carried sensor into and out of colliders and counts the callbacks
 * that recorders on those objects receive. A recorder is attached before the contact it is meant
 * to count, since it can only see calls made afterwards. Enters and exits are checked exactly,
 * because a contact must be announced once and ended once, while stays depend on the number of
 * steps and are checked by range.
 */
#include "PhysicsFixture.h"

using namespace physicstest;

namespace {
// A volume across the walker's path, 2 deep, from z = 4 to z = 6.
constexpr float kVolumeZ = 5.0f;
}  // namespace

TEST_F(PhysicsTest, WalkingThroughAVolumeGivesOneEnterStaysWhileInsideAndOneExit) {
  Floor();
  BoxCollider* volume = Trigger("volume", {0, 1, kVolumeZ}, {4, 2, 2});
  auto* volumeSide = volume->gameObject()->AddComponent<ContactRecorder>();
  CharacterController* cc = Walker(Vec3::zero);
  auto* walkerSide = cc->gameObject()->AddComponent<ContactRecorder>();
  Walk(*cc, {0, 0, 4}, 0.8f);
  // Walking 0.8 s at 4 units/s ends at z = 3.2, so the capsule's front is at 3.5, short of the
  // volume.
  EXPECT_EQ(volumeSide->triggerEnters, 0);
  Walk(*cc, {0, 0, 4}, 2.0f);  // on to z = 11.2
  for (ContactRecorder* side : {volumeSide, walkerSide}) {
    EXPECT_EQ(side->triggerEnters, 1);
    EXPECT_EQ(side->triggerExits, 1);
    // Inside while the capsule (radius 0.3) overlaps z 4..6: about 2.6 units at 4 units/s.
    EXPECT_GT(side->triggerStays, 20);
    EXPECT_LT(side->triggerStays, 40);
  }
  EXPECT_EQ(volumeSide->others, (std::vector<std::string>{"walker"}));
  EXPECT_EQ(walkerSide->others, (std::vector<std::string>{"volume"}));
}

TEST_F(PhysicsTest, AVolumeSwitchedOffOrDestroyedAroundTheWalkerGivesAnExit) {
  Floor();
  CharacterController* cc = Walker(Vec3::zero);
  auto* walkerSide = cc->gameObject()->AddComponent<ContactRecorder>();
  BoxCollider* volume = Trigger("volume", {0, 1, 0}, {4, 2, 4});
  engine.RunFrames(3);
  ASSERT_EQ(walkerSide->triggerEnters, 1);
  volume->gameObject()->SetActive(false);
  // No frame runs in between, so the exit has to be delivered from within SetActive. The check
  // after the next frames shows that it is not sent again.
  EXPECT_EQ(walkerSide->triggerExits, 1);
  engine.RunFrames(3);
  EXPECT_EQ(walkerSide->triggerExits, 1);
  int stays = walkerSide->triggerStays;
  engine.RunFrames(3);
  EXPECT_EQ(walkerSide->triggerStays, stays) << "nothing stays in a volume that is gone";

  volume->gameObject()->SetActive(true);
  engine.RunFrames(3);
  EXPECT_EQ(walkerSide->triggerEnters, 2);
  engine.Destroy(volume->gameObject());
  engine.Frame();
  EXPECT_EQ(walkerSide->triggerExits, 2);
}

TEST_F(PhysicsTest, TheWalkerSwitchedOffInsideAVolumeGivesTheVolumeAnExit) {
  Floor();
  BoxCollider* volume = Trigger("volume", {0, 1, 0}, {4, 2, 4});
  auto* volumeSide = volume->gameObject()->AddComponent<ContactRecorder>();
  CharacterController* cc = Walker(Vec3::zero);
  engine.RunFrames(3);
  ASSERT_EQ(volumeSide->triggerEnters, 1);
  cc->gameObject()->SetActive(false);
  EXPECT_EQ(volumeSide->triggerExits, 1);
  cc->gameObject()->SetActive(true);
  engine.RunFrames(3);
  EXPECT_EQ(volumeSide->triggerEnters, 2);
}

TEST_F(PhysicsTest, StaticSceneryInsideAStaticVolumeReportsNothing) {
  BoxCollider* volume = Trigger("volume", {0, 0, 0}, {4, 4, 4});
  auto* volumeSide = volume->gameObject()->AddComponent<ContactRecorder>();
  // The two overlap, but neither has a rigidbody or a controller, so there is no moving side to
  // report.
  Box("desk", {0, 0, 0}, {1, 1, 1});
  engine.RunFrames(5);
  EXPECT_EQ(volumeSide->triggerEnters, 0);
}

TEST_F(PhysicsTest, AFallingCrateCollidesWithTheFloorOnceAndBothSidesHear) {
  BoxCollider* floor = Floor();
  auto* floorSide = floor->gameObject()->AddComponent<ContactRecorder>();
  Rigidbody* crate = Crate("crate", {0, 3, 0});
  auto* crateSide = crate->gameObject()->AddComponent<ContactRecorder>();
  engine.RunSeconds(3.0f);
  // The crate lands after about 0.7 s and then rests for over 2 s; a contact lost and found again
  // while it settles would count as a second enter.
  EXPECT_EQ(crateSide->collisionEnters, 1);
  EXPECT_EQ(floorSide->collisionEnters, 1);
  EXPECT_EQ(crateSide->collisionExits, 0);
  EXPECT_EQ(crateSide->lastCollision.collider, floor);
  ASSERT_FALSE(crateSide->lastCollision.contacts.empty());
  EXPECT_GT(crateSide->lastCollision.contacts[0].normal.y, 0.9f) << "the normal points at the receiver";
  // A drop of 2.5 units ends at about 7 units/s.
  EXPECT_LT(crateSide->lastCollision.relativeVelocity.y, -3.0f) << "it was falling when it struck";
  EXPECT_NEAR(crate->transform()->position().y, 0.5f, 0.05f);

  crate->setVelocity({0, 6, 0});
  // Thrown up at 6 units/s, the crate is still rising after 0.3 s, so it cannot land again before
  // the exits are counted.
  engine.RunSeconds(0.3f);
  EXPECT_EQ(crateSide->collisionExits, 1);
  EXPECT_EQ(floorSide->collisionExits, 1);
}

TEST_F(PhysicsTest, ATriggerCarriedByAKinematicBodyFeelsTheSceneryItMovesInto) {
  Floor();
  Box("locker", {0, 1, 3}, {1, 2, 1});
  BoxCollider* sensor = Trigger("sensor", {0, 1, 0}, {0.5f, 0.5f, 0.5f});
  Rigidbody* carrier = sensor->gameObject()->AddComponent<Rigidbody>();
  carrier->setIsKinematic(true);
  auto* sensorSide = sensor->gameObject()->AddComponent<ContactRecorder>();
  engine.RunFrames(3);
  EXPECT_EQ(sensorSide->triggerEnters, 0) << "the sensor floats above the floor";
  sensorSide->others.clear();
  // The sensor's front moves from z = 0.25 to 3.25 in steps of 0.05 and meets the locker's face at
  // 2.5 after about 45 of them.
  for (int i = 0; i < 60; ++i) {
    sensor->transform()->Translate({0, 0, 3.0f / 60.0f}, Transform::Space::World);
    engine.Frame();
  }
  EXPECT_EQ(sensorSide->others, (std::vector<std::string>{"locker"}));
}
