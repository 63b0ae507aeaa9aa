/*
 * Swings a hinged door by torque and by motor and checks its angle, speed and limits. MakeDoor
 * builds the same closed door for the tests that need one, and they run a few frames before acting
 * on it. Angles are in degrees, counted from the closed pose, and the limits are 0 and 90 until a
 * test turns them off.
 */
#include "PhysicsFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/HingeJoint.h"

using namespace physicstest;

namespace {

// A door leaf 1 wide, 2 high, hinged on its left edge at x = 0 about the vertical.
struct Door {
  Rigidbody* body;
  HingeJoint* hinge;
};

}  // namespace

class HingeTest : public PhysicsTest {
 protected:
  Door MakeDoor() {
    Rigidbody* body = nullptr;
    HingeJoint* hinge = nullptr;
    {
      // The inner braces close this scope before the door is returned, so body, anchor, axis and
      // limits are all in place by then.
      Engine::BuildScope build(engine);
      GameObject* go = engine.CreateGameObject("door");
      go->transform()->setPosition({0.5f, 1.0f, 0.0f});
      go->AddComponent<BoxCollider>()->size = {1.0f, 2.0f, 0.1f};
      body = go->AddComponent<Rigidbody>();
      body->setMass(20.0f);
      hinge = go->AddComponent<HingeJoint>();
      // In the door's own space: the centre is at x = 0.5, so -0.5 puts the hinge line at x = 0.
      hinge->anchor = {-0.5f, 0.0f, 0.0f};
      hinge->axis = Vec3::up;
      hinge->useLimits = true;
      hinge->limits = {0.0f, 90.0f};
    }
    return {body, hinge};
  }
  /// Pushes the free edge so that the door turns the positive way about its axis.
  void Push(Door& door, float seconds) {
    // Counts 60 frames to the second and drops a fraction: 0.3 seconds gives 18 frames.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      // Added again before each frame, which keeps the push up for the whole time.
      door.body->AddTorque({0, 40.0f, 0});
      engine.Frame();
    }
  }
};

TEST_F(HingeTest, ADoorPushedOpenTurnsAboutItsHingeAndStopsAtItsLimit) {
  Door door = MakeDoor();
  engine.RunFrames(5);
  EXPECT_NEAR(door.hinge->angle(), 0.0f, 0.5f);
  Push(door, 0.3f);
  EXPECT_GT(door.hinge->angle(), 5.0f);
  EXPECT_GT(door.hinge->velocity(), 0.0f);
  Push(door, 3.0f);
  EXPECT_NEAR(door.hinge->angle(), 90.0f, 3.0f);
  // The leaf really turned about the hinge line: its centre swung round x = 0.
  Vector3 centre = door.body->transform()->position();
  // Height is left out, so this is the centre's distance from the hinge line. It must stay half
  // the leaf's width however far the door has turned.
  EXPECT_NEAR(Vec3::Distance({centre.x, 0, centre.z}, Vec3::zero), 0.5f, 0.02f);
  EXPECT_NEAR(centre.y, 1.0f, 0.02f) << "the hinge holds it up against gravity";
  EXPECT_NEAR(Vec3::Angle(door.body->transform()->right(), Vec3::right), 90.0f, 3.0f);

  door.hinge->useLimits = false;
  Push(door, 0.4f);
  EXPECT_GT(door.hinge->angle(), 100.0f) << "without limits it swings on";
}

TEST_F(HingeTest, AMotorDrivesTheDoorAtItsTargetSpeed) {
  Door door = MakeDoor();
  engine.RunFrames(5);
  door.hinge->motor = {45.0f, 500.0f};
  door.hinge->useMotor = true;
  engine.RunSeconds(1.0f);
  EXPECT_NEAR(door.hinge->angle(), 45.0f, 5.0f);
  EXPECT_NEAR(door.hinge->velocity(), 45.0f, 5.0f);
  // Two seconds at this speed would sweep 90 degrees from an angle of about 45, so the lower limit
  // has to stop the door at 0.
  door.hinge->motor = {-45.0f, 500.0f};
  engine.RunSeconds(2.0f);
  EXPECT_NEAR(door.hinge->angle(), 0.0f, 2.0f) << "driven back, it stops at the closed limit";
}

TEST_F(HingeTest, FreezingOrHoldingTheDoorKeepsItsAngle) {
  Door door = MakeDoor();
  engine.RunFrames(5);
  door.hinge->motor = {45.0f, 500.0f};
  door.hinge->useMotor = true;
  engine.RunSeconds(1.0f);
  door.hinge->useMotor = false;
  float opened = door.hinge->angle();
  door.body->setIsKinematic(true);
  engine.RunSeconds(0.5f);
  door.body->setIsKinematic(false);
  door.body->setFreezeRotation(true);
  engine.RunSeconds(0.5f);
  // A hinge that took its zero afresh from the present pose when the body became kinematic or
  // frozen would read about 0 here, not about 45.
  EXPECT_NEAR(door.hinge->angle(), opened, 2.0f) << "the angle's zero stays where the door was closed";
}

TEST_F(HingeTest, AHingeWithoutABodySaysSo) {
  LogCapture log;
  GameObject* go = engine.CreateGameObject("bare door");
  // No Rigidbody is added beforehand. The log must name the object straight away, and the frames
  // below must run with the hinge left like this.
  go->AddComponent<HingeJoint>();
  EXPECT_TRUE(log.Contains("bare door"));
  engine.RunFrames(3);
}
