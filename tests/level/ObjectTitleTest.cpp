/*
 * Checks the text UIObjectInfo writes into objectTitle when automatic titles are on, for doors,
 * drawers, levers, lamps, light switches and a door's use node. Titled makes an object, lets a
 * callback add what the title will read, and adds the title component last. A test then sets the
 * thing's state and runs a frame before it reads the title, because the text is refreshed by the
 * frame and not by the change itself.
 */
#include "MechanismRig.h"
#include "game/UIObjectInfo.h"
#include "interaction/DynamicNode.h"
#include "interaction/DynamicObject.h"
#include "level/Lamp.h"

using namespace leveltest;

namespace {

class ObjectTitles : public Mechanisms {
 protected:
  // BuildPower also runs the first frame, so the objects a test adds join a level that has already
  // started.
  void SetUp() override {
    Mechanisms::SetUp();
    BuildPower();
  }
  /// A titled thing: `dress` adds what the title reads on the object before it starts.
  template <class Dress>
  UIObjectInfo* Titled(const std::string& name, Dress dress, bool upper = false) {
    engine::Engine::BuildScope scope(*game);
    engine::GameObject* object = game->CreateGameObject(name);
    // The callback runs at once, so pointers it fills through captured references are set when
    // Titled returns.
    dress(*object);
    auto* info = object->AddComponent<UIObjectInfo>();
    info->autoObjectTitle = true;
    info->isUppercased = upper;
    return info;
  }
  // Returns a reference so that a caller can set a further field in the same expression, as the
  // dragged-object test does.
  static DynamicObject& Dynamic(engine::GameObject& object, Type_Dynamic type) {
    auto* dynamic = object.AddComponent<DynamicObject>();
    dynamic->dynamicType = type;
    return *dynamic;
  }
};

TEST_F(ObjectTitles, EachKindOfThingNamesWhatUsingItWouldDo) {
  // The description doubles as object name and failure message. One flag serves for open and up:
  // it goes to isUp for a lever and to isOpened for doors and drawers.
  struct Case {
    const char* what;
    Type_Dynamic type;
    bool locked, openOrUp;
    const char* title;
  };
  // The first two rows differ only in being open, yet share a title: a lock takes precedence over
  // open or shut.
  const Case cases[] = {
      {"a locked door, shut", Type_Dynamic::Door, true, false, "Lock Door"},
      {"a locked door, open", Type_Dynamic::Door, true, true, "Lock Door"},
      {"an open door", Type_Dynamic::Door, false, true, "Close Door"},
      {"a shut door", Type_Dynamic::Door, false, false, "Open Door"},
      {"an open drawer", Type_Dynamic::Drawer, false, true, "Close Drawer"},
      {"a shut drawer", Type_Dynamic::Drawer, false, false, "Open Drawer"},
      {"a lever up", Type_Dynamic::Lever, false, true, "Switch Off"},
      {"a lever down", Type_Dynamic::Lever, false, false, "Switch On"},
  };
  for (const Case& c : cases) {
    DynamicObject* dynamic = nullptr;
    UIObjectInfo* info = Titled(c.what, [&](engine::GameObject& object) { dynamic = &Dynamic(object, c.type); });
    dynamic->isLocked = c.locked;
    (c.type == Type_Dynamic::Lever ? dynamic->isUp : dynamic->isOpened) = c.openOrUp;
    game->Frame();
    EXPECT_EQ(info->objectTitle, c.title) << c.what;
  }
}

TEST_F(ObjectTitles, LampsAndLightSwitchesSayWhetherTheyWouldGoOnOrOff) {
  Lamp* lamp = nullptr;
  UIObjectInfo* lampTitle = Titled("Desk lamp", [&](engine::GameObject& object) { lamp = object.AddComponent<Lamp>(); });
  LightSwitch* wallSwitch = nullptr;
  UIObjectInfo* switchTitle =
      Titled("switch", [&](engine::GameObject& object) { wallSwitch = object.AddComponent<LightSwitch>(); });
  game->Frame();
  EXPECT_EQ(lampTitle->objectTitle, "Switch On");
  EXPECT_EQ(switchTitle->objectTitle, "Switch On");
  // Both are switched on by direct calls, and the power is not restored in this test, so the
  // titles follow the things' own state.
  lamp->SwitchLamp(true);
  wallSwitch->DefaultSwitchOn();
  game->Frame();
  EXPECT_EQ(lampTitle->objectTitle, "Switch Off");
  EXPECT_EQ(switchTitle->objectTitle, "Switch Off");
}

TEST_F(ObjectTitles, AnUpperCasedTitleOnADoorsUseNodeReadsTheNodesDoor) {
  DynamicObject* door = nullptr;
  Titled("Leaf", [&](engine::GameObject& object) { door = &Dynamic(object, Type_Dynamic::Door); });
  // The node has no DynamicObject of its own, only a pointer to the door, so its title must come
  // from the state of another object.
  UIObjectInfo* onNode = Titled("Node", [&](engine::GameObject& object) { object.AddComponent<DynamicNode>()->door = door; }, true);
  // Replaces one of the texts, to show that upper-casing applies to custom wording as well as to
  // the built-in "Lock Door" checked below.
  onNode->titles.DoorClose = "Close the door";
  door->isOpened = true;
  game->Frame();
  EXPECT_EQ(onNode->objectTitle, "CLOSE THE DOOR");
  // The door is still open here, so the lock must win over the custom close text.
  door->isLocked = true;
  game->Frame();
  EXPECT_EQ(onNode->objectTitle, "LOCK DOOR");
}

TEST_F(ObjectTitles, ADraggedObjectHasNoAutomaticTitleAndSaysSoOnce) {
  UIObjectInfo* info = Titled("Crate lid", [&](engine::GameObject& object) {
    Dynamic(object, Type_Dynamic::Door).interactType = Type_Interact::Mouse;
  });
  // A title set by hand must survive, since nothing automatic replaces it for a mouse-dragged
  // object.
  info->objectTitle = "Lift";
  // Three frames, one message: a warning repeated every frame would count three.
  game->RunFrames(3);
  EXPECT_EQ(info->objectTitle, "Lift");
  EXPECT_EQ(log.Count("Object Info is only available for Animation Interact Type"), 1);
}

}  // namespace
