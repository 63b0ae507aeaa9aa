// The interaction ray: what it aims at, the prompts and crosshair, and the use tap.
#include <gtest/gtest.h>

#include <cmath>

#include "InteractionRig.h"
#include "interaction/CrosshairReticle.h"
#include "interaction/DynamicObjectPlank.h"
#include "game/ItemPickupNotification.h"
#include "game/Message.h"
#include "game/UIObjectInfo.h"
#include "interaction/ExamineItem.h"
#include "player/body/PlayerController.h"

namespace interactiontest {
namespace {

/// Hears "UseObject" and keeps whether a flag came with it.
struct UseRecorder : engine::Component {
  int uses = 0;
  bool gotFlag = false;
  // Each component lists the messages it hears by name. The handler captures nothing and reaches
  // its recorder through the component passed in, so one static table serves every UseRecorder.
  engine::MessageTable Messages() const override {
    static const engine::MessageEntry table[] = {{"UseObject", [](engine::Component& c, const engine::MessageArg& arg) {
                                                    auto& self = static_cast<UseRecorder&>(c);
                                                    ++self.uses;
                                                    // True just when the argument holds a bool and that
                                                    // bool is false. The pointer form of any_cast gives
                                                    // null for another type, so the value cast after it
                                                    // cannot throw. A flag of true, or no argument,
                                                    // leaves gotFlag false, and a later use overwrites
                                                    // the earlier answer.
                                                    self.gotFlag = arg.has_value() && std::any_cast<bool>(&arg) &&
                                                                   !std::any_cast<bool>(arg);
                                                    return true;
                                                  }}};
    return table;
  }
};

// The single entry is item 0, the id the locked door test passes to both LockWithKey and AddItem.
std::shared_ptr<const InventoryScriptable> OneKey() {
  auto catalogue = std::make_shared<InventoryScriptable>();
  catalogue->Add(Entry("A1 钥匙"));
  return catalogue;
}

class InteractManagerTest : public InteractionLevel {
 protected:
  // The crosshair needs a RectTransform because the tests read its sizeDelta. The two sprites
  // carry different names so that a test can tell by name which one is showing. The closing frame
  // runs the level once before a test body starts.
  void SetUp() override {
    InteractionLevel::SetUp();
    BuildInteraction(OneKey());
    m->Crosshair->gameObject()->AddComponent<engine::RectTransform>();
    interact->defaultCrosshair = std::make_shared<engine::Sprite>(engine::Sprite{"dot", {}, 0, 0});
    interact->interactCrosshair = std::make_shared<engine::Sprite>(engine::Sprite{"hand", {}, 0, 0});
    game->Frame();
  }
  /// A usable box straight ahead of the camera after turning it `yaw` degrees.
  engine::GameObject* Usable(const std::string& name, float yaw, const std::string& tag = "Untagged") {
    // Yaw 0 puts the box at (0, 0, 2) and yaw 90 at (2, 0, 0), so it stays two units from the
    // camera and in the centre of its view after Aim with the same yaw.
    const float r = glm::radians(yaw);
    engine::GameObject* object = game->CreateGameObject(name);
    object->transform()->localPosition = {2.0f * std::sin(r), 0.0f, 2.0f * std::cos(r)};
    // This is the number whose name AddInteractManager hands to the interact manager as its
    // InteractLayer.
    object->setLayer(kInteractLayer);
    object->setTag(tag);
    object->AddComponent<engine::BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    return object;
  }
  // The camera sits on the rig's health object, so turning that object turns the ray. The yaw is
  // absolute: Aim(90) after Aim(0) faces 90 degrees. The frame lets the manager cast again before
  // anything is checked.
  void Aim(float yaw) {
    rig.health->transform()->setEulerAngles({0.0f, yaw, 0.0f});
    game->Frame();
  }
  // Gives the caption even if the row is hidden, so a check on it does not prove that the prompt
  // is visible.
  std::string Row1() const { return rig.keyboard1.caption->text; }
  bool Row2Shown() const { return rig.keyboard2.object->activeSelf(); }
};

TEST_F(InteractManagerTest, TurningToAnotherObjectDropsTheFirstOnesPromptsAndRestoresTheCrosshair) {
  engine::GameObject* grab = Usable("Box", 0.0f, "Grab");
  auto* reticle = grab->AddComponent<CrosshairReticle>();
  reticle->interactSprite = std::make_shared<engine::Sprite>(engine::Sprite{"grabHand", {}, 0, 0});
  // 24 differs from the 10 expected for the ordinary hand and the 5 for the dot, so a size left
  // over from another target would show up in the later checks.
  reticle->size = 24;
  Usable("Note", 90.0f);
  Aim(0.0f);
  ASSERT_EQ(interact->RaycastObject.get(), grab);
  EXPECT_TRUE(Row2Shown());
  EXPECT_EQ(m->Crosshair->sprite->name, "grabHand");
  EXPECT_FLOAT_EQ(m->Crosshair->rectTransform()->sizeDelta.x, 24.0f);

  // The note has no CrosshairReticle, so the box's own sprite and size must give way to the
  // defaults, and its second row must go too.
  Aim(90.0f);
  EXPECT_EQ(interact->RaycastObject->name(), "Note");
  EXPECT_FALSE(Row2Shown());
  EXPECT_EQ(Row1(), "使用");
  EXPECT_EQ(m->Crosshair->sprite->name, "hand");
  EXPECT_FLOAT_EQ(m->Crosshair->rectTransform()->sizeDelta.x, 10.0f);

  // The boxes stand at 0 and 90 degrees, so the ray meets nothing here and the target has to
  // become null.
  Aim(180.0f);
  EXPECT_FALSE(interact->RaycastObject);
  EXPECT_FALSE(m->InteractUI->activeSelf());
  EXPECT_EQ(m->Crosshair->sprite->name, "dot");
  EXPECT_FLOAT_EQ(m->Crosshair->rectTransform()->sizeDelta.x, 5.0f);
}

TEST_F(InteractManagerTest, AnOnlyGrabObjectShowsTheGrabPromptAndNeverTheUsePrompt) {
  Usable("Chair", 0.0f, "OnlyGrab");
  Aim(0.0f);
  EXPECT_EQ(Row1(), "抓");
  EXPECT_EQ(rig.keyboard1.keyText->text, "F");
  EXPECT_FALSE(Row2Shown());
}

TEST_F(InteractManagerTest, AnExaminableObjectOffersExamineOnThePickupKeyAndAUsableOneUseFirst) {
  engine::GameObject* tape = Usable("Tape", 0.0f, "Examine");
  auto* item = tape->AddComponent<ExamineItem>();
  Aim(0.0f);
  EXPECT_EQ(Row1(), "检查");
  EXPECT_EQ(rig.keyboard1.keyText->text, "F");
  EXPECT_FALSE(Row2Shown());
  // The flag changes while the camera stays still, so the prompts have to be worked out again on
  // the next frame and not just when the target changes. Examine then moves from the first row to
  // the second.
  item->isUsable = true;
  game->Frame();
  EXPECT_EQ(Row1(), "使用");
  EXPECT_EQ(rig.keyboard1.keyText->text, "E");
  EXPECT_TRUE(Row2Shown());
  EXPECT_EQ(rig.keyboard2.caption->text, "检查");
}

TEST_F(InteractManagerTest, ALockedDoorOffersUnlockOnlyWhileThePlayerHoldsItsKey) {
  // The leaf spans +x from the hinge, so a hinge at x = -0.5 and y = -1 makes it cover -0.5 to 0.5
  // across and -1 to 1 upwards, with its middle on the ray at z = 2.
  DynamicObject* door = MakeDoor("door_A1", {-0.5f, -1.0f, 2.0f});
  LockWithKey(*door, 0);
  Aim(0.0f);
  ASSERT_EQ(interact->dynamic.get(), door);
  EXPECT_EQ(Row1(), "使用");
  // Item 0 matches the door's keyID. The lock itself is untouched, so the new caption comes from
  // what the inventory holds.
  inventory->AddItem(0, 1);
  game->Frame();
  EXPECT_EQ(Row1(), "解锁");
  EXPECT_EQ(rig.keyboard1.keyText->text, "E");
}

TEST_F(InteractManagerTest, APlankOverAJammedDoorOffersRemove) {
  // The box is untagged, like the note that reads 使用 in the first test, so the different caption
  // comes from the components added here and not from a tag.
  engine::GameObject* board = Usable("Plank", 0.0f);
  board->AddComponent<engine::Rigidbody>();
  board->AddComponent<DynamicObjectPlank>();
  Aim(0.0f);
  EXPECT_EQ(Row1(), "移除");
}

TEST_F(InteractManagerTest, ATapUsesTheTargetOnceAndIsIgnoredWhileAnObjectIsHeld) {
  auto* recorder = Usable("Radio", 0.0f)->AddComponent<UseRecorder>();
  Aim(0.0f);
  interact->isHeld = true;
  Tap(InteractManager::kInteractButton);
  EXPECT_EQ(recorder->uses, 0);
  interact->isHeld = false;
  Tap(InteractManager::kInteractButton);
  EXPECT_EQ(recorder->uses, 1);
  // Further frames without a tap must not repeat the use, so the count stays at 1.
  game->RunFrames(3);
  EXPECT_EQ(recorder->uses, 1);
  // inUse blocks a tap separately from isHeld, which is false by now.
  interact->inUse = true;
  Tap(InteractManager::kInteractButton);
  EXPECT_EQ(recorder->uses, 1);
}

TEST_F(InteractManagerTest, ATapIsIgnoredWhileThePlayerIsAttackedOrFallen) {
  auto* recorder = Usable("Radio", 0.0f)->AddComponent<UseRecorder>();
  auto* body = rig.player->AddComponent<PlayerController>();
  Aim(0.0f);
  body->attacked = true;
  Tap(InteractManager::kInteractButton);
  // attacked is cleared before fellDown is set, so each of the two taps is stopped by one flag
  // alone. The single check for 0 afterwards covers both.
  body->attacked = false;
  body->fellDown = true;
  Tap(InteractManager::kInteractButton);
  EXPECT_EQ(recorder->uses, 0);
  // With both flags down the same tap gets through, which shows that the earlier zero was not
  // caused by a missed aim.
  body->fellDown = false;
  Tap(InteractManager::kInteractButton);
  EXPECT_EQ(recorder->uses, 1);
}

TEST_F(InteractManagerTest, DoorsLockersAndSwitchesHearUseObjectWithFalseAndOthersWithNothing) {
  struct Case {
    const char* name;
    bool flag;
  };
  // The cases expect the flag when "door" is part of a longer name, as in backdoor, but not for
  // locker_2 or switch box, which merely start with a listed name.
  const Case cases[] = {{"door_hall", true},   {"backdoor", true},  {"locker", true},      {"switch", true},
                        {"powerswitch", true}, {"locker_2", false}, {"switch box", false}, {"Radio", false}};
  for (const Case& c : cases) {
    engine::GameObject* object = Usable(c.name, 0.0f);
    auto* recorder = object->AddComponent<UseRecorder>();
    // Pickup is called directly, so neither the ray nor the tap plays a part here.
    interact->Pickup(object);
    EXPECT_EQ(recorder->uses, 1) << c.name;
    EXPECT_EQ(recorder->gotFlag, c.flag) << c.name;
    // The object is destroyed and a frame run before the next one is built at the same spot, so
    // the cases do not overlap.
    game->Destroy(object);
    game->Frame();
  }
}

TEST_F(InteractManagerTest, AMessageMarkerShowsItsTextByItsKindBeforeTheObjectHearsItsUse) {
  struct Case {
    Message::MessageType kind;
    const char* hint;          // the hint line afterwards
    const char* notification;  // the newest notification afterwards, empty for none
  };
  const Case cases[] = {{Message::MessageType::Hint, "a draught from below", ""},
                        {Message::MessageType::Message, "", "A DRAUGHT FROM BELOW"},
                        {Message::MessageType::ItemName, "", "捡起 A DRAUGHT FROM BELOW"}};
  for (const Case& c : cases) {
    // The hint line and the notification list outlive a case. The text is therefore cleared and
    // the list's length noted, so each case sees just its own effect.
    m->HintText->text.clear();
    const size_t before = m->Notifications.size();
    engine::GameObject* object = Usable("Grate", 0.0f);
    auto* marker = object->AddComponent<Message>();
    marker->messageType = c.kind;
    marker->message = "a draught from below";
    auto* recorder = object->AddComponent<UseRecorder>();
    interact->Interact(object);
    EXPECT_EQ(recorder->uses, 1);
    EXPECT_EQ(m->HintText->text, c.hint) << static_cast<int>(c.kind);
    if (*c.notification) {
      // This has to be an ASSERT: it stops the test before back() could be called on an empty
      // list.
      ASSERT_EQ(m->Notifications.size(), before + 1);
      EXPECT_EQ(m->Notifications.back()->GetComponent<ItemPickupNotification>()->ItemText->text, c.notification);
    } else {
      EXPECT_EQ(m->Notifications.size(), before);
    }
    game->Destroy(object);
    game->Frame();
  }
}

TEST_F(InteractManagerTest, TheTitleOfTheObjectAimedAtShowsBesideItsPrompt) {
  engine::GameObject* object = Usable("Cabinet", 0.0f);
  object->AddComponent<UIObjectInfo>()->objectTitle = "Open Cabinet";
  Aim(0.0f);
  ASSERT_TRUE(m->InteractInfoUI->activeSelf());
  EXPECT_EQ(m->InteractInfoUI->GetComponent<engine::Text>()->text, "Open Cabinet");
  Aim(180.0f);
  EXPECT_FALSE(m->InteractInfoUI->activeSelf()) << "the title goes with its prompt";
}

}  // namespace
}  // namespace interactiontest
