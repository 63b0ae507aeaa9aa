/*
 * Checks what the manager draws over play: the hint line, notifications, key prompts, the save
 * icon and the valve slider. A test asks the manager to show something, lets a chosen number of
 * frames or seconds pass, and reads alpha, text or the active flag at that moment, so the
 * durations are picked to land inside or just past a given phase. The hint line fades through
 * UIFader's static state, which the fixture resets before each test. The Prompts fixture also sets
 * up sprite files, so that mouse buttons can be shown as images.
 */
#include "LevelRig.h"
#include "engine/ui/Resources.h"

using engine::KeyCode;
using namespace gametest;

namespace {

// --- hint line ------------------------------------------------------------------

TEST_F(Level, AHintFadesInStaysThreeSecondsAndFadesOut) {
  BuildLevel();
  m->ShowHint("门锁住了");
  EXPECT_TRUE(Shown(m->HintText->gameObject()));
  EXPECT_EQ(m->HintText->text, "门锁住了");
  // Few enough frames to catch the line part-way through its fade-in.
  game->RunFrames(5);
  EXPECT_GT(m->HintText->color.a, 0.0f);
  EXPECT_LT(m->HintText->color.a, 0.95f);
  EXPECT_FLOAT_EQ(m->HintText->color.r, 1.0f);  // the line keeps its own colour
  EXPECT_FLOAT_EQ(m->HintText->color.g, 0.5f);
  // About 2.6 seconds after the hint was shown: fully in, and still within its three-second stay.
  game->RunSeconds(2.5f);
  EXPECT_FLOAT_EQ(m->HintText->color.a, 1.0f);
  EXPECT_TRUE(UIFader::isFaded);
  // Now about 3.6 seconds in, past both the stay and the fade-out.
  game->RunSeconds(1.0f);
  EXPECT_FALSE(Shown(m->HintText->gameObject()));
  EXPECT_FLOAT_EQ(m->HintText->color.a, 0.0f);
}

TEST_F(Level, ASecondHintReplacesTheFirstAndTheFirstTimerNoLongerHidesIt) {
  BuildLevel();
  m->ShowHint("first");
  game->RunSeconds(2.0f);
  m->ShowHint("second");
  EXPECT_EQ(m->HintText->text, "second");
  game->RunSeconds(2.0f);  // past the first hint's three seconds and its fade
  EXPECT_TRUE(Shown(m->HintText->gameObject()));
  EXPECT_FLOAT_EQ(m->HintText->color.a, 1.0f);
  // The second hint began at 2.0 s, so its own stay ends at 5.0 s. This run reaches 5.5 s, leaving
  // half a second for the fade.
  game->RunSeconds(1.5f);
  EXPECT_FALSE(Shown(m->HintText->gameObject()));
}

TEST_F(Level, HideHintWhileFadingInHidesAtOnce) {
  BuildLevel();
  m->ShowHint("a hint");
  game->RunFrames(3);
  // During the fade-in HideHint cuts the line off. No frame runs before the checks, so both the
  // object and its alpha must change inside the call.
  m->HideHint();
  EXPECT_FALSE(Shown(m->HintText->gameObject()));
  EXPECT_FLOAT_EQ(m->HintText->color.a, 0.0f);
}

TEST_F(Level, AnExamineTextStaysUntilHideHintLetsItFadeOut) {
  BuildLevel();
  m->ShowExamineText("旧的日记");
  // Twice a hint's stay, to show that an examine text has no timer of its own.
  game->RunSeconds(6.0f);
  EXPECT_TRUE(Shown(m->HintText->gameObject()));
  // Once the line is fully shown, HideHint merely permits the fade-out, unlike the cut during a
  // fade-in.
  m->HideHint();
  game->RunFrames(2);
  EXPECT_TRUE(Shown(m->HintText->gameObject()));  // fades over the next frames
  EXPECT_LT(m->HintText->color.a, 1.0f);
  game->RunFrames(30);
  EXPECT_FALSE(Shown(m->HintText->gameObject()));
}

TEST_F(Level, AnExamineTextRightAfterAHiddenHintStaysUp) {
  BuildLevel();
  m->ShowHint("a hint");
  game->RunSeconds(1.0f);
  m->HideHint();  // fully shown: this only lets the line go
  // Called in the same frame as HideHint, before the old line has begun to fade. The release meant
  // for the old hint must not take the new text down.
  m->ShowExamineText("a letter");
  // Ends at 4.0 s, so the first hint's three-second timer would also have run out and must not
  // hide the letter.
  game->RunSeconds(3.0f);
  EXPECT_TRUE(Shown(m->HintText->gameObject()));
  EXPECT_EQ(m->HintText->text, "a letter");
  EXPECT_FLOAT_EQ(m->HintText->color.a, 1.0f);
}

TEST_F(Level, TheFaderStepsByTheFixedStepSoAFadeLastsFramesNotSeconds) {
  BuildLevel();
  auto framesToFadeIn = [&](float frameSeconds) {
    // The fader's state is static, so each measurement has to start from a clean one or the second
    // would find the fade already done.
    UIFader::Reset();
    m->StartCoroutine(UIFader::FadeIn(1.2f, game->time()));
    int frames = 0;
    // The limit of 1000 turns a fade that never finishes into a failed comparison, not a hang.
    while (!UIFader::isFaded && frames < 1000) {
      game->Frame(frameSeconds);
      ++frames;
    }
    return frames;
  };
  const int atSixty = framesToFadeIn(1.0f / 60.0f);
  // If the fade followed real frame time, 0.1-second frames would need only 8 steps (0.95 / 0.12,
  // rounded up). The equal count shows that it does not.
  EXPECT_EQ(framesToFadeIn(0.1f), atSixty);
  EXPECT_EQ(atSixty, 40);  // 0.95 / (0.02 * 1.2), rounded up
}

TEST_F(Level, ABlinkTimeLetsAFadedInColourGoAfterItsHold) {
  BuildLevel();
  UIFader::SetBlinkTime(0.5f);
  m->StartCoroutine(UIFader::FadeIn(5.0f, game->time()));
  // At speed 5 alpha rises by 0.1 a frame and passes 0.95 on the tenth. Twelve frames are enough
  // to be faded in, but leave most of the half-second hold to run.
  game->RunFrames(12);
  EXPECT_TRUE(UIFader::isFaded);
  EXPECT_FALSE(UIFader::canFadeOut);
  game->RunSeconds(0.6f);
  EXPECT_TRUE(UIFader::canFadeOut);
}

// --- notifications ----------------------------------------------------------------

ItemPickupNotification* NotificationAt(VELK_GameManager* m, std::size_t index) {
  // The list runs from oldest to newest. at() throws on a bad index, so a missing entry fails the
  // test instead of reading past the end.
  return m->Notifications.at(index)->GetComponent<ItemPickupNotification>();
}

TEST_F(Level, NotificationsShowTheirThreeFormsInUpperCase) {
  BuildLevel();
  auto warning = std::make_shared<engine::Sprite>();
  warning->name = "Warning";
  m->WarningSprite = warning;
  m->AddPickupMessage("key 钥匙");
  m->AddMessage("door is locked");
  m->WarningMessage("battery low");
  // An ASSERT, because the lines below index the list and make no sense if the count is wrong.
  ASSERT_EQ(m->Notifications.size(), 3u);
  // A pickup gets a prefix the other two forms lack. Upper-casing changes the Latin letters and
  // must leave the Chinese text intact.
  EXPECT_EQ(NotificationAt(m, 0)->ItemText->text, "捡起 KEY 钥匙");
  EXPECT_EQ(NotificationAt(m, 1)->ItemText->text, "DOOR IS LOCKED");
  EXPECT_EQ(NotificationAt(m, 2)->ItemText->text, "BATTERY LOW");
  EXPECT_EQ(NotificationAt(m, 2)->ItemImage->sprite, warning);
  EXPECT_EQ(m->Notifications[0]->transform()->parent(), m->NotificationPanel->transform());
}

TEST_F(Level, AFourthNotificationRemovesTheOldest) {
  BuildLevel();
  for (const char* text : {"one", "two", "three"}) m->AddMessage(text);
  // Held as a Ref so the test can see the object destroyed; the manager's list drops its own
  // entry.
  const engine::Ref<engine::GameObject> oldest = m->Notifications.front();
  m->AddMessage("four");
  game->Frame();
  ASSERT_EQ(m->Notifications.size(), 3u);
  EXPECT_EQ(oldest.get(), nullptr);
  // The entries have moved up by one, so the second message is now at the front.
  EXPECT_EQ(NotificationAt(m, 0)->ItemText->text, "TWO");
  EXPECT_EQ(NotificationAt(m, 2)->ItemText->text, "FOUR");
}

TEST_F(Level, ANotificationFadesAndRemovesItself) {
  BuildLevel();
  m->AddMessage("saved");
  const engine::Ref<engine::GameObject> note = m->Notifications.front();
  ItemPickupNotification* n = note->GetComponent<ItemPickupNotification>();
  game->RunSeconds(1.4f);
  EXPECT_FLOAT_EQ(n->ItemText->color.a, 1.0f);
  // At 2.1 seconds in all, text and image have faded together to 0.1 and the note still exists.
  // The last 0.6 seconds finish the fade and remove it.
  game->RunSeconds(0.7f);
  EXPECT_NEAR(n->ItemText->color.a, 0.1f, 1e-4f);
  EXPECT_NEAR(n->ItemImage->color.a, 0.1f, 1e-4f);
  EXPECT_FALSE(n->isFaded);
  game->RunSeconds(0.6f);
  // Asked of the Ref, because n points into the destroyed object by now.
  EXPECT_EQ(note.get(), nullptr);
}

// --- key prompts ----------------------------------------------------------------

class Prompts : public Level {
 protected:
  void SetUp() override {
    Level::SetUp();
    const auto sprites = root / "sprites";
    std::filesystem::create_directories(sprites);
    // ExpectMouseImage compares sprite names, so what matters is that a file exists under each
    // button's name, not what it pictures.
    for (const char* name : {"Mouse0", "Mouse1", "Mouse2"}) {
      ASSERT_TRUE(engine::WriteFileAtomic(sprites / (std::string(name) + ".png"), ""));
    }
    // The sprite root is set before the level is built, so it is in place from the manager's first
    // frame.
    game->System<engine::Resources>().SetRoot(sprites);
    BuildLevel();
  }
  // A prompt shows either the key box or the mouse image, never both. These checks look at the
  // prompt's own active flag, so tests check the parent panel separately.
  static void ExpectKeyName(const Prompt& p, const std::string& key) {
    EXPECT_TRUE(p.object->activeSelf());
    EXPECT_TRUE(p.keyBox->activeSelf());
    EXPECT_FALSE(p.mouseImage->activeSelf());
    EXPECT_EQ(p.keyText->text, key);
  }
  static void ExpectMouseImage(const Prompt& p, const std::string& button) {
    EXPECT_TRUE(p.object->activeSelf());
    EXPECT_TRUE(p.mouseImage->activeSelf());
    EXPECT_FALSE(p.keyBox->activeSelf());
    const auto& sprite = p.mouseImage->GetComponent<engine::Image>()->sprite;
    // Leaves the helper on a missing sprite, so the name is not read through a null pointer.
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name, button);
  }
};

TEST_F(Prompts, AMouseButtonBindingShowsAnImageInEveryPrompt) {
  // The three rows show the Pickup, Fire and Throw bindings from LevelActions: F, Mouse0 and G.
  m->ShowGrabSprites();
  EXPECT_TRUE(Shown(m->DownGrabUI));
  ExpectKeyName(rig.grab1, "F");
  ExpectMouseImage(rig.grab2, "Mouse0");
  ExpectKeyName(rig.grab3, "G");

  // The middle row must show the key passed in, T, and not the Use binding, E.
  m->ShowExamineSprites(KeyCode::T, "阅读");
  EXPECT_TRUE(Shown(m->DownExamineUI));
  ExpectKeyName(rig.examine1, "F");
  ExpectKeyName(rig.examine2, "T");
  EXPECT_EQ(rig.examine2.caption->text, "阅读");
  ExpectMouseImage(rig.examine3, "Mouse0");

  // Mouse1 is bound to nothing in LevelActions, so the image can come only from the argument.
  m->ShowInteractSprite(2, "Fire", KeyCode::Mouse1);
  ExpectMouseImage(rig.keyboard2, "Mouse1");
}

TEST_F(Prompts, ExamineButtonsShowOnlyTheirFlags) {
  // Each flag governs the row of the same position. This overload takes no key, so the middle row
  // falls back to the Use binding, E.
  m->ShowExamineSprites(false, true, false, "打开");
  EXPECT_FALSE(rig.examine1.object->activeSelf());
  ExpectKeyName(rig.examine2, "E");
  EXPECT_EQ(rig.examine2.caption->text, "打开");
  EXPECT_FALSE(rig.examine3.object->activeSelf());
  m->HideSprites(hideType::Examine);
  EXPECT_FALSE(Shown(m->DownExamineUI));
}

TEST_F(Prompts, TheInteractPromptShowsItsRowUnlessAnObjectIsHeld) {
  // While something is held the request is dropped whole: neither the panel nor the row appears.
  m->isHeld = true;
  m->ShowInteractSprite(1, "Open", KeyCode::E);
  EXPECT_FALSE(Shown(m->InteractUI));
  EXPECT_FALSE(Shown(m->KeyboardButton1));

  m->isHeld = false;
  m->ShowInteractSprite(1, "Open", KeyCode::E);
  EXPECT_TRUE(Shown(m->InteractUI));
  ExpectKeyName(rig.keyboard1, "E");
  EXPECT_EQ(rig.keyboard1.caption->text, "Open");
  EXPECT_FALSE(Shown(m->KeyboardButton2));

  m->ShowInteractInfo("锁着的门");
  EXPECT_EQ(m->InteractInfoUI->GetComponent<engine::Text>()->text, "锁着的门");
  m->HideSprites(hideType::Interact);
  // Each object's own flag must be off, not just the parent's. Otherwise the old row and info text
  // would come back with the next prompt.
  for (engine::GameObject* o : {m->InteractUI.get(), m->InteractInfoUI.get(), m->KeyboardButton1.get()}) {
    EXPECT_FALSE(Shown(o));
  }
}

// --- save icon and valve slider ---------------------------------------------------

TEST_F(Level, TheSaveIconFadesInHoldsAndFadesOut) {
  BuildLevel();
  engine::Image* icon = m->saveNotification->GetComponent<engine::Image>();
  m->ShowSaveNotification(1.0f);
  EXPECT_TRUE(Shown(m->saveNotification));
  EXPECT_LT(icon->color.a, 0.1f);  // from transparent
  // With the rig's fade speed of 2, the icon is fully in within this second. The fade-in,
  // one-second hold and fade-out together fit in two.
  game->RunSeconds(1.0f);
  EXPECT_FLOAT_EQ(icon->color.a, 1.0f);
  game->RunSeconds(1.0f);
  EXPECT_FALSE(Shown(m->saveNotification));
  EXPECT_FLOAT_EQ(icon->color.a, 0.0f);
}

TEST_F(Level, TheValveSliderRunsToTenAndStopsWhenReleased) {
  BuildLevel();
  m->NewValveSlider(0.0f, 0.1f);  // one second to the end
  EXPECT_TRUE(Shown(m->ValveSlider->gameObject()));
  game->RunSeconds(0.5f);
  const float halfway = m->ValveSlider->value();
  // The tolerance allows for the steps in which the slider moves; half of a one-second run from 0
  // to 10 is 5.
  EXPECT_NEAR(halfway, 5.0f, 0.4f);
  m->DisableValveSlider();
  EXPECT_FALSE(Shown(m->ValveSlider->gameObject()));
  // Hiding the slider must also end its run. If it kept moving unseen, the value would change
  // here.
  game->RunSeconds(1.0f);
  EXPECT_FLOAT_EQ(m->ValveSlider->value(), halfway);

  m->NewValveSlider(2.0f, 0.1f);
  // Longer than a full run from 0 takes, so starting at 2 it has time to reach the end and must
  // stop at exactly 10.
  game->RunSeconds(1.1f);
  EXPECT_FLOAT_EQ(m->ValveSlider->value(), 10.0f);
}

}  // namespace
