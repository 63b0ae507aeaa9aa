// Working mouse-driven doors, drawers and valves by taps: the first tap arms,
// the second moves for one frame by the look, the next frame lets go; locks,
// the valve's slider and completion, and what the controller leaves alone.
#include <string>

#include "InteractionRig.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "interaction/DragRigidbody.h"
#include "interaction/DynamicObjectController.h"

using namespace interactiontest;
using namespace engine;

namespace {

/// A finger on the use button and a look that moves when told.
class Pad : public InputSource {
 public:
  bool interact = false;
  Vector2 look{0.0f, 0.0f};
  // Runs with the values last set, so a button stays down and a look goes on until the test resets
  // them. TapWith does this itself.
  void Feed(Input& input, int, double) override {
    input.SetButton(DynamicObjectController::kInteractButton, interact);
    input.SetAxis("Mouse X", look.x);
    input.SetAxis("Mouse Y", look.y);
  }
};

class Controller : public InteractionLevel {
 protected:
  void SetUp() override {
    InteractionLevel::SetUp();
    // An empty catalogue: no key exists in these tests, so a locked object cannot be opened.
    BuildInteraction(std::make_shared<InventoryScriptable>());
    game->SetInputSource(&pad);
    Engine::BuildScope scope(*game);
    drag = rig.scripts->gameObject()->AddComponent<DragRigidbody>();
    controller = rig.scripts->gameObject()->AddComponent<DynamicObjectController>();
    // The range matches a valve's rotateValue, which counts as complete at 1.
    m->ValveSlider->minValue = 0.0f;
    m->ValveSlider->maxValue = 1.0f;
  }
  /// A mouse-driven object of `type` 2 units ahead, on the Interact layer and tagged for the controller.
  DynamicObject& Mouse(Type_Dynamic type) {
    GameObject* object;
    {
      Engine::BuildScope scope(*game);
      // In a frame 2 units ahead, so that its local position starts at rest.
      GameObject* frame = game->CreateGameObject("frame");
      frame->transform()->setPosition({0, 0, 2});
      object = game->CreateGameObject("mouse object", frame->transform());
      object->setLayer(kInteractLayer);
      object->setTag(controller->DynamicObjectTag);
      object->AddComponent<BoxCollider>()->size = {0.6f, 0.6f, 0.2f};
      // Only the door gets a body and a hinge, because it is driven by the hinge's motor. Drawers
      // and valves are moved through their transforms.
      if (type == Type_Dynamic::Door) {
        object->AddComponent<Rigidbody>()->setUseGravity(false);
        object->AddComponent<HingeJoint>()->axis = Vec3::up;
      }
      auto* dynamic = object->AddComponent<DynamicObject>();
      dynamic->dynamicType = type;
      dynamic->interactType = Type_Interact::Mouse;
    }
    // Gives the new object time to start before the first tap.
    game->RunFrames(2);
    return *object->GetComponent<DynamicObject>();
  }
  /// A tap whose release frame follows a frame of look movement `look`.
  void TapWith(Vector2 look = {0.0f, 0.0f}) {
    // Takes two frames: pressed with the look, then released with no look. A single call therefore
    // only arms the controller, and it takes a second call to move anything.
    pad.interact = true;
    pad.look = look;
    game->Frame();
    pad.interact = false;
    pad.look = {0.0f, 0.0f};
    game->Frame();
  }

  Pad pad;
  DragRigidbody* drag = nullptr;
  DynamicObjectController* controller = nullptr;
};

TEST_F(Controller, TheSecondTapDrivesADoorsHingeMotorByTheLookAndTheNextFrameLetsGo) {
  DynamicObject& door = Mouse(Type_Dynamic::Door);
  controller->doorMoveSpeed = 2.0f;
  TapWith();
  EXPECT_TRUE(controller->firstPass);
  EXPECT_FALSE(controller->isHolding);
  TapWith({3.0f, 0.0f});
  auto* hinge = door.GetComponent<HingeJoint>();
  // The look of 3 times the speed of 2 gives 6, and the motor is asked for ten times that.
  EXPECT_FLOAT_EQ(hinge->motor.targetVelocity, 60.0f);
  EXPECT_FLOAT_EQ(hinge->motor.force, 20.0f);
  game->RunFrames(2);
  EXPECT_FALSE(controller->isHolding);
  EXPECT_FALSE(door.isHolding) << "a released door stops its motor";
  EXPECT_FALSE(hinge->useMotor);
  // The camera look is given back on release; otherwise the player could no longer turn after
  // working a door.
  EXPECT_TRUE(rig.look->enabled());
}

TEST_F(Controller, ADrawerSlidesByTheLookButNeverLeavesItsRange) {
  DynamicObject& drawer = Mouse(Type_Dynamic::Drawer);
  drawer.minMaxMove = {0.0f, 0.4f};
  const float start = drawer.transform()->localPosition.z;
  TapWith();
  TapWith({0.0f, 1.0f});
  // A look of 1 moves the drawer by 0.1.
  EXPECT_NEAR(drawer.transform()->localPosition.z, start + 0.1f, 1e-4f);
  // A look of 30 asks for 3 units, far beyond the range. From 0.1 the first pass would reach 3.1
  // and stops at 0.4; the second would reach -2.6 and stops at 0. The two frames before each pass
  // let go of the drawer, so it has to be armed again.
  for (float look : {30.0f, -30.0f}) {
    game->RunFrames(2);
    TapWith();
    TapWith({0.0f, look});
    EXPECT_FLOAT_EQ(drawer.transform()->localPosition.z, look > 0 ? 0.4f : 0.0f);
  }
}

TEST_F(Controller, ALockedDrawerWithoutItsKeyShowsItsTextAndStaysShut) {
  DynamicObject& drawer = Mouse(Type_Dynamic::Drawer);
  drawer.minMaxMove = {0.0f, 0.4f};
  drawer.useType = Type_Use::Locked;
  drawer.isLocked = true;
  drawer.customText = "抽屉锁住了。";
  const Vector3 shut = drawer.transform()->localPosition;
  TapWith();
  // The first tap only arms, so the lock is not tried and its text must not show yet.
  EXPECT_NE(m->HintText->text, "抽屉锁住了。");
  TapWith({0.0f, 5.0f});
  EXPECT_EQ(m->HintText->text, "抽屉锁住了。");
  EXPECT_EQ(drawer.transform()->localPosition, shut);
}

TEST_F(Controller, AValveShowsItsSliderOnTheFirstTapAndCompletesOnceOnASecondTapItsTurnTimeLater) {
  DynamicObject& valve = Mouse(Type_Dynamic::Valve);
  valve.valveTurnTime = 2.0f;
  valve.valveTurnSpeed = 30.0f;
  int completed = 0;
  valve.InteractEvent.AddListener([&completed] { ++completed; });
  TapWith();
  EXPECT_TRUE(m->ValveSlider->gameObject()->activeSelf());
  // Progress comes from the time since the first tap, not from the number of taps: waiting the
  // full turn time of 2 s brings rotateValue to 1 on the second tap.
  game->RunSeconds(2.0f);
  TapWith();
  EXPECT_GE(valve.rotateValue, 1.0f);
  // The valve turns by a single step of valveTurnSpeed, 30 degrees, although two seconds have
  // passed since it was armed.
  EXPECT_NEAR(Vec3::SignedAngle(Vec3::up, valve.transform()->up(), Vec3::forward), -30.0f, 0.1f);
  game->RunFrames(2);
  EXPECT_FALSE(m->ValveSlider->gameObject()->activeSelf()) << "letting go hides the slider";
  EXPECT_EQ(completed, 1);

  // From here the valve is done. Arming must not show the slider, and a second tap with a look
  // must neither turn the valve nor fire its event again.
  const Quaternion done = valve.transform()->rotation();
  TapWith();
  EXPECT_FALSE(m->ValveSlider->gameObject()->activeSelf()) << "a done valve shows nothing";
  TapWith({4.0f, 4.0f});
  EXPECT_EQ(valve.transform()->rotation(), done);
  EXPECT_EQ(completed, 1);
}

TEST_F(Controller, AimingAwayFromAnArmedValveLetsItGo) {
  DynamicObject& valve = Mouse(Type_Dynamic::Valve);
  valve.valveTurnTime = 2.0f;
  TapWith();
  ASSERT_TRUE(m->ValveSlider->gameObject()->activeSelf());
  // Moves the valve 5 units sideways, out of the line of sight, instead of turning the camera. No
  // button is pressed, so the loss of aim alone has to disarm it and hide the slider.
  valve.transform()->localPosition = {5, 0, 0};
  game->RunFrames(2);
  EXPECT_FALSE(controller->firstPass);
  EXPECT_FALSE(m->ValveSlider->gameObject()->activeSelf());
}

TEST_F(Controller, TapsDoNothingWhileALooseObjectIsDraggedAndALookFrozenElsewhereStaysFrozen) {
  Mouse(Type_Dynamic::Drawer);
  drag->setEnabled(false);  // holding a book
  // Sets by hand the state of a drag in progress; while it lasts, the tap must not even arm.
  drag->isObjectHeld = true;
  TapWith();
  EXPECT_FALSE(controller->firstPass);
  drag->isObjectHeld = false;

  // The controller holds nothing now, so it has no look to give back. Ten frames show that it does
  // not switch on a look that something else turned off.
  rig.look->setEnabled(false);  // a camera sequence holds the view
  game->RunFrames(10);
  EXPECT_FALSE(rig.look->enabled());
}

}  // namespace
